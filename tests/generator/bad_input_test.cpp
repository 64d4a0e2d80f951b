// Files and texts that are not what the program expects: each is refused with a message that
// says what is wrong, or read in a documented way, and none of them crashes or hangs.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

#include "generator/errors.h"
#include "generator/number.h"
#include "generator/phrase_table.h"
#include "generator/poem.h"
#include "generator/random_source.h"
#include "process_state.h"
#include "test_support.h"
#include "text/field_reader.h"
#include "text/file_read.h"
#include "text/text.h"

namespace utahako {
namespace {

namespace fs = std::filesystem;

::testing::AssertionResult contains(std::string_view text, std::string_view part)
{
    if (text.find(part) != std::string_view::npos) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "\"" << text << "\" does not hold \"" << part << "\"";
}

using test::peakMemory;

class BadPhraseFile : public test::TempDirTest
{
protected:
    // The failure GeneratePoem reports for the file at path.
    GenerationError failureFor(const fs::path& path)
    {
        SeededRandomSource random(1);
        try {
            const std::string poem = GeneratePoem(path, PoemParameters{}, random);
            ADD_FAILURE() << "a poem came: " << poem.substr(0, 80);
        } catch (const GenerationError& error) {
            return error;
        }
        return GenerationError(GenerationError::Kind::BadRowCount, {MessageId::Verbatim, {""}});
    }
};

TEST_F(BadPhraseFile, FolderIsNamedAsAFolder)
{
    const fs::path path = m_dir / "phrase_m";
    fs::create_directory(path);
    const GenerationError error = failureFor(path);
    EXPECT_EQ(error.kind(), GenerationError::Kind::FileUnreadable);
    EXPECT_TRUE(contains(error.what(), shownPath(path)));
    EXPECT_TRUE(contains(error.what(), "フォルダー"));
}

TEST_F(BadPhraseFile, UnreadableFileIsNamedAsSuch)
{
    if (const std::string reason = test::unreadableFileUnavailable(); !reason.empty()) {
        GTEST_SKIP() << reason;
    }
    const fs::path path = write("phrase_m", "EOS a\r\na EOS\r\n");
    fs::permissions(path, fs::perms::none);
    auto unreadable = [&] {
        SeededRandomSource random(1);
        try {
            GeneratePoem(path, PoemParameters{}, random);
        } catch (const GenerationError& error) {
            return error.kind() == GenerationError::Kind::FileUnreadable &&
                   contains(error.what(), shownPath(path)) && contains(error.what(), "権限");
        }
        return false;
    };
    if (!test::readsEveryFile()) {
        EXPECT_TRUE(unreadable());
        return;
    }
    // Root reads any file, so the read is tried in a child that has become an ordinary user.
    EXPECT_EXIT(
        {
            if (!test::becomeOrdinaryUser()) {
                std::_Exit(2);
            }
            std::_Exit(unreadable() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// 200 MB in one line, of NUL bytes; the file is sparse, so making it costs nothing.
TEST_F(BadPhraseFile, HugeFileIsRefusedBeforeItIsRead)
{
    const fs::path path = write("phrase_m", "EOS a\r\n");
    fs::resize_file(path, 200u * 1024 * 1024);
    const std::uint64_t before = peakMemory();
    const GenerationError error = failureFor(path);
    EXPECT_EQ(error.kind(), GenerationError::Kind::FileUnreadable);
    EXPECT_TRUE(contains(error.what(), shownPath(path)));
    EXPECT_TRUE(contains(error.what(), "大きすぎます"));
    EXPECT_TRUE(contains(error.what(), "64 MB"));
    EXPECT_LT(peakMemory(), before + 32u * 1024 * 1024) << "the file was read after all";
}

TEST_F(BadPhraseFile, FileAtTheSizeBoundIsRead)
{
    // The first line is the start line; the rest of the file is one long line of NUL bytes.
    const fs::path path = write("phrase_m", "EOS a\r\na EOS\r\n");
    fs::resize_file(path, PhraseTable::kMaxFileBytes);
    const PhraseTable table = PhraseTable::load(path);
    EXPECT_EQ(table.lineCount(), 3u);
    SeededRandomSource random(1);
    PoemParameters parameters;
    parameters.rows = "2";
    EXPECT_EQ(GeneratePoem(table, parameters, random), "a\r\na\r\n");

    fs::resize_file(path, PhraseTable::kMaxFileBytes + 1);
    EXPECT_TRUE(contains(failureFor(path).what(), "大きすぎます"));
}

TEST_F(BadPhraseFile, AllNulBytesHaveNoStartPhrases)
{
    const fs::path path = write("phrase_m", std::string(1 << 20, '\0'));
    const GenerationError error = failureFor(path);
    EXPECT_EQ(error.kind(), GenerationError::Kind::NoStartPhrases);
    EXPECT_TRUE(contains(error.what(), "開始フレーズがありません"));
}

TEST_F(BadPhraseFile, NulBytesInsidePhrasesAreOrdinaryCharacters)
{
    const fs::path path = write("phrase_m", std::string("EOS \0\r\n\0 \0x EOS\r\n", 17));
    SeededRandomSource random(1);
    PoemParameters parameters;
    parameters.rows = "1";
    parameters.breadth = 0;
    EXPECT_EQ(GeneratePoem(path, parameters, random), std::string("\0\0x\r\n", 5));
}

// Numbers whose digits run past what a double holds are still numbers: a tiny one is zero, a
// huge one no integer takes.
TEST(BadNumberText, DigitsBeyondADouble)
{
    const std::string tiny = "0." + std::string(400, '0') + "1";
    const std::string huge = "1" + std::string(400, '0');
    EXPECT_EQ(parseNumber(tiny), 0.0);
    EXPECT_EQ(parseNumber("-" + tiny), -0.0);
    ASSERT_TRUE(parseNumber(huge));
    EXPECT_FALSE(toInt32(*parseNumber(huge)));
    EXPECT_FALSE(toInt16(*parseNumber("-" + huge)));
}

TEST_F(BadPhraseFile, HugeRowCountIsOutOfRangeNotNoNumber)
{
    const fs::path path = write("phrase_m", "EOS a\r\na EOS\r\n");
    SeededRandomSource random(1);
    PoemParameters parameters;
    parameters.rows = "1" + std::string(400, '0');
    try {
        GeneratePoem(path, parameters, random);
        FAIL() << "a poem came";
    } catch (const GenerationError& error) {
        EXPECT_EQ(error.kind(), GenerationError::Kind::BadRowCount);
        EXPECT_TRUE(contains(error.what(), "範囲を超えています"));
    }
    // A tiny number rounds to no lines at all.
    parameters.rows = "0." + std::string(400, '0') + "1";
    EXPECT_EQ(GeneratePoem(path, parameters, random), "");
}

class BadTextFile : public test::TempDirTest
{
};

TEST_F(BadTextFile, InvalidBytesBecomeReplacementCharacters)
{
    // Neither UTF-8 nor code page 932 has a character for 0x80, 0xFD to 0xFF or a lone lead byte
    // at the end.
    const fs::path path = write("poem.txt", "\x80"
                                            "abc,\xFF"
                                            "def\r\n\xFD\x81");
    std::string text;
    ASSERT_NO_THROW(text = readFieldsFromFile(path));
    EXPECT_TRUE(isValidUtf8(text));
    EXPECT_TRUE(contains(text, "abc"));
    EXPECT_TRUE(contains(text, "def"));
    EXPECT_TRUE(contains(text, "\xEF\xBF\xBD"));
}

TEST_F(BadTextFile, QuoteLeftOpenCostsOnlyItsOwnLine)
{
    const struct
    {
        const char* bytes;
        const char* text;
    } cases[] = {
        {"\"abc, def\r\nghi", "abc, defghi"},
        {"x,\"abc", "xabc"},
        {"\"", ""},
        {"a,\"b\r\n\"c,d\"\r\n", "abc,d"},
    };
    for (const auto& c : cases) {
        const fs::path path = write("poem.txt", c.bytes);
        std::string text;
        ASSERT_NO_THROW(text = readFieldsFromFile(path)) << c.bytes;
        EXPECT_EQ(text, c.text) << c.bytes;
    }
}

} // namespace
} // namespace utahako
