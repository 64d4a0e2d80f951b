#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "test_support.h"
#include "text/text.h"
#include "text/utf8_vector.h"

namespace utahako {
namespace {

using Tokens = std::vector<std::string_view>;

struct SplitCase
{
    std::string_view text;
    Tokens tokens;
};

void PrintTo(const SplitCase& c, std::ostream* out)
{
    test::printQuoted(c.text, out);
}

class SplitAtSpaces : public testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitAtSpaces, CutsAtEveryAsciiSpaceOnly)
{
    EXPECT_EQ(splitAtSpaces(GetParam().text), GetParam().tokens);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitAtSpaces,
    testing::Values(SplitCase{"", {}}, SplitCase{"a", {"a"}}, SplitCase{"a b c", {"a", "b", "c"}},
                    SplitCase{"a  b", {"a", "", "b"}}, SplitCase{" a", {"", "a"}},
                    SplitCase{"a ", {"a", ""}}, SplitCase{" ", {"", ""}},
                    SplitCase{"a\tb c", {"a\tb", "c"}},
                    // The ideographic space U+3000 and a bare LF are ordinary characters.
                    SplitCase{"春\xE3\x80\x80風 花", {"春\xE3\x80\x80風", "花"}},
                    SplitCase{"a\nb c", {"a\nb", "c"}}));

TEST(SplitAtSpacesReuse, ClearsTheCallersVector)
{
    std::vector<std::string_view> tokens{"old", "tokens", "here"};
    splitAtSpaces("x y", tokens);
    EXPECT_EQ(tokens, (Tokens{"x", "y"}));
    splitAtSpaces("", tokens);
    EXPECT_TRUE(tokens.empty());
}

struct LinesCase
{
    std::string_view text;
    Tokens lines;
};

void PrintTo(const LinesCase& c, std::ostream* out)
{
    test::printQuoted(c.text, out);
}

class SplitLines : public testing::TestWithParam<LinesCase>
{
};

TEST_P(SplitLines, EndsLinesAtCrOrCrLf)
{
    EXPECT_EQ(splitLines(GetParam().text), GetParam().lines);
    EXPECT_EQ(countLines(GetParam().text), GetParam().lines.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLines,
    testing::Values(LinesCase{"", {}}, LinesCase{"a", {"a"}}, LinesCase{"a\r", {"a"}},
                    LinesCase{"a\r\n", {"a"}}, LinesCase{"a\rb", {"a", "b"}},
                    LinesCase{"a\r\nb\r\n", {"a", "b"}}, LinesCase{"\r", {""}},
                    LinesCase{"\r\n\r\n", {"", ""}}, LinesCase{"a\r\r\nb", {"a", "", "b"}},
                    // A bare LF stays inside its line; an LF-only file is one line.
                    LinesCase{"a\nb\n", {"a\nb\n"}}, LinesCase{"a\n\rb", {"a\n", "b"}},
                    LinesCase{"a\r\n\nb", {"a", "\nb"}}));

class SplitAnyLines : public testing::TestWithParam<LinesCase>
{
};

TEST_P(SplitAnyLines, EndsLinesAtLfCrOrCrLfAndKeepsTheLastOne)
{
    EXPECT_EQ(splitLines(GetParam().text, LineEnds::Any), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitAnyLines,
                         testing::Values(LinesCase{"", {""}}, LinesCase{"a", {"a"}},
                                         LinesCase{"a\n", {"a", ""}},
                                         LinesCase{"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
                                         LinesCase{"\n\r\n\r", {"", "", "", ""}},
                                         LinesCase{"a\n\rb", {"a", "", "b"}},
                                         LinesCase{"a\r\n\nb", {"a", "", "b"}}));

TEST(SplitLinesLimit, StopsAfterOneLineMoreThanAskedInEitherReading)
{
    EXPECT_EQ(splitLines("a\rb\rc\rd", 2), (Tokens{"a", "b", "c"}));
    EXPECT_EQ(splitLines("a\nb\nc\nd", 2, LineEnds::Any), (Tokens{"a", "b", "c"}));
    EXPECT_EQ(splitLines("\n\n\n", 3, LineEnds::Any), (Tokens{"", "", "", ""}));
}

struct DecodeCase
{
    std::string name;
    std::string bytes;
    std::string text;
    Encoding encoding;
};

void PrintTo(const DecodeCase& c, std::ostream* out)
{
    *out << c.name;
}

class DecodeText : public testing::TestWithParam<DecodeCase>
{
};

TEST_P(DecodeText, ReadsTheBytesAsTheirEncoding)
{
    const DecodedText decoded = decodeText(GetParam().bytes);
    EXPECT_EQ(decoded.text, GetParam().text);
    EXPECT_EQ(decoded.encoding, GetParam().encoding);
    EXPECT_EQ(detectEncoding(GetParam().bytes), GetParam().encoding);
    EXPECT_EQ(decodeAs(GetParam().bytes, GetParam().encoding), GetParam().text);
}

const std::string kFffd = "\xEF\xBF\xBD";

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeText,
    testing::Values(
        DecodeCase{"Empty", "", "", Encoding::Ascii},
        DecodeCase{"Ascii", "EOS a b\r\n", "EOS a b\r\n", Encoding::Ascii},
        DecodeCase{"Cp932Kanji", "EOS \x89\xD4 \x8F\x74\x95\x97", "EOS 花 春風", Encoding::Cp932},
        // The Windows code page's own mappings: wave dash to U+FF5E, NEC and IBM extensions.
        DecodeCase{"Cp932WaveDash", "\x81\x60", "\xEF\xBD\x9E", Encoding::Cp932},
        DecodeCase{"Cp932NecCircled", "\x87\x40", "①", Encoding::Cp932},
        DecodeCase{"Cp932IbmRoman", "\xFA\x40", "ⅰ", Encoding::Cp932},
        DecodeCase{"Cp932HalfWidthKana", "\xB1 \x82\xA0", "ｱ あ", Encoding::Cp932},
        // 0x5C is the backslash in CP932, also as the second byte of a character (表).
        DecodeCase{"Cp932Backslash", "\\\x95\x5C", "\\表", Encoding::Cp932},
        // A lead byte without a partner is U+FFFD and leaves the byte after it alone.
        DecodeCase{"Cp932BadTrailByte", "\x82 a", kFffd + " a", Encoding::Cp932},
        DecodeCase{"Cp932LoneLeadBeforeCr", "\x89\r\n\x89\xD4", kFffd + "\r\n花", Encoding::Cp932},
        DecodeCase{"Cp932LoneLeadBeforeLetter",
                   "\x82"
                   "A\x82\xA0",
                   kFffd + "Aあ", Encoding::Cp932},
        DecodeCase{"Cp932UnassignedPairBeforeLead", "\x85\x81\x40", kFffd + "\xE3\x80\x80",
                   Encoding::Cp932},
        // The bytes the code page leaves unused read as Windows reads them.
        DecodeCase{"Cp932UnusedBytes", "\x89\xD4\x80\xA0\xFD\xFE\xFF",
                   "花\xC2\x80\xEF\xA3\xB0\xEF\xA3\xB1\xEF\xA3\xB2\xEF\xA3\xB3", Encoding::Cp932},
        DecodeCase{"Cp932CutOffAtEnd", "\x89\xD4\x89", "花" + kFffd, Encoding::Cp932},
        DecodeCase{"Utf8", "EOS 花", "EOS 花", Encoding::Utf8},
        DecodeCase{"Utf8Bom",
                   "\xEF\xBB\xBF"
                   "EOS 花",
                   "EOS 花", Encoding::Utf8Bom},
        DecodeCase{"Utf8BomOnly", "\xEF\xBB\xBF", "", Encoding::Utf8Bom},
        DecodeCase{"Utf8BomInvalid",
                   "\xEF\xBB\xBF"
                   "a\xFF"
                   "b",
                   "a" + kFffd + "b", Encoding::Utf8Bom},
        // Not UTF-8 as a whole (a lone 0x82), so code page 932: 0xE8 0x8A is a kanji there.
        DecodeCase{"MixedIsCp932", "\xE8\x8A\xB1\x82",
                   "\xE9\x97\x83"
                   "\xEF\xBD\xB1" +
                       kFffd,
                   Encoding::Cp932},
        // Half-width katakana alone pair up as valid UTF-8 (ﾃｽ is C3 BD, "ý"); the file is
        // code page 932 all the same. Real Latin, Greek or Cyrillic text has bytes that no
        // half-width katakana has, and stays UTF-8.
        DecodeCase{"HalfWidthKanaOnly", "EOS \xC3\xBD \xBA\xDD\xC6\xC1\xDC\r\n", "EOS ﾃｽ ｺﾝﾆﾁﾜ\r\n",
                   Encoding::Cp932},
        DecodeCase{"HalfWidthKanaOneCharacter", "\xC3\xBD", "ﾃｽ", Encoding::Cp932},
        DecodeCase{"Utf8Latin", "Les élèves à l'école", "Les élèves à l'école", Encoding::Utf8},
        DecodeCase{"Utf8Cyrillic", "Привет, мир", "Привет, мир", Encoding::Utf8},
        DecodeCase{"Utf8Greek", "καλημέρα", "καλημέρα", Encoding::Utf8},
        // Two-byte UTF-8 that code page 932 would read as kana, beside a kanji: UTF-8.
        DecodeCase{"Utf8KanaBytesAndKanji", "\xC3\xBD 花", "ý 花", Encoding::Utf8},
        // Half-width katakana beside a kanji in code page 932: not UTF-8 at all.
        DecodeCase{"Cp932KanaAndKanji", "\xC3\xBD \x89\xD4", "ﾃｽ 花", Encoding::Cp932},
        // After a byte-order mark the bytes are UTF-8 whatever they look like.
        DecodeCase{"Utf8BomKanaBytes",
                   "\xEF\xBB\xBF"
                   "\xC3\xBD",
                   "ý", Encoding::Utf8Bom}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

// A file is decoded as it is read; wherever the pieces are cut, the text must come out the same.
TEST_P(DecodeText, GivesTheSameTextInPieces)
{
    const std::string& bytes = GetParam().bytes;
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        TextDecoder decoder;
        decoder.feed(std::string_view(bytes).substr(0, cut));
        decoder.feed(std::string_view(bytes).substr(cut));
        const DecodedText decoded = decoder.finish();
        EXPECT_EQ(decoded.text, GetParam().text) << "cut at " << cut;
        EXPECT_EQ(decoded.encoding, GetParam().encoding) << "cut at " << cut;
    }
    TextDecoder bytewise;
    for (const char c : bytes) {
        bytewise.feed(std::string_view(&c, 1));
    }
    EXPECT_EQ(bytewise.finish().text, GetParam().text);
}

TEST(TextDecoderPieces, LateInvalidByteRereadsEverythingAsCp932)
{
    // Valid UTF-8 for a whole piece (花 is also two CP932 characters), then a byte that is not.
    const std::string bytes = "\xE8\x8A\xB1 " + std::string(70000, 'a') + "\xFF";
    TextDecoder decoder;
    decoder.feed(std::string_view(bytes).substr(0, 65536));
    decoder.feed(std::string_view(bytes).substr(65536));
    const DecodedText decoded = decoder.finish();
    EXPECT_EQ(decoded.encoding, Encoding::Cp932);
    EXPECT_EQ(decoded.text, decodeText(bytes).text);
    EXPECT_TRUE(decoded.text.starts_with("\xE9\x97\x83\xEF\xBD\xB1 aaa"));
}

TEST(TextDecoderPieces, HalfWidthKanaIsSettledOnlyAtTheEnd)
{
    // Both files start alike for more than a piece; only the last character tells them apart.
    const std::string start = "\xC3\xBD " + std::string(70000, 'a');
    for (const auto& [end, encoding] : {std::pair{std::string("\xC3\xBD"), Encoding::Cp932},
                                        std::pair{std::string("П"), Encoding::Utf8}}) {
        const std::string bytes = start + end;
        TextDecoder decoder;
        decoder.feed(std::string_view(bytes).substr(0, 65536));
        decoder.feed(std::string_view(bytes).substr(65536));
        const DecodedText decoded = decoder.finish();
        EXPECT_EQ(decoded.encoding, encoding) << end;
        EXPECT_EQ(decoded.text, decodeText(bytes).text) << end;
        EXPECT_EQ(detectEncoding(bytes), encoding) << end;
    }
}

TEST(DecodeTextUtf8, RejectsOverlongAndSurrogateForms)
{
    EXPECT_FALSE(isValidUtf8("\xC0\xAF"));         // overlong '/'
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));     // surrogate U+D800
    EXPECT_FALSE(isValidUtf8("\xF4\x90\x80\x80")); // past U+10FFFF
    EXPECT_FALSE(isValidUtf8("\xE8\x8A"));         // cut off
    EXPECT_TRUE(isValidUtf8("花\xF0\x9F\x8C\xB8"));
}

TEST(DecodeTextCp932, GrowsPastItsFirstGuessForHalfWidthKana)
{
    // One byte becomes three: far more than the decoder's first output estimate.
    const std::string bytes(10000, '\xB1');
    std::string expected;
    for (int i = 0; i < 10000; ++i) {
        expected += "ｱ";
    }
    EXPECT_EQ(decodeCp932(bytes), expected);
}

// UTF-16 in either byte order, with its mark or without, is told from text with stray NULs.
TEST(LooksLikeUtf16, EitherByteOrderWithOrWithoutAMark)
{
    using namespace std::string_literals;
    const auto [le, be] = test::utf16Sample();
    EXPECT_TRUE(looksLikeUtf16(le));
    EXPECT_TRUE(looksLikeUtf16(be));
    EXPECT_TRUE(looksLikeUtf16("\xFF\xFE" + le));
    EXPECT_TRUE(looksLikeUtf16("\xFE\xFF" + be));
    EXPECT_TRUE(looksLikeUtf16("\xFF\xFE"));
    // Japanese alone, its ideographic spaces (U+3000) giving NULs on the other side too.
    EXPECT_TRUE(looksLikeUtf16("\x42\x30\x00\x30\x44\x30 \0\x42\x30\r\0\n\0"s));
    for (const std::string& text :
         {""s, "EOS a\r\na EOS"s, "EOS a\r\na \0b EOS"s, "EOS a\0\r\na EOS\0"s, "\0\0\0\0"s,
          "EOS \x82\xA0\0 \0"s, "a\0 \0b"s /* odd size */, std::string(64, '\0'), "a \0b \0"s,
          "a \0b  \0\0 "s}) {
        EXPECT_FALSE(looksLikeUtf16(text)) << testing::PrintToString(text);
    }
}

// Detection hands over the CRs of a UTF-8 text it read to the end, so that the lines need not be
// searched for again: every one, in order, wherever it falls among the vector's blocks, and none
// where the text is no UTF-8 or holds more than the limit.
TEST(ReadEncoding, FindsTheCarriageReturnsOfUtf8OnItsWay)
{
    const bool vectors = scanUtf8Vectors("a").has_value();
    std::string text;
    std::vector<std::uint32_t> expected;
    for (const std::size_t at : {0, 31, 32, 33, 127, 128, 129, 300, 511}) {
        text.resize(at, 'x');
        text += '\r';
        expected.push_back(static_cast<std::uint32_t>(at));
        text += "\xE3\x81\x82"; // あ
    }
    for (const std::string_view mark : {"", "\xEF\xBB\xBF"}) {
        CarriageReturns returns{expected.size(), false, {}};
        const TextReading reading = readEncoding(std::string(mark) + text, &returns);
        EXPECT_TRUE(reading.wellFormedUtf8);
        EXPECT_EQ(returns.found, vectors);
        if (returns.found) {
            EXPECT_EQ(returns.offsets, expected) << "mark: " << mark.size();
        }
    }
    CarriageReturns tooMany{expected.size() - 1, false, {}};
    readEncoding(text, &tooMany);
    EXPECT_FALSE(tooMany.found);
    CarriageReturns cp932{expected.size(), false, {}};
    const TextReading reading = readEncoding("\x82\xA0\r\x82\xA2 \x88\xA4\r\n", &cp932);
    EXPECT_EQ(reading.encoding, Encoding::Cp932);
    EXPECT_FALSE(cp932.found);
}

} // namespace
} // namespace utahako
