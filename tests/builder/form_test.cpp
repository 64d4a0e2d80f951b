/*
 * Checks that poems generated to a verse form have the asked number of lines and the asked mora in
 * each, both through GeneratePoem directly and through the command run as a separate process. The
 * fixture opens a MeCab segmenter, the tests build mora counters on it, and those counters measure
 * the lines that come back. Fixed seeds make a result repeatable, so two runs can be compared as
 * whole texts. The failure tests pin the exit status, the empty output and, for status 1, parts of
 * the message.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "builder/mecab_segmenter.h"
#include "builder/mora.h"
#include "cli/run_cli.h"
#include "generator/errors.h"
#include "generator/phrase_table.h"
#include "generator/poem.h"
#include "generator/random_source.h"
#include "test_support.h"

namespace utahako::builder {
namespace {

using test::fromUtf8;
using test::linesOf;
using test::utf8;

// Kept as text because the command takes it as an argument unchanged, while PhraseBytes::load gets
// it through fromUtf8.
const std::string kBundled = std::string(UTAHAKO_SOURCE_DIR) + "/data/phrase_m";

class Form : public test::TempDirTest
{
protected:
    // Leaves m_mecab null when MeCab is not built in, and does not skip there, so that tests which
    // need no segmenter still run. Tests that use m_mecab must therefore check it first.
    void SetUp() override
    {
        TempDirTest::SetUp();
        if (!mecabBuiltIn()) {
            return;
        }
        try {
            m_mecab = createMecabSegmenter();
        } catch (const SegmenterUnavailable& error) {
            // A skip raised in SetUp keeps the test body from running, so a build with MeCab that
            // cannot open it reports a skip and not a failure.
            GTEST_SKIP() << error.what();
        }
    }

    test::ProcessOutcome run(const std::vector<std::string>& args) const
    {
        return test::runProgram(fromUtf8(UTAHAKO_CLI), args, m_dir);
    }

    std::unique_ptr<Segmenter> m_mecab;
};

// One form to try: mora holds a count for each line, so its size is also the number of lines. The
// breadth goes through std::stoi and must be numeric.
struct FormCase
{
    std::vector<std::size_t> mora;
    std::string breadth;
    std::string maxWords;
};

TEST_F(Form, EveryLineFromTheBundledFileHasItsCountAndTheSeedRepeatsThePoem)
{
    if (!m_mecab) {
        GTEST_SKIP() << "built without MeCab";
    }
    const PhraseBytes table = PhraseBytes::load(fromUtf8(kBundled));
    // A fresh counter checks: the poem's own has seen every rejected line too.
    MoraCounter check(*m_mecab);
    const std::vector<FormCase> cases = {
        {{5, 7, 5}, "2", "6"},
        {{5, 7, 5, 7, 7}, "10", "6"},
        {{7, 7}, "0", "6"},
        {{3, 12, 4}, "5", "2"},
    };
    for (const FormCase& c : cases) {
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            // Counter and form are made anew for each poem, so the repeat below starts from the
            // same state and only the seed can decide the text.
            MoraCounter counter(*m_mecab);
            MoraVerseForm form(counter, c.mora);
            const PoemParameters parameters{std::stoi(c.breadth), "9", "1", c.maxWords};
            SeededRandomSource random(seed);
            const std::string poem =
                GeneratePoem(table, parameters, random, {.start = {}, .form = &form});
            const auto lines = linesOf(poem, "\r\n");
            // Must stop the test on a mismatch, since the loop below uses the index of a line to
            // look up its count in c.mora.
            ASSERT_EQ(lines.size(), c.mora.size()) << poem;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                EXPECT_EQ(check.count(lines[i]), c.mora[i]) << lines[i];
            }
            MoraCounter again(*m_mecab);
            MoraVerseForm sameForm(again, c.mora);
            SeededRandomSource sameSeed(seed);
            EXPECT_EQ(GeneratePoem(table, parameters, sameSeed, {.start = {}, .form = &sameForm}),
                      poem);
        }
    }
}

// A file the builder made of prose: its lines run long and few of them have a form's count as
// they stand, so a form is made of lines that end where their count is met.
TEST_F(Form, FromABuiltFileFiftySeedsGiveDifferentHaikuWithoutARepeatedLine)
{
    if (!m_mecab) {
        GTEST_SKIP() << "built without MeCab";
    }
    const std::string built = utf8(m_dir / "built_m");
    const test::ProcessOutcome build =
        run({"build", std::string(UTAHAKO_SOURCE_DIR) + "/data/minato.txt", "-o", built});
    ASSERT_EQ(build.status, 0) << build.err;
    const PhraseBytes table = PhraseBytes::load(fromUtf8(built));
    // One counter and one form serve all fifty seeds, so counts kept from earlier poems are in use
    // while later ones are made.
    MoraCounter counter(*m_mecab);
    MoraVerseForm form(counter, {5, 7, 5});
    std::set<std::string> poems;
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        SeededRandomSource random(seed);
        const std::string poem = GeneratePoem(table, {}, random, {.start = {}, .form = &form});
        const auto lines = linesOf(poem, "\r\n");
        ASSERT_EQ(lines.size(), 3u) << poem;
        // A set drops duplicates, so a size of three means that no line occurs twice in the poem.
        EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), 3u) << poem;
        poems.insert(poem);
    }
    // Leaves room for a few seeds that meet on the same poem: at most five of the fifty may add
    // nothing new.
    EXPECT_GE(poems.size(), 45u);
}

TEST_F(Form, TheCommandWritesTheFormAndRepeatsItForASeed)
{
    // Run before the check for MeCab, because a build without it must refuse this same command
    // with status 1 and a message naming both MeCab and the option.
    const test::ProcessOutcome haiku = run({"-f", kBundled, "--form", "haiku", "-s", "11"});
    if (!mecabBuiltIn()) {
        EXPECT_EQ(haiku.status, 1);
        EXPECT_EQ(haiku.out, "");
        EXPECT_NE(haiku.err.find("MeCab"), std::string::npos) << haiku.err;
        EXPECT_NE(haiku.err.find("--form"), std::string::npos) << haiku.err;
        return;
    }
    if (!m_mecab) {
        GTEST_SKIP();
    }
    ASSERT_EQ(haiku.status, 0) << haiku.err;
    EXPECT_EQ(haiku.err, "");
    MoraCounter counter(*m_mecab);
    const auto lines = linesOf(haiku.out, "\n");
    ASSERT_EQ(lines.size(), 3u) << haiku.out;
    EXPECT_EQ(counter.count(lines[0]), 5u) << lines[0];
    EXPECT_EQ(counter.count(lines[1]), 7u) << lines[1];
    EXPECT_EQ(counter.count(lines[2]), 5u) << lines[2];
    // The counts written out and the Japanese name are other spellings of the same form, so with
    // the same seed the output must match to the byte.
    EXPECT_EQ(run({"-f", kBundled, "--form", "5-7-5", "-s", "11"}).out, haiku.out);
    EXPECT_EQ(run({"-f", kBundled, "--form=俳句", "-s", "11"}).out, haiku.out);

    // Several poems, each of its form, apart by an empty line; a theme starts each of them.
    const test::ProcessOutcome tanka =
        run({"-f", kBundled, "--form", "tanka", "-n", "3", "-s", "2", "--start", "海"});
    ASSERT_EQ(tanka.status, 0) << tanka.err;
    const auto tankaLines = linesOf(tanka.out, "\n");
    // Three poems of five lines plus the two empty lines between them make 17.
    ASSERT_EQ(tankaLines.size(), 3u * 5u + 2u) << tanka.out;
    const std::size_t mora[] = {5, 7, 5, 7, 7};
    // Each poem takes six places, five lines and a separator, so they start at 0, 6 and 12. The
    // separators stand at 5 and 11, and none follows the last poem.
    for (std::size_t poem = 0; poem < 3; ++poem) {
        EXPECT_NE(tankaLines[poem * 6].find("海"), std::string::npos) << tanka.out;
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(counter.count(tankaLines[poem * 6 + i]), mora[i]) << tanka.out;
        }
        if (poem < 2) {
            EXPECT_EQ(tankaLines[poem * 6 + 5], "");
        }
    }
}

TEST_F(Form, AFormTheFileCannotGiveEndsWithAMessageAndStatusOne)
{
    if (!mecabBuiltIn() || !m_mecab) {
        GTEST_SKIP() << "built without MeCab";
    }
    // Every line is 「あめ」 or 「あめがふる」: two or five mora, never seven.
    const std::string file =
        utf8(write("phrase_m", "EOS あめ あめが\r\nあめ EOS\r\nあめが ふる\r\nふる EOS"));
    const test::ProcessOutcome outcome = run({"-f", file, "--form", "5-7-5", "-s", "1"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("2 行目に 7 音の行を作れませんでした"), std::string::npos)
        << outcome.err;
    // A line MeCab cannot read is never taken, whatever its letters.
    const std::string latin = utf8(write("latin", "EOS abcde\r\nabcde EOS"));
    EXPECT_EQ(run({"-f", latin, "--form", "5", "-s", "1"}).status, 1);
    // The same file can give this form, and in one way only: あめ has two mora and あめがふる has five,
    // so the whole output is known whatever the seed draws.
    EXPECT_EQ(run({"-f", file, "--form", "2-5", "-s", "1"}).out, "あめ\nあめがふる\n");
}

TEST_F(Form, AThemeNoStartPhraseHoldsNamesThoseThatSoundLikeIt)
{
    if (!mecabBuiltIn() || !m_mecab) {
        GTEST_SKIP() << "built without MeCab";
    }
    const std::string file = utf8(write("phrase_m", "EOS もう一度 向こうに 青い海 海の 空へ\r\n"
                                                    "もう一度 EOS\r\n向こうに EOS\r\n青い海 EOS\r\n"
                                                    "海の 空へ\r\n空へ EOS"));
    const struct
    {
        std::string theme;
        std::string message;
    } cases[] = {
        // By reading: not もう一度 and 向こうに, which hold う as written.
        {"うみ", "近いもの: 「海の」、「青い海」"},
        // By the part the theme shares with them.
        {"海岸線", "近いもの: 「海の」、「青い海」"},
        {"そら", "近いもの: 「空へ」"},
    };
    for (const auto& c : cases) {
        const test::ProcessOutcome outcome = run({"-f", file, "--start", c.theme});
        EXPECT_EQ(outcome.status, 1) << c.theme;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    }
}

TEST_F(Form, UsageErrors)
{
    // Each of these must end with status 2, not the 1 of a poem that could not be made. The name
    // haiku is accepted in an earlier test, so in the fourth case it is -r beside a form that is
    // refused. The last case gives the option no value at all, unlike the empty one above.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"-f", kBundled, "--form", "sonnet"},
             {"-f", kBundled, "--form", "5-0-5"},
             {"-f", kBundled, "--form", ""},
             {"-f", kBundled, "--form", "haiku", "-r", "3"},
             {"-f", kBundled, "--form"},
         }) {
        const test::ProcessOutcome outcome = run(args);
        EXPECT_EQ(outcome.status, 2) << args.back() << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
}

} // namespace
} // namespace utahako::builder
