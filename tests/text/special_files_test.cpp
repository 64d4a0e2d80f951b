#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "special/special_files.h"
#include "test_support.h"
#include "text/field_reader.h"
#include "text/file_read.h"

namespace utahako {
namespace {

using SpecialFilesTest = test::TempDirTest;

constexpr std::string_view kNotAFile = "ふつうのファイルではありません";

int readFileErrorOf(const std::filesystem::path& path)
{
    try {
        readFileInPieces(
            path, 1024, [](std::size_t) {}, [](std::string_view) {});
    } catch (const FileReadError& failure) {
        return failure.error;
    }
    return 0;
}

// Each of them would hang the reading, or feed it without end, if it were read as a file.
TEST_F(SpecialFilesTest, AreRefusedBeforeAnythingIsRead)
{
    const test::SpecialFiles special(m_dir);
    ASSERT_FALSE(special.files().empty());
    for (const test::SpecialFile& file : special.files()) {
        bool pieces = false;
        try {
            readFileInPieces(
                file.path, std::uintmax_t{1} << 20, [](std::size_t) {},
                [&](std::string_view) { pieces = true; });
            ADD_FAILURE() << file.kind << ": read";
        } catch (const FileReadError& failure) {
            EXPECT_EQ(failure.error, ENODEV) << file.kind;
            EXPECT_FALSE(failure.opened) << file.kind;
        }
        EXPECT_FALSE(pieces) << file.kind;
        try {
            readFieldsFromFile(file.path);
            ADD_FAILURE() << file.kind << ": opened";
        } catch (const TextFileError& error) {
            EXPECT_NE(std::string(error.what()).find(kNotAFile), std::string::npos)
                << file.kind << ": " << error.what();
        }
    }
}

TEST_F(SpecialFilesTest, FoldersAndRegularFilesAreToldApart)
{
    EXPECT_EQ(readFileErrorOf(m_dir), EISDIR);
    const auto empty = write("empty.txt", "");
    EXPECT_EQ(readFieldsFromFile(empty), "");
}

// Up to the bound a text file opens; one byte more is refused with the bound in the message,
// before the box or the memory has to take it.
TEST_F(SpecialFilesTest, TextFilesOpenUpToTheirBound)
{
    const auto atBound = write("at.txt", std::string(kMaxTextFileBytes, 'a'));
    EXPECT_EQ(readFieldsFromFile(atBound).size(), kMaxTextFileBytes);
    const auto past = write("past.txt", std::string(kMaxTextFileBytes + 1, 'a'));
    try {
        readFieldsFromFile(past);
        FAIL() << "opened";
    } catch (const TextFileError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("大きすぎて開けません"), std::string::npos) << message;
        EXPECT_NE(message.find(std::to_string(kMaxTextFileBytes) + " バイト"), std::string::npos)
            << message;
    }
}

// A sparse file says it is huge without taking the disk: refused by its size, not read.
TEST_F(SpecialFilesTest, ASparseGigabyteIsRefusedByItsSize)
{
    const auto sparse = write("sparse.txt", "");
    std::error_code error;
    std::filesystem::resize_file(sparse, std::uintmax_t{1} << 30, error);
    if (error) {
        GTEST_SKIP() << "no sparse file here: " << error.message();
    }
    EXPECT_THROW(readFieldsFromFile(sparse), TextFileError);
}

} // namespace
} // namespace utahako
