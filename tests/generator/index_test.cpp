/*
 * Checks that phrase bytes are cut into numbered lines and that an index finds a line by its first
 * token. A table comes from bytes in memory or from a file on disk, an index is then built over
 * it, and the line number a lookup returns is the number to pass to the table's slot. Small
 * literals pin down keys, blank lines and line breaks, generated texts probe the line limit, and
 * the tests on disk compare loading with decoding the same bytes in memory. Failures are expected
 * as GenerationError, told apart by kind and message.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

#include "generator/errors.h"
#include "generator/phrase_index.h"
#include "generator/phrase_table.h"
#include "test_support.h"
#include "text/text.h"

namespace utahako {
namespace {

using Tokens = std::vector<std::string_view>;

TEST(PhraseIndex, MapsEachKeyToItsLine)
{
    const auto table = PhraseTable::fromBytes("EOS a b\r\na b EOS\r\nb EOS");
    const PhraseIndex index(table);
    EXPECT_EQ(index.lookup("EOS"), 0);
    EXPECT_EQ(index.lookup("a"), 1);
    EXPECT_EQ(index.lookup("b"), 2);
    EXPECT_EQ(index.keyCount(), 3u);
    EXPECT_EQ(splitAtSpaces(table.slot(index.lookup("EOS"))), (Tokens{"EOS", "a", "b"}));
}

TEST(PhraseIndex, FirstLineWithAKeyWins)
{
    const auto table = PhraseTable::fromBytes("EOS a\r\na first\r\nb x\r\na second");
    const PhraseIndex index(table);
    EXPECT_EQ(index.lookup("a"), 1);
    EXPECT_EQ(index.keyCount(), 3u);
}

TEST(PhraseIndex, UnknownTextLooksUpAsLineZero)
{
    const auto table = PhraseTable::fromBytes("x y\r\na EOS");
    const PhraseIndex index(table);
    EXPECT_EQ(index.lookup("EOS"), 0); // no start line: line 0 serves
    EXPECT_EQ(index.lookup("nothing"), 0);
    EXPECT_EQ(index.lookup(""), 0);
    EXPECT_FALSE(index.contains("EOS"));
}

TEST(PhraseIndex, EmptyLineKeepsItsSlotButHasNoKey)
{
    const auto table = PhraseTable::fromBytes("a x\r\n\r\nb y");
    const PhraseIndex index(table);
    EXPECT_EQ(table.lineCount(), 3u);
    EXPECT_EQ(index.lookup("b"), 2);
    EXPECT_EQ(index.keyCount(), 2u);
    EXPECT_FALSE(index.contains(""));
}

TEST(PhraseIndex, LeadingSpaceMakesTheEmptyPhraseAKey)
{
    const auto table = PhraseTable::fromBytes("a x\r\n y z");
    const PhraseIndex index(table);
    EXPECT_TRUE(index.contains(""));
    EXPECT_EQ(index.lookup(""), 1);
}

TEST(PhraseIndex, ComparesKeysExactly)
{
    // Case, full/half width, hiragana/katakana.
    const auto table = PhraseTable::fromBytes("a 0\r\nA 1\r\nａ 2\r\nあ 3\r\nア 4\r\nｱ 5");
    const PhraseIndex index(table);
    EXPECT_EQ(index.keyCount(), 6u);
    const std::vector<std::string_view> keys{"a", "A", "ａ", "あ", "ア", "ｱ"};
    // The digit after a key in the file is its line number, so i is the line expected. Were two
    // keys folded into one, the later would report the earlier line.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(index.lookup(keys[i]), static_cast<std::int32_t>(i)) << keys[i];
    }
}

TEST(PhraseTable, EmptyFileHasNoLines)
{
    const auto table = PhraseTable::fromBytes("");
    const PhraseIndex index(table);
    EXPECT_EQ(table.lineCount(), 0u);
    EXPECT_EQ(index.lookup("EOS"), 0);
    EXPECT_EQ(table.slot(0), "");
    EXPECT_EQ(table.slot(PhraseTable::kSlotCount - 1), "");
}

TEST(PhraseTable, LineWithOnlyAKeyAndTrailingSpace)
{
    const auto table = PhraseTable::fromBytes("EOS a \r\nb");
    // A space separates tokens and does not end them: the one after a leaves an empty third token.
    EXPECT_EQ(splitAtSpaces(table.slot(0)), (Tokens{"EOS", "a", ""}));
    EXPECT_EQ(splitAtSpaces(table.slot(1)), (Tokens{"b"}));
}

TEST(PhraseTable, BareLineFeedsMakeOneLine)
{
    // Neither LF follows a CR, so neither ends a line.
    const auto table = PhraseTable::fromBytes("EOS a\na EOS\n");
    EXPECT_EQ(table.lineCount(), 1u);
}

// Gives k0 EOS, k1 EOS and so on up to count - 1, so a line's key spells its number. The CRLF
// after the last line opens no further line, which the limit tests rely on.
std::string manyLines(std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += 'k';
        text += std::to_string(i);
        text += " EOS\r\n";
    }
    return text;
}

TEST(PhraseTable, HoldsExactly30001Lines)
{
    const auto table = PhraseTable::fromBytes(manyLines(PhraseTable::kSlotCount));
    EXPECT_EQ(table.lineCount(), 30001u);
    EXPECT_EQ(table.slot(30000), "k30000 EOS");
    EXPECT_EQ(PhraseIndex(table).lookup("k30000"), 30000);
}

TEST(PhraseTable, RefusesMoreLinesNamingTheLimit)
{
    try {
        PhraseTable::fromBytes(manyLines(PhraseTable::kSlotCount + 1), "big");
        // FAIL returns from the test and throws nothing, so the handler below does not catch it.
        FAIL() << "a file of 30002 lines loaded";
    } catch (const GenerationError& error) {
        EXPECT_EQ(error.kind(), GenerationError::Kind::TooManyLines);
        EXPECT_NE(std::string(error.what()).find("30001"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("30002"), std::string::npos) << error.what();
    }
}

using PhraseFile = test::TempDirTest;

TEST_F(PhraseFile, LoadsCp932FromDisk)
{
    // 0x89 cannot begin a UTF-8 character and there is no byte order mark, so the bytes must be
    // read as the code page, where 89 D4 is 花.
    const auto table = PhraseTable::load(write("phrase_m", "EOS \x89\xD4\r\n\x89\xD4 EOS\r\n"));
    EXPECT_EQ(table.encoding(), Encoding::Cp932);
    EXPECT_EQ(table.lineCount(), 2u);
    EXPECT_EQ(table.slot(1), "花 EOS");
}

TEST_F(PhraseFile, LoadsUtf8WithBomFromDisk)
{
    const auto table = PhraseTable::load(write("phrase_m", "\xEF\xBB\xBF"
                                                           "EOS 花\r\n"));
    EXPECT_EQ(table.encoding(), Encoding::Utf8Bom);
    EXPECT_EQ(table.slot(0), "EOS 花");
}

// Files of a few megabytes, read in pieces whose ends fall at every kind of byte, load as the same
// bytes decoded whole: the lines, and the phrases the walk reads.
TEST_F(PhraseFile, LargeFilesLoadAsTheirBytesDecodedWhole)
{
    struct Case
    {
        const char* name;
        // The Cp932 unit ends in the lead byte 89, which pairs with the first 89 of the next copy
        // but stands alone before a line break.
        std::string unit; // repeated to fill the file
    };
    const std::vector<Case> cases = {
        {"Cp932", "\x89\xD4 \x92\x8E\x82\xAA \x89"},
        // Half-width katakana: three bytes of text for each byte.
        {"Cp932Kana", "\xB1\xB2\xB3\xB4\xB5\xB6\xB7 \x89\xD4"},
        {"Utf8", "花 鳥 風 月 "},
        {"Utf8WithBadBytes", "花 鳥 風 月 花 鳥 風 月 花 鳥 \xFF "},
        {"Ascii", "ab cd ef "},
        {"ByteOrderMarkWithBadBytes", "花 \xFE "},
    };
    for (const Case& c : cases) {
        std::string file = std::string(c.name).starts_with("ByteOrderMark") ? "\xEF\xBB\xBF" : "";
        file += "EOS";
        // Lines of assorted lengths, so that no two files end a piece at the same byte.
        for (std::size_t line = 0; file.size() < 3'500'000; ++line) {
            for (std::size_t k = 0; k < 1 + line % 977; ++k) {
                file += c.unit;
            }
            file += line % 3 == 0 ? "\r" : "\r\n";
            file.append("k").append(std::to_string(line)).append(1, ' ');
        }
        const auto path = write(c.name, file);
        const PhraseTable whole = PhraseTable::fromBytes(file);
        const PhraseTable loaded = PhraseTable::load(path);
        EXPECT_EQ(loaded.encoding(), whole.encoding()) << c.name;
        ASSERT_EQ(loaded.lineCount(), whole.lineCount()) << c.name;
        const PhraseBytes bytes = PhraseBytes::load(path);
        const PhraseBytes bytesWhole = PhraseBytes::fromBytes(file);
        ASSERT_EQ(bytes.lineCount(), whole.lineCount()) << c.name;
        for (std::size_t i = 0; i < whole.lineCount(); ++i) {
            ASSERT_EQ(loaded.slot(i), whole.slot(i)) << c.name << " line " << i;
            ASSERT_EQ(bytes.slot(i), bytesWhole.slot(i)) << c.name << " line " << i;
        }
    }
}

TEST_F(PhraseFile, MissingFileNamesTheFullPath)
{
    // The working directory belongs to the whole process, so it is put back on both ways out:
    // before FAIL returns, and first thing in the handler. While it is m_dir, the relative name
    // resolves there, and the message must show the resolved path.
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(m_dir);
    try {
        PhraseTable::load("phrase_m");
        std::filesystem::current_path(cwd);
        FAIL() << "a missing file loaded";
    } catch (const GenerationError& error) {
        std::filesystem::current_path(cwd);
        EXPECT_EQ(error.kind(), GenerationError::Kind::FileUnreadable);
        const std::string full = (m_dir / "phrase_m").lexically_normal().string();
        EXPECT_NE(std::string(error.what()).find(full), std::string::npos) << error.what();
    }
}

TEST_F(PhraseFile, DirectoryIsUnreadable)
{
    // The path exists here, so finding it is not enough: a directory must fail with the same kind
    // as a missing file.
    std::filesystem::create_directory(m_dir / "phrase_m");
    try {
        PhraseTable::load(m_dir / "phrase_m");
        FAIL() << "a directory loaded";
    } catch (const GenerationError& error) {
        EXPECT_EQ(error.kind(), GenerationError::Kind::FileUnreadable);
    }
}

} // namespace
} // namespace utahako
