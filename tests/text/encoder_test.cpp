#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "text/encoder.h"
#include "text/text.h"

namespace utahako {
namespace {

TEST(Cp932Encoder, WritesTheCodePageAndReadsBackTheSame)
{
    const auto encoder = createCp932Encoder();
    DroppedCharacters dropped;
    const std::string text = "雨が降る夜、ｶﾀｶﾅと①～髙﨑\\";
    const std::string bytes = encoder->encode(text, dropped);
    EXPECT_EQ(dropped.count, 0u);
    EXPECT_EQ(bytes.substr(0, 4), "\x89\x4A\x82\xAA"); // 雨が
    EXPECT_FALSE(isValidUtf8(bytes));
    EXPECT_EQ(decodeCp932(bytes), text);
}

// Only what reads back as itself is written, the same on every system, but for nine characters
// of the JIS mapping that the code page lacks: each becomes its full-width twin. The code page's
// unused bytes read as U+0080 and U+F8F0 to U+F8F3, so those are written.
TEST(Cp932Encoder, WritesWhatReadsBackAndFullWidthTwins)
{
    const auto encoder = createCp932Encoder();
    DroppedCharacters dropped;
    const std::string jis = "¢£¥¬—‖‾−〜";
    EXPECT_EQ(decodeCp932(encoder->encode(jis, dropped)), "￠￡￥￢―∥￣－～");
    const std::string waveDash = "\x81\x60";
    EXPECT_EQ(encoder->encode("10〜20", dropped), "10" + waveDash + "20");
    EXPECT_EQ(dropped.count, 0u);
    const std::string unused = "\xC2\x80\xEF\xA3\xB0\xEF\xA3\xB1\xEF\xA3\xB2\xEF\xA3\xB3";
    EXPECT_EQ(encoder->encode(unused, dropped), "\x80\xA0\xFD\xFE\xFF");
    EXPECT_EQ(dropped.count, 0u);
}

// A character with several codes gets the one Windows writes: the NEC row before the IBM
// rows, and the IBM rows FA to FC before their NEC-selected copies in ED and EE.
TEST(Cp932Encoder, WritesTheCodeWindowsPicksForDuplicates)
{
    const auto encoder = createCp932Encoder();
    DroppedCharacters dropped;
    EXPECT_EQ(encoder->encode("￢", dropped), "\x81\xCA"); // also EE F9 and FA 54
    EXPECT_EQ(encoder->encode("∵", dropped), "\x81\xE6");  // also 87 9A and FA 5B
    EXPECT_EQ(encoder->encode("Ⅰ", dropped), "\x87\x54");  // also FA 4A
    EXPECT_EQ(encoder->encode("ⅰ", dropped), "\xFA\x40");  // also EE EF
    EXPECT_EQ(encoder->encode("纊", dropped), "\xFA\x5C"); // also ED 40
    EXPECT_EQ(dropped.count, 0u);
}

TEST(Cp932Encoder, DropsAndCountsWhatTheCodePageCannotHold)
{
    const auto encoder = createCp932Encoder();
    DroppedCharacters dropped;
    EXPECT_EQ(decodeCp932(encoder->encode("😀𠮷野家で😀食べる\xEF\xBF\xBD", dropped)),
              "野家で食べる");
    EXPECT_EQ(dropped.count, 4u);
    EXPECT_EQ(dropped.examples, (std::vector<std::string>{"😀", "𠮷", "\xEF\xBF\xBD"}));

    // The count goes on over many phrases; the examples stop at a few distinct characters.
    for (int i = 0; i < 20; ++i) {
        encoder->encode(std::string(1, 'a') + "\xF0\x9F\x98" + char(0x80 + i), dropped);
    }
    EXPECT_EQ(dropped.count, 24u);
    EXPECT_EQ(dropped.examples.size(), DroppedCharacters::kExampleCount);
}

TEST(Cp932Encoder, DropsBrokenSequencesWholeAndNeverAsAnotherCharacter)
{
    const auto encoder = createCp932Encoder();
    // The bits of F0 90, cut off at the end, spell U+0410, the Cyrillic А the code page holds.
    for (const std::string_view broken :
         {"\xF0\x90", "\xE0\x81", "\xE3\x81\x62", "\xC0\x81", "\x81"}) {
        DroppedCharacters dropped;
        const std::string bytes = encoder->encode(std::string("a").append(broken), dropped);
        EXPECT_EQ(bytes, "a");
        EXPECT_GE(dropped.count, 1u);
    }
}

TEST(Cp932Encoder, PhraseOfNothingButDroppedCharactersBecomesEmpty)
{
    DroppedCharacters dropped;
    EXPECT_EQ(createCp932Encoder()->encode("🌸🌸", dropped), "");
    EXPECT_EQ(dropped.count, 2u);
}

TEST(Utf8Encoder, KeepsEverythingButTheReplacementCharacter)
{
    DroppedCharacters dropped;
    EXPECT_EQ(createUtf8Encoder()->encode("𠮷野家\xEF\xBF\xBDで😀", dropped), "𠮷野家で😀");
    EXPECT_EQ(dropped.count, 1u);
}

} // namespace
} // namespace utahako
