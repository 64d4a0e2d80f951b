/*
 * Checks how text is cut into fields at commas and line ends, and what the fields give when
 * joined. A table of strings goes through joinFields, and FieldReader is stepped by hand, with
 * atEnd() asked before next(). The tests on disk write raw bytes with the fixture's write() and
 * hand the path to readFieldsFromFile, so decoding and joining are checked together. Failures are
 * expected as TextFileError, whose text must tell the user which file and why.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "test_support.h"
#include "text/field_reader.h"

namespace utahako {
namespace {

struct JoinCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::string text;
    std::string joined;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in JoinCase's namespace.
void PrintTo(const JoinCase& c, std::ostream* out)
{
    *out << c.name;
}

class JoinFieldsTest : public testing::TestWithParam<JoinCase>
{
};

TEST_P(JoinFieldsTest, JoinsTheFields)
{
    // A line end closes a field even inside quotes, and a quote further into a field is plain
    // text: "ab CRLF cd",e gives ab, then cd", then e, joined as abcd"e. What stands between a
    // closing quote and the next delimiter is dropped, so "a"b,c gives ac.
    EXPECT_EQ(joinFields(GetParam().text), GetParam().joined);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(FieldRules, JoinFieldsTest, testing::Values(
    JoinCase{"TwoLines",                  "abc\r\ndef",               "abcdef"},
    JoinCase{"TwoLinesEndingInLineEnd",   "abc\r\ndef\r\n",           "abcdef"},
    JoinCase{"SpacesInFront",             "  abc, def",               "abcdef"},
    JoinCase{"QuotedComma",               "\"a,b\",c",                "a,bc"},
    JoinCase{"Empty",                     "",                         ""},
    JoinCase{"EmptyLinesAndFields",       "abc\r\n\r\n,,def,,",       "abcdef"},
    JoinCase{"IdeographicCommaIsText",    "春、夏,秋",                "春、夏秋"},
    JoinCase{"InnerSpacesStay",           "a b,c",                    "a bc"},
    JoinCase{"TabsInFront",               "\t abc,\t\tdef",           "abcdef"},
    JoinCase{"BlanksAtTheEnd",            "abc  ,def \t\r\nghi ",     "abcdefghi"},
    JoinCase{"QuotedKeepsItsBlanks",      "\"  a  \",b",              "  a  b"},
    JoinCase{"EmptyQuoted",               "\"\",x",                   "x"},
    JoinCase{"TextAfterClosingQuote",     "\"a\"b,c",                 "ac"},
    JoinCase{"BlanksAfterClosingQuote",   "\"a\"  \r\nc",             "ac"},
    JoinCase{"QuoteInsideUnquoted",       "ab\"c\",d",                "ab\"c\"d"},
    JoinCase{"LineEndInsideQuotes",       "\"ab\r\ncd\",e",           "abcd\"e"},
    JoinCase{"BareLineFeed",              "abc\ndef\n\nghi",          "abcdefghi"},
    JoinCase{"BareCarriageReturn",        "abc\rdef",                 "abcdef"},
    JoinCase{"LineFeedThenReturn",        "a\n\rb",                   "ab"},
    JoinCase{"QuoteOpenAtTheEnd",         "x,\"abc",                  "xabc"},
    JoinCase{"LoneQuote",                 "\"",                       ""},
    JoinCase{"BlanksAfterLastComma",      "abc,   ",                  "abc"},
    JoinCase{"BlanksAfterLastLineEnd",    "abc\r\n \t ",              "abc"},
    JoinCase{"OnlyDelimiters",            ",\r\n,\n\r",               ""}),
    [](const testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(FieldReaderTest, GivesOneFieldAtATimeAndStopsAtTheEnd)
{
    FieldReader reader("a,,\"b,c\"\r\n d");
    std::vector<std::string> fields;
    while (!reader.atEnd()) {
        fields.emplace_back(reader.next());
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"a", "", "b,c", "d"}));
    EXPECT_TRUE(reader.atEnd());
    // The empty second field above looks the same as this result past the end; only atEnd() tells
    // them apart.
    EXPECT_EQ(reader.next(), "");
}

TEST(FieldReaderTest, NoFieldHoldsALineEnd)
{
    // Each quoted field is broken by a different line end: CRLF after open, a lone LF after x, a
    // lone CR after z, whose quote is never closed.
    const std::string text = "\"open\r\nquote\",\"x\ny\"\r\n\"z\r";
    FieldReader reader(text);
    while (!reader.atEnd()) {
        const std::string_view field = reader.next();
        EXPECT_EQ(field.find_first_of("\r\n"), std::string_view::npos) << field;
    }
}

class FieldFileTest : public test::TempDirTest
{
protected:
    // Descriptors open right now, so a test can see that a read closed its file.
    static std::size_t openDescriptors()
    {
        std::size_t count = 0;
        std::error_code ec;
        // The iterator's own descriptor on this folder is counted too, but equally in each call,
        // so comparing two counts cancels it out.
        for (auto it = std::filesystem::directory_iterator("/proc/self/fd", ec);
             !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
            ++count;
        }
        return count;
    }
};

TEST_F(FieldFileTest, ReadsCodePage932AndUtf8)
{
    // あ, い and う in code page 932.
    EXPECT_EQ(readFieldsFromFile(write("sjis.txt", "\x82\xa0,\x82\xa2\r\n\x82\xa4")), "あいう");
    EXPECT_EQ(readFieldsFromFile(write("utf8.txt", "春、\r\n\"夏,秋\"")), "春、夏,秋");
    // A byte-order mark left in the text would stand before 冬 and fail the comparison.
    EXPECT_EQ(readFieldsFromFile(write("bom.txt", "\xEF\xBB\xBF冬,x")), "冬x");
    EXPECT_EQ(readFieldsFromFile(write("empty.txt", "")), "");
}

TEST_F(FieldFileTest, NamesAUtf16FileAndTheFix)
{
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes, at which a plain literal would end. The first text is
    // little-endian with a mark (25 66 is U+6625), the second big-endian without one (66 25).
    for (const std::string& bytes : {"\xFF\xFE\x25\x66,\0a\0"s, "\x66\x25\0,\0a\0\r\0\n"s}) {
        const auto path = write("unicode.txt", bytes);
        try {
            readFieldsFromFile(path);
            ADD_FAILURE() << "UTF-16 read as text: " << testing::PrintToString(bytes);
        } catch (const TextFileError& error) {
            EXPECT_EQ(error.message().id, MessageId::TextFileIsUtf16);
            EXPECT_NE(std::string(error.what()).find("UTF-8 かコードページ 932 で保存"),
                      std::string::npos)
                << error.what();
        }
    }
}

TEST_F(FieldFileTest, ReportsTheFileAndTheReason)
{
    const struct
    {
        std::filesystem::path path;
        const char* reason;
    } cases[] = {
        {m_dir / "missing.txt", "ファイルが見つかりません。"},
        {m_dir / "no-such-folder" / "a.txt", "ファイルが見つかりません。"},
        {m_dir, "ファイルではなくフォルダーです。"},
    };
    for (const auto& c : cases) {
        try {
            readFieldsFromFile(c.path);
            ADD_FAILURE() << c.path << " should not be readable";
        } catch (const TextFileError& error) {
            const std::string message = error.what();
            // The message is expected to hold the normalized path in UTF-8, so a doubled separator
            // in the temporary folder's name does not matter.
            const std::u8string name = c.path.lexically_normal().u8string();
            EXPECT_NE(message.find(std::string(name.begin(), name.end())), std::string::npos)
                << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
            EXPECT_NE(message.find("テキストファイル"), std::string::npos) << message;
        }
    }
}

TEST_F(FieldFileTest, ClosesTheFileInEveryCase)
{
    // Under Wine /proc/self/fd exists too, but lists Wine's own descriptors, not the handles.
    if (UTAHAKO_TEST_WINDOWS || !std::filesystem::exists("/proc/self/fd")) {
        GTEST_SKIP() << "no list of the open descriptors on this system";
    }
    const auto file = write("poem.txt", "abc,def\r\n");
    // Taken after write(), whose stream is closed by then.
    const std::size_t before = openDescriptors();
    // Repeated so that a descriptor left open by either the good read or a failing one adds up.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(readFieldsFromFile(file), "abcdef");
        EXPECT_THROW(readFieldsFromFile(m_dir / "missing.txt"), TextFileError);
        EXPECT_THROW(readFieldsFromFile(m_dir), TextFileError);
    }
    EXPECT_EQ(openDescriptors(), before);
}

} // namespace
} // namespace utahako
