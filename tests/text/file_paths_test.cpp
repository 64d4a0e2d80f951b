/*
 * Checks that files can be created, read, emptied and told from folders under names that are hard
 * for Windows: Japanese, outside the ANSI code page, or longer than MAX_PATH. Each PathCase goes
 * through the same sequence on one file, where each step relies on what the step before left on
 * disk. Failures are compared as errno values.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "test_support.h"
#include "text/file_read.h"
#include "text/file_write.h"

namespace utahako {
namespace {

using test::fromUtf8;
using test::utf8;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// A unique_ptr does not call its deleter on null, so a failed open gives an empty File and fclose
// never sees a null pointer.
File open(const std::filesystem::path& path, WriteMode mode)
{
    return File(openForWriting(path, mode), std::fclose);
}

std::string readAll(const std::filesystem::path& path)
{
    std::string bytes;
    readFileInPieces(
        path, 1 << 20, [](std::size_t) {}, [&](std::string_view piece) { bytes.append(piece); });
    return bytes;
}

// Returns 0 when the read succeeds, which no errno code uses; exceptions other than FileReadError
// pass through.
int readError(const std::filesystem::path& path)
{
    try {
        readAll(path);
    } catch (const FileReadError& failure) {
        return failure.error;
    }
    return 0;
}

struct PathCase
{
    const char* name;
    std::string relative; // UTF-8, below the test's folder
};

void PrintTo(const PathCase& c, std::ostream* out)
{
    *out << c.name;
}

// Beyond MAX_PATH (260) as a whole, each folder name well within the limit of 255.
std::string longRelative()
{
    std::string relative = "長い";
    // Each round adds a slash and 13 characters, so 24 rounds give 336, already past 260, while
    // one name is only 39 bytes in UTF-8.
    for (int i = 0; i < 24; ++i) {
        relative += "/フォルダーの名前はここまで";
    }
    return relative + "/phrase_m";
}

class FilePaths : public test::TempDirTest, public testing::WithParamInterface<PathCase>
{
protected:
    std::filesystem::path path() const { return m_dir / fromUtf8(GetParam().relative); }
};

TEST_P(FilePaths, OpenReadAndCreateExclusively)
{
    const std::filesystem::path file = path();
    std::filesystem::create_directories(systemPath(file.parent_path()));
    {
        // The block closes the file before it is read back; until then the text may still sit in
        // the stdio buffer.
        const File out = open(file, WriteMode::CreateNew);
        ASSERT_TRUE(out) << std::strerror(errno);
        std::fputs("EOS a\r\n", out.get());
    }
    EXPECT_EQ(readAll(file), "EOS a\r\n");

    // A file that is there is never taken over, whatever the C runtime makes of "wbx".
    errno = 0;
    EXPECT_FALSE(open(file, WriteMode::CreateNew));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(readAll(file), "EOS a\r\n");

    // The temporary File is closed within this statement, so the next line reads a file that is
    // already empty and closed.
    ASSERT_TRUE(open(file, WriteMode::Truncate));
    EXPECT_EQ(readAll(file), "");

    EXPECT_EQ(readError(file.parent_path()), EISDIR);
    EXPECT_EQ(readError(file.parent_path() / fromUtf8("없는 🌸")), ENOENT);
    EXPECT_TRUE(isDirectory(file.parent_path()));
    EXPECT_FALSE(isDirectory(file));
}

INSTANTIATE_TEST_SUITE_P(
    BadNames, FilePaths,
    testing::Values(PathCase{"JapaneseFolder", "詩の フォルダー/phrase_m"},
                    // Neither Hangul nor an emoji has a place in code page 932 or 1252.
                    PathCase{"OutsideTheAnsiCodePage", "한글/🌸 phrase"},
                    PathCase{"LongerThanMaxPath", longRelative()}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST(FilePathsUtf8, RoundTripsWithoutACodePage)
{
    const std::string name = "詩/한글 🌸";
    EXPECT_EQ(utf8Path(pathFromUtf8(name)), name);
    // A round trip alone would also pass if both directions were wrong in matching ways.
    EXPECT_EQ(pathFromUtf8(name), fromUtf8(name));
}

} // namespace
} // namespace utahako
