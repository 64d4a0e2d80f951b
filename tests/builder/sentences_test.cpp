#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "builder/sentences.h"

namespace utahako::builder {
namespace {

using Texts = std::vector<std::string>;

struct SentenceCase
{
    const char* name;
    std::string text;
    Texts sentences;
};

void PrintTo(const SentenceCase& sentenceCase, std::ostream* out)
{
    *out << sentenceCase.name;
}

class SplitSentences : public testing::TestWithParam<SentenceCase>
{
};

TEST_P(SplitSentences, CutsAtEndMarksAndLineEnds)
{
    EXPECT_EQ(splitSentences(GetParam().text), GetParam().sentences);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitSentences,
    testing::Values(
        SentenceCase{"FullStopIsLeftOut", "雨が降る。風が吹く。", {"雨が降る", "風が吹く"}},
        SentenceCase{"ExclamationAndQuestionStay", "走れ！本当か？", {"走れ！", "本当か？"}},
        SentenceCase{"RunOfMarksIsOneEnd", "なに！？。まさか。。。", {"なに！？", "まさか"}},
        SentenceCase{"LineEndsEndSentences",
                     "一行目\n二行目\r\n三行目\r四行目",
                     {"一行目", "二行目", "三行目", "四行目"}},
        SentenceCase{"EmptyLinesAndFullStopsGiveNothing", "\n\n。\r\n！\n", {"！"}},
        SentenceCase{"LastSentenceNeedsNoEnd", "雨。夜", {"雨", "夜"}},
        SentenceCase{"HalfWidthMarksAreOrdinary", "why? 雨!", {"why? 雨!"}},
        SentenceCase{"ControlCharactersBecomeSpaces", "雨\x01が\t降る\x7F", {"雨 が 降る"}},
        SentenceCase{"EmptyText", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CleanPhrase, RemovesSpacesTabsAndControlCharacters)
{
    EXPECT_EQ(cleanPhrase(" 雨 が\t"), "雨が");
    EXPECT_EQ(cleanPhrase("\xE3\x80\x80雨\xE3\x80\x80が"), "雨が"); // ideographic spaces
    EXPECT_EQ(cleanPhrase("a\rb\nc\x1B\x7F"), "abc");
    EXPECT_EQ(cleanPhrase(" \t\xE3\x80\x80"), "");
    // Other characters, symbols and full-width forms included, stay as they are.
    EXPECT_EQ(cleanPhrase("ＡＢ、…〜！"), "ＡＢ、…〜！");
}

} // namespace
} // namespace utahako::builder
