#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "generator/errors.h"
#include "generator/phrase_index.h"
#include "generator/phrase_table.h"
#include "generator/poem.h"
#include "generator/random_source.h"
#include "test_support.h"

namespace utahako {
namespace {

std::string poemOf(std::string_view file, const PoemParameters& parameters, std::uint64_t seed = 1)
{
    const auto table = PhraseTable::fromBytes(file);
    SeededRandomSource random(seed);
    return GeneratePoem(table, parameters, random);
}

// A line that never came up has no entry: at throws for it, while count gives 0.
std::map<std::string, int> tally(const std::vector<std::string>& lines)
{
    std::map<std::string, int> counts;
    for (const auto& line : lines) {
        ++counts[line];
    }
    return counts;
}

// The tolerance for a count drawn n times with chance p: five standard deviations, so a correct
// walk passes with any seed and a wrong share of a few percent fails.
void expectShare(int count, int n, double p, const std::string& what)
{
    // For 50000 lines at p = 0.2 this is sqrt(8000), about 89, so the count may stray about 447
    // from 10000.
    const double sd = std::sqrt(n * p * (1 - p));
    EXPECT_NEAR(count, n * p, 5 * sd) << what;
}

// The first word of a file line is its key and the rest are its successors; the line with the key
// EOS lists the start phrases. Here each list has one entry, so every verse line is ab.
constexpr std::string_view kOneWord = "EOS a\r\na b\r\nb EOS";

struct RowsCase
{
    // Kept as text, since reading the number is part of what is tested.
    std::string rows;
    std::size_t lines;
};

// GoogleTest finds this through the namespace of RowsCase and uses it to show the parameter when a
// case fails.
void PrintTo(const RowsCase& c, std::ostream* out)
{
    test::printQuoted(c.rows, out);
}

class RowCount : public testing::TestWithParam<RowsCase>
{
};

TEST_P(RowCount, GivesThatManyCrlfEndedLines)
{
    const std::string poem = poemOf(kOneWord, {2, GetParam().rows, "1", "6"});
    std::size_t pairs = 0;
    // Counts the CRLF pairs in the poem itself, so the result does not rest on linesOf alone.
    for (std::size_t at = poem.find("\r\n"); at != std::string::npos;
         at = poem.find("\r\n", at + 2)) {
        ++pairs;
    }
    EXPECT_EQ(pairs, GetParam().lines);
    EXPECT_EQ(test::linesOf(poem).size(), GetParam().lines);
    if (GetParam().lines == 0) {
        EXPECT_EQ(poem, "");
    }
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A negative count gives the empty
// poem and no error, and full-width digits and surrounding spaces are accepted.
INSTANTIATE_TEST_SUITE_P(Cases, RowCount,
                         testing::Values(RowsCase{"0", 0}, RowsCase{"-3", 0}, RowsCase{"1", 1},
                                         RowsCase{"3", 3}, RowsCase{"2.5", 2}, RowsCase{"3.5", 4},
                                         RowsCase{"１", 1}, RowsCase{" 2 ", 2}));

TEST(RowCountErrors, TextThatIsNoRowCountIsATypedError)
{
    // -3 is a valid count, but 3000000000 and its negative are refused: both lie outside the range
    // of a signed 32-bit number.
    for (const std::string rows : {"abc", "", "1e3", "3000000000", "-3000000000", "2,5"}) {
        try {
            poemOf(kOneWord, {2, rows, "1", "6"});
            ADD_FAILURE() << "rows \"" << rows << "\" gave a poem";
        } catch (const GenerationError& error) {
            EXPECT_EQ(error.kind(), GenerationError::Kind::BadRowCount) << rows;
            EXPECT_NE(std::string(error.what()).find(rows), std::string::npos) << error.what();
        }
    }
}

TEST(StartPhrases, NoneIsATypedError)
{
    // Empty file, start line with its key only, empty line 0 and no start line, key-only line 0.
    for (const std::string_view file : {"", "EOS", "EOS\r\na b", "\r\na b", "a\r\nb c"}) {
        try {
            poemOf(file, {2, "1", "1", "6"});
            ADD_FAILURE() << "file \"" << file << "\" gave a poem";
        } catch (const GenerationError& error) {
            EXPECT_EQ(error.kind(), GenerationError::Kind::NoStartPhrases) << file;
        }
    }
}

struct WalkCase
{
    // Becomes part of the test's name in GoogleTest, so it must be unique and made of letters,
    // digits and underscores only.
    std::string name;
    std::string file;
    // Both limits are text, because cases with unreadable numbers belong to the rules under test.
    std::string minWords;
    std::string maxWords;
    std::string line;
};

void PrintTo(const WalkCase& c, std::ostream* out)
{
    *out << c.name;
}

class WalkRules : public testing::TestWithParam<WalkCase>
{
};

// Breadth 0 takes the first successor every time, so each fixture has one possible line.
TEST_P(WalkRules, GiveTheExpectedLine)
{
    const WalkCase& c = GetParam();
    // Where both limits are the same number the budget's draw cannot change it, and where one is
    // unreadable the budget is 0, so the seed has no say in the line.
    EXPECT_EQ(poemOf(c.file, {0, "1", c.minWords, c.maxWords}), c.line + "\r\n");
}

// EOS stands second in the lines of a, b and c, so breadth 0 never draws it there and it only
// serves the budget rule. At budget 1, a counts one, which is not above 1, and b follows; b counts
// two and its own line holds EOS, so the line ends as ab.
constexpr const char* kCounted = "EOS a\r\na b EOS\r\nb c EOS\r\nc d EOS\r\nd EOS";

// A composite counts two in a step but one at the start. With a leading to x and y at budget 2,
// the count is three at y and the line ends as axy; at budget 3 it is not yet above, and z
// follows. The successor is drawn before the count is looked at, so a composite is still written
// at budget 0. A budget of 40000 does not fit 16 signed bits and leaves 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, WalkRules,
    testing::Values(
        WalkCase{"JoinedWithNothingBetween", "EOS a\r\na b\r\nb c\r\nc EOS", "9", "9", "abc"},
        WalkCase{"EndMarkerNeverWritten", "EOS a\r\na EOS b", "9", "9", "a"},
        WalkCase{"RepeatOfLastPhraseEnds", "EOS a\r\na b\r\nb b c", "9", "9", "ab"},
        WalkCase{"KeyOnlyLineIsADeadEnd", "EOS a\r\na b\r\nb", "9", "9", "ab"},
        // b has no line and line 0 is empty: no successor.
        WalkCase{"EmptyLineIsADeadEnd", "\r\nEOS a\r\na b", "9", "9", "ab"},
        // q has no line: the walk goes on from line 0, then w repeats and ends the line.
        WalkCase{"MissingLineFallsBackToLineZero", "top w EOS\r\nEOS a\r\na q", "9", "9", "aqw"},
        WalkCase{"NoStartLineUsesLineZero", "s t\r\nt EOS", "9", "9", "t"},
        WalkCase{"BudgetOneEndsAtTwoPhrases", kCounted, "1", "1", "ab"},
        WalkCase{"BudgetZeroEndsAfterStart", kCounted, "0", "0", "a"},
        WalkCase{"BudgetThree", kCounted, "3", "3", "abcd"},
        WalkCase{"MinNotANumberGivesBudgetZero", kCounted, "x", "9", "a"},
        WalkCase{"EmptyMaxGivesBudgetZero", kCounted, "1", "", "a"},
        WalkCase{"BudgetBeyond16BitsKeepsZero", kCounted, "40000", "40000", "a"},
        WalkCase{"FullWidthBudget", kCounted, "２", "２", "abc"},
        WalkCase{"LargeBudgetRunsToEndMarker", kCounted, "9", "9", "abcd"},
        // EOS anywhere in the line text counts, even inside another phrase.
        WalkCase{"EndMarkerAsSubstring", "EOS a\r\na b\r\nb xEOSx c\r\nc d\r\nd EOS", "1", "1",
                 "ab"},
        WalkCase{"CompositeInAStep", "EOS a\r\na x\ty\r\ny z\r\nz EOS", "9", "9", "axyz"},
        WalkCase{"CompositeCountsTwo", "EOS a\r\na x\ty\r\ny z EOS\r\nz EOS", "2", "2", "axy"},
        WalkCase{"CompositeCountsTwoNotThree", "EOS a\r\na x\ty\r\ny z EOS\r\nz EOS", "3", "3",
                 "axyz"},
        WalkCase{"CountRuleSkippedAfterComposite", "EOS a\r\na x\ty EOS\r\ny z EOS\r\nz EOS", "0",
                 "0", "axy"},
        WalkCase{"CompositeToEndMarkerEnds", "EOS a\r\na x\tEOS", "9", "9", "ax"},
        WalkCase{"CompositeToEmptyEnds", "EOS a\r\na x\t", "9", "9", "ax"},
        WalkCase{"CompositeSecondTabOnIgnored", "EOS a\r\na x\ty\tz\r\ny EOS", "9", "9", "axy"},
        WalkCase{"CompositeStartCountsOne", "EOS s\tt\r\nt u EOS\r\nu EOS", "1", "1", "stu"}),
    [](const testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

TEST(StartDraw, EveryStartPositionEquallyLikelyAndNeverTheKey)
{
    constexpr int kRows = 50000;
    const std::string file = "EOS p q r s t\r\np EOS\r\nq EOS\r\nr EOS\r\ns EOS\r\nt EOS";
    // Each start phrase leads only to EOS, so a verse line is the start phrase alone and the tally
    // counts the start draws.
    const auto counts = tally(test::linesOf(poemOf(file, {2, std::to_string(kRows), "1", "6"}, 7)));
    EXPECT_EQ(counts.size(), 5u) << "only p to t may start a line";
    for (const char* phrase : {"p", "q", "r", "s", "t"}) {
        // A phrase that never came up is taken as 0, so it is reported as a wrong share and at
        // does not throw.
        expectShare(counts.count(phrase) ? counts.at(phrase) : 0, kRows, 0.2, phrase);
    }
}

TEST(WidthOfChoice, ThreeSuccessorsAtBreadthFive)
{
    constexpr int kRows = 30000;
    const std::string file = "EOS a\r\na x y z\r\nx EOS\r\ny EOS\r\nz EOS";
    // Breadth 5 halves the reach: floor(3 * 0.5 * r) is 0 for r below 2/3 and 1 above, so x gets
    // two thirds, y one third and z nothing.
    const auto counts = tally(test::linesOf(poemOf(file, {5, std::to_string(kRows), "9", "9"}, 3)));
    EXPECT_EQ(counts.count("az"), 0u) << "position 3 is out of reach";
    expectShare(counts.at("ax"), kRows, 2.0 / 3.0, "position 1");
    expectShare(counts.at("ay"), kRows, 1.0 / 3.0, "position 2");
}

TEST(WidthOfChoice, BreadthZeroTakesTheFirstAndTenTakesAll)
{
    const std::string file = "EOS a\r\na x y z\r\nx EOS\r\ny EOS\r\nz EOS";
    EXPECT_EQ(tally(test::linesOf(poemOf(file, {0, "500", "9", "9"}))).size(), 1u);
    constexpr int kRows = 30000;
    // At breadth 10 the position is floor(3 * r), one third of the range for each successor.
    const auto counts =
        tally(test::linesOf(poemOf(file, {10, std::to_string(kRows), "9", "9"}, 5)));
    for (const char* line : {"ax", "ay", "az"}) {
        expectShare(counts.at(line), kRows, 1.0 / 3.0, line);
    }
}

// Every line ends exactly when the count passes the budget, so a line of n phrases had the
// budget n - 1.
constexpr std::string_view kChain =
    "EOS a\r\na b EOS\r\nb c EOS\r\nc d EOS\r\nd e EOS\r\ne f EOS\r\nf g EOS\r\ng h EOS\r\n"
    "h i EOS\r\ni EOS";

// Tallies the budgets the lines must have had. Breadth 0 keeps the walk on the chain and each
// phrase is one letter, so a line's size is its number of phrases. The chain has nine letters and
// tells budgets up to 8 apart; a larger one would be counted as 8.
std::map<std::size_t, int> budgets(const std::string& minWords, const std::string& maxWords,
                                   int rows)
{
    std::map<std::size_t, int> counts;
    const auto lines =
        test::linesOf(poemOf(kChain, {0, std::to_string(rows), minWords, maxWords}, 11));
    for (const auto& line : lines) {
        ++counts[line.size() - 1];
    }
    return counts;
}

TEST(PhraseBudget, UniformFromMinToMax)
{
    constexpr int kRows = 60000;
    // The budget is floor(6 * r) + 1 here, so each value from 1 to 6 is expected 10000 times.
    const auto counts = budgets("1", "6", kRows);
    EXPECT_EQ(counts.begin()->first, 1u);
    EXPECT_EQ(counts.rbegin()->first, 6u);
    for (std::size_t budget = 1; budget <= 6; ++budget) {
        expectShare(counts.at(budget), kRows, 1.0 / 6.0, "budget " + std::to_string(budget));
    }
}

TEST(PhraseBudget, MinAboveMaxGivesTwoToSix)
{
    // floor((1 - 6 + 1) * r) + 6: 5, 4, 3 and 2 for the four quarters of r, 6 only for r = 0.
    constexpr int kRows = 40000;
    // For r = 0.3 the product is -1.2, which floors to -2 and gives 4; cutting off the fraction
    // would give 5 and shift the shares.
    const auto counts = budgets("6", "1", kRows);
    EXPECT_GE(counts.begin()->first, 2u);
    EXPECT_LE(counts.rbegin()->first, 6u);
    // 6 is left out: it needs r to be exactly 0, so it may or may not turn up.
    for (std::size_t budget = 2; budget <= 5; ++budget) {
        expectShare(counts.at(budget), kRows, 0.25, "budget " + std::to_string(budget));
    }
}

TEST(EndlessWalk, IsBoundedPerLine)
{
    // b's first successor leads back to a: at breadth 0 nothing ever ends the line.
    const auto lines = test::linesOf(poemOf("EOS a\r\na b\r\nb a", {0, "99", "1", "6"}));
    ASSERT_EQ(lines.size(), 99u);
    for (const auto& line : lines) {
        // Neither a's line nor b's holds EOS, so passing the budget does not end the walk and only
        // the bound does.
        EXPECT_EQ(line.size(), static_cast<std::size_t>(kMaxPhrasesPerLine));
    }
    // A bound below a possible budget would cut lines that the budget still allows.
    EXPECT_GT(kMaxPhrasesPerLine, 32767) << "the bound must lie above every budget";
}

TEST(EndlessWalk, CompositeCircleIsBoundedToo)
{
    const auto lines = test::linesOf(poemOf("EOS a\r\na x\ta", {0, "3", "1", "6"}));
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines) {
        // The start counts one and each composite adds two, so the length is always odd and passes
        // an even bound by one.
        EXPECT_GE(line.size(), static_cast<std::size_t>(kMaxPhrasesPerLine));
        EXPECT_LE(line.size(), static_cast<std::size_t>(kMaxPhrasesPerLine) + 1);
    }
}

TEST(PoemSize, LongPhrasesThatFollowEachOtherStopAtTheBound)
{
    // Two 1 MB phrases leading to each other: the phrase bound alone would let one line reach
    // 40 GB.
    const std::string a(1 << 20, 'a');
    // It takes two different phrases, since a phrase that follows itself ends the line.
    const std::string b(1 << 20, 'b');
    const std::string file = "EOS " + a + "\r\n" + a + " " + b + "\r\n" + b + " " + a;
    try {
        poemOf(file, {0, "1", "1", "6"});
        FAIL() << "the poem grew past its bound";
    } catch (const GenerationError& error) {
        EXPECT_EQ(error.kind(), GenerationError::Kind::PoemTooLong);
        EXPECT_NE(std::string(error.what()).find("32 MB"), std::string::npos) << error.what();
    }
}

TEST(PoemSize, APoemOfExactlyTheBoundIsWhole)
{
    // Each line is the start phrase and its CRLF, so 32 lines fill the bound to the byte.
    const std::string phrase(kMaxPoemBytes / 32 - 2, 'x');
    const std::string file = "EOS " + phrase + "\r\n" + phrase + " EOS";
    // Budget 0 and the EOS in the phrase's line end each verse line right after its start phrase.
    EXPECT_EQ(poemOf(file, {0, "32", "0", "0"}).size(), kMaxPoemBytes);
    try {
        // The bound itself is still allowed; only the 33rd line goes over it, and then no
        // shortened poem is returned.
        poemOf(file, {0, "33", "0", "0"});
        FAIL() << "one line past the bound was written";
    } catch (const GenerationError& error) {
        EXPECT_EQ(error.kind(), GenerationError::Kind::PoemTooLong);
    }
}

TEST(LongSuccessorList, EveryPositionPast32767CanBeDrawn)
{
    constexpr int kSuccessors = 40000;
    constexpr int kRows = 2000;
    std::string file = "EOS a\r\na";
    for (int i = 0; i < kSuccessors; ++i) {
        // The number in the name is the zero-based position in the list, so the drawn position can
        // be read back from the poem.
        file += " s" + std::to_string(i);
    }
    // Each s has no line, so line 0 follows; it holds EOS and budget 0 ends the line there.
    const auto lines = test::linesOf(poemOf(file, {10, std::to_string(kRows), "0", "0"}, 13));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kRows));
    int beyond = 0;
    for (const auto& line : lines) {
        ASSERT_TRUE(line.starts_with("as")) << line;
        // Drops the start phrase a and the letter s, so as32768 gives 32768.
        const int position = std::stoi(line.substr(2));
        ASSERT_GE(position, 0);
        ASSERT_LT(position, kSuccessors);
        beyond += position > 32767 ? 1 : 0;
    }
    // 7232 of the 40000 positions lie beyond 32767, a share of 0.1808 or about 362 of the 2000
    // lines.
    expectShare(beyond, kRows, (kSuccessors - 32768) / double(kSuccessors), "beyond 32767");
}

// Phrases of many lengths, so that long lines hold tokens across the blocks the walk keeps.
std::vector<std::string> variedPhrases(char first, int count)
{
    std::vector<std::string> phrases;
    for (int i = 0; i < count; ++i) {
        // For i = 40 and w this gives wzzz40. The number at the end keeps the phrases distinct, so
        // a draw from the wrong position shows in the poem.
        phrases.push_back(first + std::string(static_cast<std::size_t>(i % 37), 'z') +
                          std::to_string(i));
    }
    return phrases;
}

// The start list and a successor list of many kilobytes: every draw takes the phrase at the
// position its value names, in the decoded lines and in the bytes alike.
TEST(LongLines, EachDrawTakesThePhraseItNames)
{
    const std::vector<std::string> starts = variedPhrases('w', 3000);
    const std::vector<std::string> successors = variedPhrases('x', 5000);
    // Phrases without a line go on from line 0, which ends the verse line.
    std::string startFile = "top EOS\r\nEOS";
    for (const auto& phrase : starts) {
        startFile += " " + phrase;
    }
    std::string successorFile = "top EOS\r\nEOS a\r\na";
    for (const auto& phrase : successors) {
        successorFile += " " + phrase;
    }
    constexpr int kRows = 200;
    for (const int breadth : {10, 7}) {
        // Both limits are 1, which fixes the budget, yet each line still uses up a draw for it.
        const PoemParameters parameters{breadth, std::to_string(kRows), "1", "1"};
        std::string expectedStarts;
        std::string expectedSuccessors;
        // The walk's draws, replayed to name the phrase each must take.
        SeededRandomSource startDraws(5);
        // The two files need sources of their own: a line of the start file takes three draws and
        // a line of the successor file four, so the sequences drift apart.
        SeededRandomSource successorDraws(5);
        // The start is drawn from the whole list whatever the breadth. std::min keeps the index
        // inside the list even for an r of 1.
        const auto startOf = [&](float r) {
            const double u = static_cast<double>(starts.size());
            return starts[std::min(static_cast<std::size_t>(std::floor(r * u)), starts.size() - 1)];
        };
        std::string start = startOf(startDraws.next());
        successorDraws.next(); // the start phrase: a, the only one
        for (int row = 0; row < kRows; ++row) {
            startDraws.next(); // the budget
            startDraws.next(); // line 0: EOS
            expectedStarts += start + "\r\n";
            // Drawn at the end of the round for the next line; the one drawn after the last line
            // is not used.
            start = startOf(startDraws.next());

            successorDraws.next(); // the budget
            // Breadth 10 reaches all 5000 successors, breadth 7 only about the first 3500.
            const double t = successors.size() * (breadth / 10.0);
            const auto k = static_cast<std::size_t>(std::floor(t * successorDraws.next()));
            expectedSuccessors += "a" + successors[std::min(k, successors.size() - 1)] + "\r\n";
            successorDraws.next(); // line 0: EOS
            successorDraws.next(); // the next start phrase
        }
        for (const auto& [file, expected] :
             {std::pair{startFile, expectedStarts}, std::pair{successorFile, expectedSuccessors}}) {
            EXPECT_EQ(poemOf(file, parameters, 5), expected) << "breadth " << breadth;
            // Starts again from seed 5, since the same draws must lead to the same poem when the
            // phrases are taken from the bytes.
            SeededRandomSource random(5);
            EXPECT_EQ(GeneratePoem(PhraseBytes::fromBytes(file), parameters, random), expected)
                << "breadth " << breadth << ", in the bytes";
        }
    }
}

TEST(RandomSources, DrawUniformlyFromZeroToBelowOne)
{
    SeededRandomSource seeded(42);
    ClockRandomSource clock;
    for (RandomSource* random : std::vector<RandomSource*>{&seeded, &clock}) {
        // The allowed error shrinks with the number of draws: with 200000 the mean has to lie
        // within about 0.0032 of 0.5.
        constexpr int kDraws = 200000;
        double sum = 0;
        for (int i = 0; i < kDraws; ++i) {
            const float r = random->next();
            ASSERT_GE(r, 0.0f);
            ASSERT_LT(r, 1.0f);
            sum += r;
        }
        // The mean of n uniform values has the deviation sqrt(1/12n).
        EXPECT_NEAR(sum / kDraws, 0.5, 5 * std::sqrt(1.0 / (12.0 * kDraws)));
    }
}

std::string richFile()
{
    std::string file = "EOS";
    for (int i = 0; i < 100; ++i) {
        file += " w" + std::to_string(i);
    }
    for (int i = 0; i < 100; ++i) {
        // Multiplying by 7 modulo 100 gives each phrase a different follower: w0 leads to w3, w3
        // to w24 and w24 to w71. None leads to itself, which would end the line early.
        file += "\r\nw" + std::to_string(i) + " w" + std::to_string((i * 7 + 3) % 100) + " EOS";
    }
    return file;
}

TEST(Seeding, SameSeedSamePoemAndTheClockDiffers)
{
    const std::string file = richFile();
    const PoemParameters parameters{10, "20", "1", "6"};
    EXPECT_EQ(poemOf(file, parameters, 5), poemOf(file, parameters, 5));
    // With 100 start phrases and 20 lines, two equal poems by chance are practically ruled out.
    EXPECT_NE(poemOf(file, parameters, 5), poemOf(file, parameters, 6));

    const auto table = PhraseTable::fromBytes(file);
    ClockRandomSource clock;
    // Both poems draw from the same clock source, one after the other, and still must differ.
    EXPECT_NE(GeneratePoem(table, parameters, clock), GeneratePoem(table, parameters, clock));
}

using PoemFile = test::TempDirTest;

TEST_F(PoemFile, ReadsTheFileAfreshEveryCall)
{
    const auto path = write("phrase_m", "EOS a\r\na EOS");
    SeededRandomSource random(1);
    // Only one line is possible from each file, so the poem can be compared exactly although one
    // source serves both calls.
    EXPECT_EQ(GeneratePoem(path, {2, "1", "1", "6"}, random), "a\r\n");
    write("phrase_m", "EOS \x89\xD4\r\n\x89\xD4 EOS"); // 花 in code page 932
    EXPECT_EQ(GeneratePoem(path, {2, "1", "1", "6"}, random), "花\r\n");
}

// Many poems from a file read and indexed once, as the command line's -n makes them, are the
// poems of as many reads, draw for draw.
TEST_F(PoemFile, OneReadGivesThePoemsOfManyReads)
{
    const auto path = write("phrase_m", richFile());
    const PoemParameters parameters{6, "4", "1", "6"};
    const PhraseBytes table = PhraseBytes::load(path);
    const PhraseBytesIndex index(table);
    SeededRandomSource once(9);
    SeededRandomSource each(9);
    for (int poem = 0; poem < 30; ++poem) {
        EXPECT_EQ(GeneratePoem(table, index, parameters, once),
                  GeneratePoem(path, parameters, each))
            << "poem " << poem;
    }
}

TEST_F(PoemFile, MissingFileIsATypedError)
{
    SeededRandomSource random(1);
    try {
        // Nothing was written to the directory, so the call fails on reading; the message must
        // carry the full path.
        GeneratePoem(m_dir / "phrase_m", {}, random);
        FAIL() << "no error for a missing file";
    } catch (const GenerationError& error) {
        EXPECT_EQ(error.kind(), GenerationError::Kind::FileUnreadable);
        EXPECT_NE(std::string(error.what()).find((m_dir / "phrase_m").string()), std::string::npos);
    }
}

} // namespace
} // namespace utahako
