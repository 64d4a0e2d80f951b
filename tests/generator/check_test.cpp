#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "generator/check.h"
#include "generator/phrase_table.h"
#include "generator/poem.h"
#include "generator/random_source.h"

namespace utahako {
namespace {

using Lines = std::vector<std::size_t>;
using Strings = std::vector<std::string>;

CheckReport check(std::string_view file)
{
    return checkPhraseTable(PhraseTable::fromBytes(file));
}

TEST(Check, CleanFile)
{
    const CheckReport report = check("EOS a b\r\na b EOS\r\nb EOS");
    EXPECT_TRUE(report.usable());
    EXPECT_EQ(report.encoding, Encoding::Ascii);
    EXPECT_EQ(report.lineCount, 3u);
    EXPECT_EQ(report.keyCount, 3u);
    EXPECT_TRUE(report.hasStartLine);
    EXPECT_EQ(report.startLine, 0u);
    EXPECT_EQ(report.startPhrases, (Strings{"a", "b"}));
    EXPECT_TRUE(report.repeatedKeys.empty());
    EXPECT_TRUE(report.missingLines.empty());
    EXPECT_TRUE(report.trailingSpaceLines.empty());
    EXPECT_TRUE(report.emptyPhraseLines.empty());
    EXPECT_TRUE(report.bareLineFeedLines.empty());
    EXPECT_FALSE(report.readsAsOneLine);
    EXPECT_TRUE(report.endless.breadths.empty());
}

TEST(Check, StartListKeepsItsCountAndShowsTheFirstPhrases)
{
    std::string file = "EOS";
    Strings first;
    for (int i = 0; i < 25; ++i) {
        // Appended, not "s" + std::to_string(i): GCC 12 takes that insert at the front, inlined,
        // for an overlapping copy (bug 105651).
        std::string phrase = "s";
        phrase += std::to_string(i);
        file += ' ';
        file += phrase;
        if (first.size() < kCheckListLimit) {
            first.push_back(phrase);
        }
    }
    const CheckReport report = check(file);
    EXPECT_EQ(report.startPhraseCount, 25u);
    EXPECT_EQ(report.startPhrases, first);
}

TEST(Check, RepeatedKeysListTheShadowedLines)
{
    const CheckReport report = check("EOS a\r\na b\r\nb EOS\r\na c\r\na d\r\nb e");
    ASSERT_EQ(report.repeatedKeys.size(), 2u);
    EXPECT_EQ(report.repeatedKeys[0].key, "a");
    EXPECT_EQ(report.repeatedKeys[0].line, 1u);
    EXPECT_EQ(report.repeatedKeys[0].shadowedLines, (Lines{3, 4}));
    EXPECT_EQ(report.repeatedKeys[1].key, "b");
    EXPECT_EQ(report.repeatedKeys[1].shadowedLines, (Lines{5}));
    // c, d and e stand only on lines the walk never reaches.
    EXPECT_TRUE(report.missingLines.empty());
}

TEST(Check, SuccessorsWithoutALine)
{
    // The walk looks up q (second part of a composite start phrase) and z; x\tEOS and EOS end a
    // line instead.
    const CheckReport report = check("EOS a m\tq\r\na b EOS\r\nb x\tEOS z\r\na nope");
    ASSERT_EQ(report.missingLines.size(), 2u);
    EXPECT_EQ(report.missingLines[0].phrase, "q");
    EXPECT_EQ(report.missingLines[0].firstLine, 0u);
    EXPECT_EQ(report.missingLines[1].phrase, "z");
    EXPECT_EQ(report.missingLines[1].firstLine, 2u);
}

TEST(Check, EmptyPhrases)
{
    const CheckReport report = check("EOS a \r\na EOS\r\n b\r\nc  d");
    EXPECT_EQ(report.trailingSpaceLines, (Lines{0}));
    EXPECT_EQ(report.emptyPhraseLines, (Lines{2, 3}));
}

std::string repeated(std::string_view token, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += ' ';
        text += token;
    }
    return text;
}

// A phrase standing many times in a row counts each time, as any other: in the start list, in
// the empty phrases and in the missing ones, whatever the run's length against eight bytes.
TEST(Check, RunsOfOnePhraseCountEachCopy)
{
    for (const std::size_t run : {2u, 3u, 7u, 8u, 9u, 17u, 40u}) {
        for (const std::string_view phrase : {"s", "sssssss", "ssssssss", "\xE3\x81\x82"}) {
            const std::string label = std::to_string(run) + " x " + std::string(phrase);
            const CheckReport report =
                check("EOS" + repeated(phrase, run) + " t\r\nt" + repeated("m", run) + " EOS");
            EXPECT_EQ(report.startPhraseCount, run + 1) << label;
            Strings first(std::min(run, kCheckListLimit), std::string(phrase));
            if (first.size() < kCheckListLimit) {
                first.push_back("t");
            }
            EXPECT_EQ(report.startPhrases, first) << label;
            ASSERT_EQ(report.missingLines.size(), 2u) << label;
            EXPECT_EQ(report.missingLines[0].phrase, phrase) << label;
            EXPECT_EQ(report.missingLines[1].phrase, "m") << label;
            EXPECT_EQ(report.missingLines[1].firstLine, 1u) << label;
            EXPECT_TRUE(report.emptyPhraseLines.empty()) << label;
        }
        // Runs of spaces are runs of empty phrases.
        const CheckReport spaces = check("EOS a\r\na" + std::string(run, ' ') + "b\r\nb EOS" +
                                         std::string(run, ' ') + "\r\nc" + std::string(run, ' '));
        EXPECT_EQ(spaces.emptyPhraseLines, (Lines{1})) << run;
        EXPECT_EQ(spaces.trailingSpaceLines, (Lines{2, 3})) << run;
    }
}

TEST(Check, LineFeedOnlyFileReadsAsOneLine)
{
    const CheckReport report = check("EOS a\na EOS\n");
    EXPECT_EQ(report.lineCount, 1u);
    EXPECT_TRUE(report.readsAsOneLine);
    EXPECT_EQ(report.bareLineFeedLines, (Lines{0}));
}

TEST(Check, StrayLineFeedInsideALine)
{
    const CheckReport report = check("EOS a\r\na\nb EOS\r\n");
    EXPECT_FALSE(report.readsAsOneLine);
    EXPECT_EQ(report.bareLineFeedLines, (Lines{1}));
}

TEST(Check, NoStartPhrasesIsUnusable)
{
    for (const std::string_view file : {"", "EOS\r\na b", "\r\na b"}) {
        EXPECT_FALSE(check(file).usable()) << file;
    }
}

TEST(Check, WithoutStartLineLineZeroServes)
{
    const CheckReport report = check("s t\r\nt EOS");
    EXPECT_FALSE(report.hasStartLine);
    EXPECT_EQ(report.startLine, 0u);
    EXPECT_EQ(report.startPhrases, (Strings{"t"}));
    EXPECT_TRUE(report.usable());
}

TEST(Check, DetectsCp932)
{
    EXPECT_EQ(check("EOS \x89\xD4\r\n\x89\xD4 EOS").encoding, Encoding::Cp932);
}

struct EndlessCase
{
    std::string name;
    std::string file;
    std::vector<int> breadths;
    Strings circle;
};

void PrintTo(const EndlessCase& c, std::ostream* out)
{
    *out << c.name;
}

class EndlessWalks : public testing::TestWithParam<EndlessCase>
{
};

TEST_P(EndlessWalks, FindsTheBreadthsThatNeverEnd)
{
    const CheckReport report = check(GetParam().file);
    EXPECT_EQ(report.endless.breadths, GetParam().breadths);
    EXPECT_EQ(report.endless.circle, GetParam().circle);
}

// The report must agree with the walk itself: at a reported breadth some line runs into the bound,
// at any other breadth every line ends on its own.
TEST_P(EndlessWalks, AgreesWithTheGenerator)
{
    const auto table = PhraseTable::fromBytes(GetParam().file);
    const auto& expected = GetParam().breadths;
    for (int breadth = 0; breadth <= 10; ++breadth) {
        SeededRandomSource random(static_cast<std::uint64_t>(breadth) + 1);
        bool bounded = false;
        // One line at a time, so that a reported breadth stops at its first endless line.
        for (int line = 0; line < 200 && !bounded; ++line) {
            const std::string poem = GeneratePoem(table, {breadth, "1", "1", "6"}, random);
            // Every phrase in these fixtures is one character.
            bounded = poem.size() - 2 >= static_cast<std::size_t>(kMaxPhrasesPerLine);
        }
        const bool reported =
            std::find(expected.begin(), expected.end(), breadth) != expected.end();
        EXPECT_EQ(bounded, reported) << "breadth " << breadth;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndlessWalks,
    testing::Values(
        // a and b lead to each other through their first successors; from position 2 on, c
        // reaches the end. Two successors give a second position from breadth 6.
        EndlessCase{"FirstSuccessorCircle",
                    "EOS a\r\na b c\r\nb a c\r\nc EOS",
                    {0, 1, 2, 3, 4, 5},
                    {"a", "b", "a"}},
        // A composite step passes over the EOS in its line.
        EndlessCase{
            "CompositeThroughEosLine", "EOS a\r\na x\ta EOS", {0, 1, 2, 3, 4, 5}, {"a", "a"}},
        // q has no line; line 0 leads back to t, and no line holds EOS.
        EndlessCase{
            "ThroughLineZero", "s t\r\nt q", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {"t", "q", "t"}},
        // Only a wide choice reaches the circle: position 1 of a is a dead end.
        EndlessCase{"ReachedOnlyWhenWide",
                    "EOS a\r\na d t\r\nd\r\nt u\r\nu t",
                    {6, 7, 8, 9, 10},
                    {"t", "u", "t"}},
        // Drawing b from b's own line repeats it and ends the line.
        EndlessCase{"RepeatEnds", "EOS a\r\na b\r\nb b a", {}, {}},
        // A line holding EOS ends the verse line once the budget is used up.
        EndlessCase{"EosLineEnds", "EOS a\r\na b EOS\r\nb a", {}, {}},
        EndlessCase{"UnreachableCircle", "EOS a\r\na EOS\r\nx y\r\ny x", {}, {}},
        // Phrases standing at several positions: the end at a's fourth position is reached from
        // breadth 8, b's repeat at its fifth from breadth 9.
        EndlessCase{"RepeatedSuccessors",
                    "EOS a a a\r\na b b b x\t\r\nb a a a a b",
                    {0, 1, 2, 3, 4, 5, 6, 7},
                    {"a", "b", "a"}},
        // Long runs of one phrase, plain and composite, count every position they stand at.
        EndlessCase{"LongRunBeforeTheEnd",
                    "EOS a\r\na" + repeated("b", 20) + " c\r\nb" + repeated("a", 13) + "\r\nc EOS",
                    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                    {"a", "b", "a"}},
        // a's draw of c opens from breadth 6, when c can end already; b ends through a.
        EndlessCase{"OpensOntoAPhraseThatEnds",
                    "EOS a c\r\na b c\r\nb a\r\nc EOS",
                    {0, 1, 2, 3, 4, 5},
                    {"a", "b", "a"}},
        // The end that d reaches from breadth 6 flows back through c and b to a.
        EndlessCase{"EndFlowsBackAlongAChain",
                    "EOS a\r\na b\r\nb c\r\nc d\r\nd a e\r\ne EOS",
                    {0, 1, 2, 3, 4, 5},
                    {"a", "b", "c", "d", "a"}},
        // From breadth 6 every line ends; from breadth 9 a reaches a circle of its own.
        EndlessCase{"TrappedAgainWhenWider",
                    "EOS a\r\na b b b b t\r\nb a c\r\nc EOS\r\nt u\r\nu t",
                    {0, 1, 2, 3, 4, 5, 9, 10},
                    {"a", "b", "a"}},
        // b's line holds EOS, so b ends the line after the budget; before it, b goes on to d.
        EndlessCase{"ReachedThroughALineThatEnds",
                    "EOS b\r\nb d EOS\r\nd x\r\nx d",
                    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                    {"d", "x", "d"}},
        EndlessCase{"LongCompositeRun",
                    "EOS a\r\na" + repeated("x\ta", 19) + " EOS",
                    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                    {"a", "a"}}),
    [](const testing::TestParamInfo<EndlessCase>& info) { return info.param.name; });

struct VerdictCase
{
    const char* name;
    std::string_view file;
    CheckVerdict verdict;
};

class Verdicts : public testing::TestWithParam<VerdictCase>
{
};

TEST_P(Verdicts, SayWhetherTheFileIsReadAsMeant)
{
    EXPECT_EQ(check(GetParam().file).verdict(), GetParam().verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Verdicts,
    testing::Values(
        VerdictCase{"Clean", "EOS a b\r\na b EOS\r\nb EOS\r\n", CheckVerdict::Usable},
        VerdictCase{"RealTab", "EOS a\tb\r\nb EOS", CheckVerdict::Usable},
        // Visible in any editor, and the walk copes with them.
        VerdictCase{"DoubleSpace", "EOS a  b\r\nb EOS", CheckVerdict::Usable},
        VerdictCase{"AngleBracketsOnly", "EOS <TA> <TABLE\r\n<TA> EOS", CheckVerdict::Usable},
        VerdictCase{"LineFeedsOnly", "EOS a\na EOS\n", CheckVerdict::Suspicious},
        VerdictCase{"StrayLineFeed", "EOS a\r\na\nb EOS\r\n", CheckVerdict::Suspicious},
        VerdictCase{"TabWrittenOut", "EOS a<TAB>b\r\nb EOS", CheckVerdict::Suspicious},
        VerdictCase{"TabWrittenOutInSmallLetters", "EOS a\r\na x<tab>b EOS",
                    CheckVerdict::Suspicious},
        VerdictCase{"TrailingSpaceOnAKey", "EOS a\r\na \r\n", CheckVerdict::Suspicious},
        VerdictCase{"TrailingSpaceAfterPhrases", "EOS a b \r\na EOS", CheckVerdict::Suspicious},
        // Listed under the lines that end in a space, so it counts, walked or not.
        VerdictCase{"TrailingSpaceOnAShadowedLine", "EOS a\r\na EOS\r\na x ",
                    CheckVerdict::Suspicious},
        VerdictCase{"ShadowedKeyLineEndingInASpace", "a b\ra ", CheckVerdict::Suspicious},
        // A well-formed U+FFFD in UTF-8 is a character; one byte that fits nothing is not.
        VerdictCase{"Utf8ReplacementCharacter", "EOS \xEF\xBF\xBD\xE3\x81\x82\r\n",
                    CheckVerdict::Usable},
        VerdictCase{"Utf8BadByte", "EOS \xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xFF\r\n",
                    CheckVerdict::Suspicious},
        VerdictCase{"Nul", std::string_view("EOS a\r\na \0b EOS", 15), CheckVerdict::Suspicious},
        VerdictCase{"Escape", "EOS \x1b[31ma\r\n", CheckVerdict::Suspicious},
        VerdictCase{"Delete", "EOS a\x7F", CheckVerdict::Suspicious},
        VerdictCase{"C1Control",
                    "EOS \xC2\x9B"
                    "31m\xE3\x81\x82",
                    CheckVerdict::Suspicious},
        VerdictCase{"TabsAndLatinLettersAreNoControls", "EOS \xC2\xA0\xC3\xA9\xE3\x81\x82 a\tb",
                    CheckVerdict::Usable},
        VerdictCase{"Empty", "", CheckVerdict::Unusable},
        VerdictCase{"StartLineWithoutPhrases", "EOS\r\na b", CheckVerdict::Unusable},
        // No start phrase outweighs everything else.
        VerdictCase{"LineFeedsAndNoStart", "EOS\n", CheckVerdict::Unusable}),
    [](const testing::TestParamInfo<VerdictCase>& info) { return info.param.name; });

TEST(Check, WrittenOutTabsListTheirLines)
{
    const CheckReport report = check("EOS a\r\na b\r\nb <Tab>c EOS\r\n<TAB> EOS");
    EXPECT_EQ(report.tabTextLines, (Lines{2, 3}));
}

} // namespace
} // namespace utahako
