#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "builder/chain_builder.h"
#include "chain_test_support.h"
#include "generator/phrase_table.h"

namespace utahako::builder {
namespace {

using Lines = std::vector<std::string>;

Lines build(const std::vector<Lines>& sentences, std::size_t maxLines = PhraseTable::kSlotCount)
{
    ChainBuilder chains;
    for (const Lines& sentence : sentences) {
        chains.addSentence(sentence);
    }
    return chains.finish(maxLines).lines;
}

// A numbered phrase such as "w12". (Built by appending: GCC 12 warns wrongly about "w" + text.)
std::string word(std::string_view prefix, int number)
{
    std::string text(prefix);
    text += std::to_string(number);
    return text;
}

TEST(ChainBuilder, EachSentenceIsAChainFromEosToEos)
{
    const Lines lines = build({{"雨が", "降る", "夜に"}});
    EXPECT_EQ(lines, (Lines{"EOS 雨が", "雨が 降る", "降る 夜に", "夜に EOS"}));
}

TEST(ChainBuilder, SuccessorsRunFromMostFrequentToRarestTiesInOrderOfFirstAppearance)
{
    // After 雨が: 止む once (seen first), 降る three times, 光る once (seen last).
    const Lines lines = build(
        {{"雨が", "止む"}, {"雨が", "降る"}, {"雨が", "光る"}, {"雨が", "降る"}, {"雨が", "降る"}});
    EXPECT_EQ(lines[0], "EOS 雨が 雨が 雨が 雨が");
    EXPECT_EQ(lines[1], "雨が 降る 降る 降る 止む 光る");
}

TEST(ChainBuilder, RepeatsCountUpToTheWeightCap)
{
    std::vector<Lines> sentences(10, Lines{"猫が", "眠る"});
    sentences.push_back({"猫が", "歩く"});
    sentences.push_back({"猫が", "歩く"});
    const Lines lines = build(sentences);
    const std::string fourTimes = " 眠る 眠る 眠る 眠る";
    static_assert(ChainBuilder::kWeightCap == 4);
    EXPECT_EQ(lines[1], "猫が" + fourTimes + " 歩く 歩く");
}

TEST(ChainBuilder, LinesRunFromMostFrequentPhraseOnStartLineFirst)
{
    const Lines lines = build({{"a", "b"}, {"c", "b"}, {"c", "d"}});
    // b and c twice (b seen first), then a and d once.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].substr(0, 4), "EOS ");
    EXPECT_EQ(lines[1], "b EOS EOS");
    EXPECT_EQ(lines[2], "c b d");
    EXPECT_EQ(lines[3], "a b");
    EXPECT_EQ(lines[4], "d EOS");
}

TEST(ChainBuilder, PassesOverPhrasesThatWouldBreakTheFile)
{
    const Lines lines = build({{"", "雨が", "EOS", "a b", "a\tb", "降る", "x\r", "y\n"}, {}});
    EXPECT_EQ(lines, (Lines{"EOS 雨が", "雨が 降る", "降る EOS"}));
}

TEST(ChainBuilder, TextWithoutPhrasesGivesOnlyTheStartLine)
{
    ChainBuilder chains;
    chains.addSentence({});
    EXPECT_EQ(chains.sentenceCount(), 0u);
    EXPECT_EQ(chains.finish(PhraseTable::kSlotCount).lines, Lines{"EOS"});
}

TEST(ChainBuilder, LineLimitKeepsTheMostFrequentAndDropsSuccessorsWithoutALine)
{
    // x, y, z twice each; rare1 and rare2 once. With four lines only x, y and z stay.
    const Lines lines = build({{"x", "rare1", "y"}, {"x", "y", "z"}, {"z", "rare2"}}, 4);
    EXPECT_EQ(lines, (Lines{"EOS x x z", "x y", "y EOS z", "z EOS"}));
    EXPECT_EQ(test::findChainFault(lines), "");
}

TEST(ChainBuilder, LineLimitReportsWhatWasDropped)
{
    ChainBuilder chains;
    chains.addSentence({"x", "rare1", "y"});
    chains.addSentence({"x", "y"});
    const PhraseLines result = chains.finish(3);
    EXPECT_EQ(result.droppedPhrases, 1u);
    EXPECT_EQ(result.lines.size(), 3u);
}

TEST(ChainBuilder, ListLeftEmptyByTheLimitEndsTheLine)
{
    // b's only successor, the rare c, loses its line.
    const Lines lines = build({{"a", "b", "c"}, {"a", "b"}, {"a"}}, 3);
    EXPECT_EQ(lines, (Lines{"EOS a a a", "a b b EOS", "b EOS"}));
}

TEST(ChainBuilder, StartLineLeftEmptyByTheLimitStartsFromTheMostFrequentPhrase)
{
    const Lines lines = build({{"s1", "k", "k2"}, {"s2", "k", "k2"}, {"s3", "k"}}, 3);
    EXPECT_EQ(lines[0], "EOS k");
    EXPECT_EQ(test::findChainFault(lines), "");
}

TEST(ChainBuilder, FirstSuccessorsThatCircleGetAnEndAtEveryBreadth)
{
    // a and b mostly follow each other and never end a sentence; at breadth 0 the walk would
    // circle a, b, a, b, ... for ever.
    std::vector<Lines> sentences(3, Lines{"a", "b", "a", "b", "a", "b", "c"});
    sentences.push_back({"b", "d"});
    ChainBuilder chains;
    for (const Lines& sentence : sentences) {
        chains.addSentence(sentence);
    }
    const PhraseLines result = chains.finish(PhraseTable::kSlotCount);
    EXPECT_EQ(test::findChainFault(result.lines), "");
    EXPECT_EQ(result.endsAdded, 1u);
    // The end goes behind everything the text says, on the most frequent line of the circle.
    EXPECT_EQ(result.lines[1], "b a a a a c c c d EOS");
    EXPECT_EQ(result.lines[2], "a b b b b");
}

TEST(ChainBuilder, LongListsStayWithinTheWalksSixteenBitCount)
{
    // 20,000 start phrases seen twice each would make a list of 40,000 at cap 2 or more.
    ChainBuilder chains;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 20000; ++i) {
            chains.addSentence({word("p", i)});
        }
    }
    const Lines lines = chains.finish(PhraseTable::kSlotCount).lines;
    const auto startCount = std::count(lines[0].begin(), lines[0].end(), ' ');
    EXPECT_EQ(startCount, 20000);
    EXPECT_LE(startCount, 32767);
}

TEST(ChainBuilder, ThirtyThousandAndOneLinesAtMost)
{
    // 40,000 distinct phrases; the first 10,000 twice as often as the rest.
    ChainBuilder chains;
    for (int i = 0; i < 40000; ++i) {
        chains.addSentence({word("w", i), word("w", (i + 1) % 40000)});
    }
    for (int i = 0; i < 10000; ++i) {
        chains.addSentence({word("w", i)});
    }
    const PhraseLines result = chains.finish(PhraseTable::kSlotCount);
    ASSERT_EQ(result.lines.size(), PhraseTable::kSlotCount);
    EXPECT_EQ(result.droppedPhrases, 40000u - 30000u);
    EXPECT_EQ(result.lines[1].substr(0, 3), "w0 ");
    EXPECT_EQ(test::findChainFault(result.lines), "");
}

TEST(ChainBuilder, SameInputSameOutput)
{
    auto run = [] {
        ChainBuilder chains;
        for (int i = 0; i < 500; ++i) {
            chains.addSentence({word("a", i % 37), word("b", i % 11), word("c", i % 5)});
        }
        return chains.finish(30).lines;
    };
    EXPECT_EQ(run(), run());
}

} // namespace
} // namespace utahako::builder
