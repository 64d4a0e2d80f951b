// The walk finds a line's tokens without cutting it; each must be the token splitAtSpaces gives.

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "generator/line_tokens.h"
#include "text/text.h"

namespace utahako {
namespace {

void expectSameAsSplit(LineTokens& tokens, std::size_t line, std::string_view text)
{
    const std::vector<std::string_view> split = splitAtSpaces(text);
    ASSERT_EQ(tokens.count(line, text), split.size());
    for (std::size_t k = 0; k < split.size(); ++k) {
        ASSERT_EQ(tokens.token(line, text, k), split[k]) << "token " << k;
    }
    // Each byte's token, as the theme search asks of what it finds.
    for (std::size_t at = 0, k = 0; at < text.size(); ++at) {
        ASSERT_EQ(tokens.tokenAt(line, text, at), k) << "byte " << at;
        k += text[at] == ' ' ? 1 : 0;
    }
    // A second time from what was kept.
    ASSERT_EQ(tokens.count(line, text), split.size());
    if (!split.empty()) {
        EXPECT_EQ(tokens.token(line, text, split.size() - 1), split.back());
    }
}

struct SizeCase
{
    std::size_t longLine;
    std::size_t block;
};

class LineTokensSizes : public testing::TestWithParam<SizeCase>
{
};

// Spaces at the ends, in runs, at and around every block edge; tokens longer than a block.
TEST_P(LineTokensSizes, GiveTheTokensOfSplitAtSpaces)
{
    const std::vector<std::string> texts = {
        "",
        " ",
        "a",
        "EOS a b",
        "  a  ",
        "a b ",
        " a b",
        std::string(9, ' '),
        std::string(20, 'x') + " " + std::string(20, 'y'),
        "\xe3\x81\x82 \x82\xa0\t\xe3\x80\x80 x",
    };
    // One object serves all the texts, so later lines are read while earlier ones are already
    // kept; line++ never repeats a number.
    LineTokens tokens(GetParam().longLine, GetParam().block);
    std::size_t line = 0;
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        expectSameAsSplit(tokens, line++, text);
    }
    std::mt19937 engine(7);
    for (int round = 0; round < 40; ++round) {
        std::string text;
        const std::size_t length = std::uniform_int_distribution<std::size_t>(0, 9000)(engine);
        const int spaces = std::uniform_int_distribution<int>(1, 60)(engine);
        for (std::size_t i = 0; i < length; ++i) {
            // Spaces make up 1 to 60 percent of a text, so tokens range from long to mostly empty.
            // The letters follow the position, a at 0 and b at 1, so a token cut one byte off
            // differs from the expected one.
            text += std::uniform_int_distribution<int>(0, 99)(engine) < spaces ? ' ' : 'a' + i % 26;
        }
        SCOPED_TRACE("round " + std::to_string(round));
        expectSameAsSplit(tokens, line++, text);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LineTokensSizes,
                         testing::Values(SizeCase{LineTokens::kLongLine, LineTokens::kBlock},
                                         SizeCase{1, 1}, SizeCase{1, 3}, SizeCase{1, 8},
                                         SizeCase{2, 64}, SizeCase{100, 7}));

// Lines are told apart by their number: two texts under two numbers keep what is theirs.
TEST(LineTokens, KeepsEachLineApart)
{
    LineTokens tokens(1, 4);
    const std::string first = "k a b c d e f g h";
    const std::string second = "q xx yy";
    EXPECT_EQ(tokens.count(0, first), 9u);
    EXPECT_EQ(tokens.count(1, second), 3u);
    EXPECT_EQ(tokens.token(0, first, 8), "h");
    EXPECT_EQ(tokens.token(1, second, 2), "yy");
}

TEST(CountSpaces, CountsEverySpaceAndNothingElse)
{
    EXPECT_EQ(countSpaces(""), 0u);
    // Only the final 0x20 counts, not the tab, the ideographic space's three bytes or the lone A0.
    EXPECT_EQ(countSpaces("\t\xe3\x80\x80\xa0\x20"), 1u);
    std::string text(1000, 'a');
    // Spaces land at 0, 7 and so on up to 994, which makes 994 / 7 + 1 = 143. Dropping the first
    // byte removes one and shifts the rest against the start of the text.
    for (std::size_t i = 0; i < text.size(); i += 7) {
        text[i] = ' ';
    }
    EXPECT_EQ(countSpaces(text), 143u);
    EXPECT_EQ(countSpaces(text.substr(1)), 142u);
}

} // namespace
} // namespace utahako
