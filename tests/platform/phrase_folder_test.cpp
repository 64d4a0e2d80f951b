#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "platform/phrase_folder.h"
#include "test_support.h"

namespace {

using utahako::preparePhraseFolder;

class PhraseFolder : public utahako::test::TempDirTest
{
protected:
    std::string read(const std::filesystem::path& file) const
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// The first start: the folder, a Japanese name among its parents, and a copy of the bundled file.
TEST_F(PhraseFolder, MadeWithACopyOfTheBundledFile)
{
    const auto bundled = write("share/phrase_m", "EOS a\r\na EOS");
    const auto folder = m_dir / utahako::test::fromUtf8("文書/ウタハコ");
    EXPECT_TRUE(preparePhraseFolder(folder, bundled));
    EXPECT_EQ(read(folder / "phrase_m"), "EOS a\r\na EOS");
    // The next start finds it there and leaves it, changed or not.
    std::ofstream(folder / "phrase_m", std::ios::binary) << "EOS own";
    EXPECT_TRUE(preparePhraseFolder(folder, bundled));
    EXPECT_EQ(read(folder / "phrase_m"), "EOS own");
}

// Whatever stands as phrase_m is the user's: a folder of that name stays as it is.
TEST_F(PhraseFolder, AnythingNamedPhraseMIsLeftAlone)
{
    const auto bundled = write("share/phrase_m", "EOS a");
    std::filesystem::create_directories(m_dir / "own" / "phrase_m");
    EXPECT_TRUE(preparePhraseFolder(m_dir / "own", bundled));
    EXPECT_TRUE(std::filesystem::is_directory(m_dir / "own" / "phrase_m"));
}

TEST_F(PhraseFolder, WithoutABundledFileTheFolderStaysEmpty)
{
    EXPECT_TRUE(preparePhraseFolder(m_dir / "new", std::nullopt));
    EXPECT_TRUE(std::filesystem::is_directory(m_dir / "new"));
    EXPECT_TRUE(std::filesystem::is_empty(m_dir / "new"));
}

// What cannot be made or copied is reported, so that the caller starts elsewhere.
TEST_F(PhraseFolder, FailuresAreReported)
{
    const auto file = write("a-file", "x");
    EXPECT_FALSE(preparePhraseFolder(file, std::nullopt));
    EXPECT_FALSE(preparePhraseFolder(file / "below", std::nullopt));
    EXPECT_FALSE(preparePhraseFolder({}, std::nullopt));
    EXPECT_FALSE(preparePhraseFolder(m_dir / "new", m_dir / "no-such-file"));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "new" / "phrase_m"));
}

} // namespace
