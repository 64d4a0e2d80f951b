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
    const std::string text = "雨が降る夜、ｶﾀｶﾅと①〜髙﨑";
    const std::string bytes = encoder->encode(text, dropped);
    EXPECT_EQ(dropped.count, 0u);
    EXPECT_EQ(bytes.substr(0, 4), "\x89\x4A\x82\xAA"); // 雨が
    EXPECT_FALSE(isValidUtf8(bytes));
    // 〜 (U+301C, as Linux text writes it) becomes the code page's wave dash, which Windows
    // reads as U+FF5E; everything else comes back unchanged.
    EXPECT_EQ(decodeCp932(bytes), "雨が降る夜、ｶﾀｶﾅと①～髙﨑");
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
