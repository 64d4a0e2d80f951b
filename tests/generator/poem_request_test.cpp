#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "generator/errors.h"
#include "generator/phrase_table.h"
#include "generator/poem.h"
#include "generator/poem_request.h"
#include "generator/random_source.h"
#include "test_support.h"

namespace utahako {
namespace {

using test::linesOf;

std::string poemOf(std::string_view file, const PoemParameters& parameters,
                   const PoemRequest& request, std::uint64_t seed = 1)
{
    const auto table = PhraseTable::fromBytes(file);
    SeededRandomSource random(seed);
    return GeneratePoem(table, parameters, random, request);
}

void expectShare(int count, int n, double p, const std::string& what)
{
    const double sd = std::sqrt(n * p * (1 - p));
    EXPECT_NEAR(count, n * p, 5 * sd) << what;
}

struct StartCase
{
    std::vector<std::string> phrases;
    std::string text;
    std::vector<std::size_t> found;
};

TEST(StartPhrasesFor, ThePhraseItselfElseAllThatHoldIt)
{
    const std::vector<StartCase> cases = {
        // The phrase itself wins over longer ones that hold it.
        {{"夕焼けの", "夕焼け", "朝焼け"}, "夕焼け", {1}},
        {{"夕焼けの", "空の", "夕焼けが"}, "夕焼け", {0, 2}},
        {{"夕焼けの", "空の", "朝焼けが"}, "焼け", {0, 2}},
        {{"夕焼けの", "空の"}, "海", {}},
        {{"夕焼けの", ""}, "", {}},
        // A repeated phrase is one place each: every one of them may come up.
        {{"空の", "海へ", "空の"}, "空", {0, 2}},
    };
    for (const StartCase& c : cases) {
        EXPECT_EQ(startPhrasesFor(c.phrases, c.text), c.found) << c.text;
    }
}

struct NearCase
{
    std::vector<std::string> phrases;
    std::string text;
    std::vector<std::string> nearest;
};

TEST(NearestStartPhrases, CloseOnesFirstAndNoneThatShareTooLittle)
{
    const std::vector<NearCase> cases = {
        // One character off: the phrases that would hold the text with it changed.
        {{"夕焼けの", "空の", "夕暮れに", "夕焼けが"}, "夕焼き", {"夕焼けの", "夕焼けが"}},
        // The shorter of two equally near phrases first.
        {{"しずかな海の", "海へ"}, "海に", {"海へ", "しずかな海の"}},
        // One character alone is either held or not near at all.
        {{"夕焼けの", "空の"}, "海", {}},
        // More than half the text would have to change.
        {{"夕焼けの", "空の"}, "海辺に立つ", {}},
        // Each phrase named once, at most five.
        {{"a1", "a2", "a2", "a3", "a4", "a5", "a6"}, "ab", {"a1", "a2", "a3", "a4", "a5"}},
    };
    for (const NearCase& c : cases) {
        EXPECT_EQ(nearestStartPhrases(c.phrases, c.text), c.nearest) << c.text;
    }
}

TEST(NearestStartPhrases, BySoundAndByTheLongestPartTheyShare)
{
    // A dictionary of a few words; anything else it cannot read.
    const ReadingOf reading = [](std::string_view text) -> std::optional<std::string> {
        static const std::map<std::string, std::string, std::less<>> kana = {
            {"うみ", "ウミ"},           {"海", "ウミ"},
            {"海へ", "ウミヘ"},         {"青い海", "アオイウミ"},
            {"もう一度", "モウイチド"}, {"向こうに", "ムコウニ"},
        };
        const auto found = kana.find(text);
        return found == kana.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    const std::vector<std::string> starts = {"もう一度", "向こうに", "青い海", "海へ", "海"};
    const std::vector<NearCase> cases = {
        // The same sound first, then the readings that hold it, shorter first; no phrase that
        // only shares a kana as written.
        {starts, "うみ", {"海", "海へ", "青い海"}},
        // The part of the word that start phrases hold.
        {starts, "海岸線", {"海", "海へ", "青い海"}},
        {{"岸辺の", "線路", "海へ"}, "海岸線", {"海へ", "岸辺の", "線路"}},
        // The longest part wins; one hiragana, or a third of a long word, says too little.
        {{"海へ", "海岸の"}, "海岸線", {"海岸の"}},
        {{"がの", "海へ"}, "ものがたり", {}},
        {{"始発の", "ソフトの"}, "ソフトウェア開発", {"ソフトの"}},
    };
    for (const NearCase& c : cases) {
        EXPECT_EQ(nearestStartPhrases(c.phrases, c.text, 5, reading), c.nearest) << c.text;
    }
    // Without a dictionary, hiragana and katakana still sound alike.
    EXPECT_EQ(nearestStartPhrases({"ウミネコ", "もう一度"}, "うみ"),
              std::vector<std::string>{"ウミネコ"});
}

constexpr std::string_view kThemes = "EOS 夕焼けの 夕焼けが 空の 海へ 風\tの\r\n"
                                     "夕焼けの 空の EOS\r\n"
                                     "夕焼けが 海へ EOS\r\n"
                                     "空の 海へ EOS\r\n"
                                     "海へ EOS\r\n"
                                     "の 空の EOS";

TEST(ThemeWord, TheFirstLineBeginsWithItAndTheOthersAreDrawnAsEver)
{
    constexpr int kPoems = 4000;
    std::map<std::string, int> firsts;
    std::map<std::string, int> laterStarts;
    for (int seed = 0; seed < kPoems; ++seed) {
        const auto lines = linesOf(poemOf(kThemes, {10, "3", "1", "2"}, {.start = "夕焼け"}, seed));
        ASSERT_EQ(lines.size(), 3u);
        ++firsts[lines[0].substr(0, std::string_view("夕焼けの").size())];
        for (std::size_t i = 1; i < lines.size(); ++i) {
            ++laterStarts[lines[i].substr(0, std::string_view("夕").size())];
        }
    }
    // Both start phrases that hold the word, evenly; nothing else.
    ASSERT_EQ(firsts.size(), 2u);
    expectShare(firsts["夕焼けの"], kPoems, 0.5, "夕焼けの");
    expectShare(firsts["夕焼けが"], kPoems, 0.5, "夕焼けが");
    // The later lines start from the whole list, five phrases, as without a theme.
    const int later = 2 * kPoems;
    expectShare(laterStarts["夕"], later, 0.4, "夕");
    expectShare(laterStarts["空"], later, 0.2, "空");
    expectShare(laterStarts["海"], later, 0.2, "海");
    expectShare(laterStarts["風"], later, 0.2, "風");
}

TEST(ThemeWord, ThePhraseItselfAndACompositeByWhatItWrites)
{
    for (int seed = 0; seed < 200; ++seed) {
        EXPECT_TRUE(
            linesOf(poemOf(kThemes, {10, "2", "1", "2"}, {.start = "空の"}, seed))[0].starts_with(
                "空の"));
        EXPECT_TRUE(
            linesOf(poemOf(kThemes, {10, "2", "1", "2"}, {.start = "風の"}, seed))[0].starts_with(
                "風の"));
    }
}

TEST(ThemeWord, SameSeedSamePoemAndBytesAsText)
{
    // あい いう in code page 932: the table cut in bytes compares the decoded text.
    const std::string cp932 = "EOS \x82\xa0\x82\xa2 \x82\xa2\x82\xa4\r\n"
                              "\x82\xa0\x82\xa2 EOS\r\n\x82\xa2\x82\xa4 EOS";
    const PoemRequest request{.start = "い"};
    const PoemParameters parameters{10, "4", "1", "2"};
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        SeededRandomSource a(seed);
        SeededRandomSource b(seed);
        SeededRandomSource c(seed);
        const std::string whole =
            GeneratePoem(PhraseTable::fromBytes(cp932), parameters, a, request);
        EXPECT_EQ(GeneratePoem(PhraseBytes::fromBytes(cp932), parameters, b, request), whole);
        EXPECT_EQ(GeneratePoem(PhraseTable::fromBytes(cp932), parameters, c, request), whole);
    }
}

// The start phrases that first lines begin with over many seeds, in a file's bytes.
std::set<std::string> firstStarts(const std::string& bytes, const std::string& theme)
{
    std::set<std::string> starts;
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        SeededRandomSource random(seed);
        SeededRandomSource again(seed);
        const std::string poem = GeneratePoem(PhraseBytes::fromBytes(bytes), {10, "1", "1", "1"},
                                              random, {.start = theme});
        EXPECT_EQ(GeneratePoem(PhraseTable::fromBytes(bytes), {10, "1", "1", "1"}, again,
                               {.start = theme}),
                  poem);
        starts.insert(poem.substr(0, poem.find("\r\n")));
    }
    return starts;
}

TEST(ThemeWord, FoundInTheBytesOnlyWhereACharacterOfThePhraseBegins)
{
    // In code page 932: 潟A holds the bytes of ア (83 41) across two characters; ∵ is written in
    // a later form (FA 5B) of its three; 風\tの is a composite phrase.
    const std::string file = "EOS \x8A\x83"
                             "A \x83\x41\x82\xCC \xFA\x5B \x95\x97\t\x82\xCC A\r\n"
                             "\x8A\x83"
                             "A EOS\r\n\x83\x41\x82\xCC EOS\r\n\xFA\x5B EOS\r\n"
                             "\x82\xCC EOS\r\nA EOS";
    const struct
    {
        std::string theme;
        std::set<std::string> starts;
    } cases[] = {
        {"ア", {"アの"}},
        {"A", {"A"}}, // the phrase itself, not 潟A that holds it
        {"∵", {"∵"}},
        {"風の", {"風の"}}, // the composite's text, whole
        {"の", {"アの", "風の"}},
        {"潟", {"潟A"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(firstStarts(file, c.theme), c.starts) << c.theme;
    }
    // The start line's key is no phrase.
    EXPECT_THROW(poemOf(file, {10, "1", "1", "1"}, {.start = "EOS"}), GenerationError);
}

TEST(ThemeWord, NoStartPhraseHoldingItNamesTheNearestOrNone)
{
    const struct
    {
        std::string text;
        std::string message;
    } cases[] = {
        {"夕焼き", "近いもの: 「夕焼けの」、「夕焼けが」"},
        {"月", "近いものもありません"},
    };
    for (const auto& c : cases) {
        try {
            poemOf(kThemes, {2, "3", "1", "6"}, {.start = c.text});
            ADD_FAILURE() << c.text << " gave a poem";
        } catch (const GenerationError& error) {
            EXPECT_EQ(error.kind(), GenerationError::Kind::NoMatchingStart);
            const std::string what = error.what();
            EXPECT_NE(what.find("「" + c.text + "」"), std::string::npos) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

// Takes lines of a given length in bytes, and counts what it was asked.
class LengthForm : public VerseForm
{
public:
    explicit LengthForm(std::vector<std::size_t> lengths)
        : m_lengths(std::move(lengths))
    {
    }
    VerseFit fit(std::size_t verse, std::string_view text) override
    {
        ++asked;
        const std::size_t length = m_lengths.at(verse);
        return text.size() < length ? VerseFit::Short
                                    : (text.size() == length ? VerseFit::Fits : VerseFit::Over);
    }
    std::size_t lineCount() const override { return m_lengths.size(); }
    Message requirement(std::size_t verse) const override
    {
        return {MessageId::Verbatim, {std::to_string(m_lengths.at(verse)) + " バイト"}};
    }
    int asked = 0;

private:
    std::vector<std::size_t> m_lengths;
};

// Lines of one to five letters, any of them from any start.
constexpr std::string_view kLetters = "EOS a b c\r\na b c EOS\r\nb c a EOS\r\nc a b EOS";

TEST(VerseForms, EveryLineFitsItsPlaceAndTheRowCountIsNotRead)
{
    for (std::uint64_t seed = 0; seed < 100; ++seed) {
        LengthForm form({1, 3, 2, 3});
        const PoemRequest request{.start = {}, .form = &form};
        const std::string poem = poemOf(kLetters, {10, "no rows", "1", "4"}, request, seed);
        const auto lines = linesOf(poem);
        ASSERT_EQ(lines.size(), 4u) << poem;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].size(), (std::vector<std::size_t>{1, 3, 2, 3}[i])) << poem;
        }
        LengthForm again({1, 3, 2, 3});
        EXPECT_EQ(poemOf(kLetters, {10, "no rows", "1", "4"}, {.start = {}, .form = &again}, seed),
                  poem);
    }
}

TEST(VerseForms, ThemeAndFormTogether)
{
    for (std::uint64_t seed = 0; seed < 100; ++seed) {
        LengthForm form({3, 1});
        const std::string poem =
            poemOf(kLetters, {10, "9", "1", "4"}, {.start = "b", .form = &form}, seed);
        const auto lines = linesOf(poem);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_TRUE(lines[0].starts_with("b")) << poem;
        EXPECT_EQ(lines[0].size(), 3u);
        EXPECT_EQ(lines[1].size(), 1u);
    }
}

TEST(VerseForms, AFormTheFileCannotGiveStopsAfterTheBoundWithAMessage)
{
    LengthForm form({2, 7});
    try {
        poemOf(kLetters, {10, "9", "1", "4"}, {.start = {}, .form = &form, .maxDraws = 300});
        ADD_FAILURE() << "a line of 7 letters from a file that has none";
    } catch (const GenerationError& error) {
        EXPECT_EQ(error.kind(), GenerationError::Kind::FormUnreachable);
        const std::string what = error.what();
        EXPECT_NE(what.find("2 行目に 7 バイトの行"), std::string::npos) << what;
        EXPECT_NE(what.find("300 回"), std::string::npos) << what;
    }
    // The first line's draws until one fitted, then exactly the bound for the second, each
    // asked after every phrase up to the four of a line.
    EXPECT_GT(form.asked, 300);
    EXPECT_LT(form.asked, (300 + 100) * 4);
}

// A chain with no end but the start line's: the walk alone would run to its phrase bound.
constexpr std::string_view kEndless = "EOS a\r\na b\r\nb c\r\nc a";

TEST(VerseForms, ALineEndsWhereItFitsAndNoLineComesTwice)
{
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        LengthForm form({2, 3, 4});
        const std::string poem =
            poemOf(kEndless, {10, "9", "1", "6"}, {.start = {}, .form = &form}, seed);
        EXPECT_EQ(poem, "ab\r\nabc\r\nabca\r\n");
        // Each line is given up once it is too long: a few questions a draw, not thousands.
        EXPECT_LT(form.asked, 20);
    }
    // The only line of two letters cannot stand twice in one poem.
    LengthForm twice({2, 2});
    try {
        poemOf(kEndless, {10, "9", "1", "6"}, {.start = {}, .form = &twice, .maxDraws = 50});
        ADD_FAILURE() << "the same line twice";
    } catch (const GenerationError& error) {
        EXPECT_EQ(error.kind(), GenerationError::Kind::FormUnreachable);
        EXPECT_NE(std::string(error.what()).find("2 行目"), std::string::npos) << error.what();
    }
    // Min and Max bound where a line may end: abc has three phrases.
    LengthForm phrases({3});
    EXPECT_THROW(
        poemOf(kEndless, {10, "9", "1", "2"}, {.start = {}, .form = &phrases, .maxDraws = 50}),
        GenerationError);
}

} // namespace
} // namespace utahako
