#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "builder/mecab_segmenter.h"
#include "builder/mora.h"

namespace utahako::builder {
namespace {

struct KanaCase
{
    std::string text;
    std::optional<std::size_t> mora;
};

TEST(KanaMora, WordsEverySpeakerCountsAlike)
{
    // A small ゃ, ゅ or ょ joins the kana before it, while っ, ん and ー count one each: きょう is きょ and
    // う, so 2, and がっこう is 4. That is why びょういん gives 4 but びよういん 5. The last case is a three-byte
    // character cut after two bytes.
    const std::vector<KanaCase> cases = {
        {"きょう", 2},
        {"がっこう", 4},
        {"コーヒー", 4},
        {"しんぶん", 4},
        {"ちょっと", 3},
        {"きって", 3},
        {"おかあさん", 5},
        {"ぎゅうにゅう", 4},
        {"びょういん", 4},
        {"びよういん", 5},
        {"シャツ", 2},
        {"パーティー", 4},
        {"ファン", 2},
        {"ウィーン", 3},
        {"くゎ", 1},
        {"トウキョウ", 4},
        {"ヴァイオリン", 5},
        {"ｺｰﾋｰ", 4},
        {"ｶﾞｯｺｳ", 4},
        {"ｷｬﾝﾌﾟ", 3},
        {"いすゞ", 3},
        {"ヽ", 1},
        {"", 0},
        // A small kana with no kana before it is still sounded.
        {"ぁ", 1},
        // Not kana: no count at all, rather than a wrong one.
        {"東京", std::nullopt},
        {"abc", std::nullopt},
        {"きょう、", std::nullopt},
        {"\xe3\x81", std::nullopt},
    };
    for (const KanaCase& c : cases) {
        EXPECT_EQ(kanaMora(c.text), c.mora) << c.text;
    }
}

// Reads each text as one word with the reading given, as a dictionary would.
class TableSegmenter : public Segmenter
{
public:
    std::vector<std::string> segment(std::string_view text) override { return {std::string(text)}; }
    std::optional<std::vector<Reading>> readings(std::string_view text) override
    {
        ++calls;
        if (text == "unparsed") {
            return std::nullopt;
        }
        std::vector<Reading> words;
        std::size_t start = 0;
        // "surface/kana" words between spaces
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find(' ', start), text.size());
            const std::string_view word = text.substr(start, end - start);
            const std::size_t slash = word.find('/');
            words.push_back(
                {std::string(word.substr(0, slash)),
                 slash == std::string_view::npos ? "" : std::string(word.substr(slash + 1))});
            start = end + 1;
        }
        return words;
    }
    int calls = 0;
};

TEST(MoraCounter, ReadingsThenKanaThenPunctuationElseNoCount)
{
    TableSegmenter segmenter;
    MoraCounter counter(segmenter);
    const std::vector<KanaCase> cases = {
        {"古池/フルイケ や/ヤ", 5},
        {"夕焼け/ユウヤケ 、/、", 4}, // the dictionary reads 、 as itself
        {"ぴよぴよぷ ー", 6},         // unknown, but in kana
        {"ｷｬﾝﾌﾟ", 3},
        {"すごい/スゴイ !? ♪ 「/「", 3}, // marks it does not know
        {"ABC", std::nullopt},           // unknown and not kana
        {"𠮷 野/ノ", std::nullopt},
        {"unparsed", std::nullopt},
    };
    for (const KanaCase& c : cases) {
        EXPECT_EQ(counter.count(c.text), c.mora) << c.text;
    }
    // A line drawn again is not read again.
    const int calls = segmenter.calls;
    EXPECT_EQ(counter.count("古池/フルイケ や/ヤ"), 5u);
    // A text without a count must be remembered as well, not only one with a number.
    EXPECT_EQ(counter.count("ABC"), std::nullopt);
    EXPECT_EQ(segmenter.calls, calls);
}

TEST(MoraCounter, KeepsItsCountsWithinItsBytesAndNeverReadsALineLongerThanAVerse)
{
    TableSegmenter segmenter;
    MoraCounter counter(segmenter);
    // 400 characters may still be a line of verse; one more is not, and is not read.
    std::string longest;
    for (std::size_t i = 0; i < MoraCounter::kMaxVerseCharacters; ++i) {
        longest += "あ";
    }
    EXPECT_EQ(counter.count(longest), MoraCounter::kMaxVerseCharacters);
    const int calls = segmenter.calls;
    EXPECT_EQ(counter.count(longest + "あ"), std::nullopt);
    EXPECT_EQ(counter.count(std::string(100000, 'a')), std::nullopt);
    EXPECT_EQ(segmenter.calls, calls);
    // Lines of a kilobyte each, far more than the cache holds: it stays within its bound.
    for (int i = 0; i < 20000; ++i) {
        counter.count(std::to_string(i) + std::string(300, '!'));
        ASSERT_LE(counter.knownBytes(), MoraCounter::kMaxKnownBytes);
    }
    EXPECT_GT(counter.knownBytes(), MoraCounter::kMaxKnownBytes / 2);
}

TEST(MoraVerseForm, ShortOverAndFitsAndMarksAddedToAShortLineAreNotRead)
{
    TableSegmenter segmenter;
    MoraCounter counter(segmenter);
    MoraVerseForm form(counter, {3, 2});
    EXPECT_EQ(form.fit(0, "あ"), VerseFit::Short);
    const int calls = segmenter.calls;
    std::string line = "あ";
    for (int i = 0; i < 399; ++i) {
        line += "！";
        ASSERT_EQ(form.fit(0, line), VerseFit::Short) << i;
    }
    EXPECT_EQ(segmenter.calls, calls);
    // One mark beyond the longest verse line.
    EXPECT_EQ(form.fit(0, line + "？"), VerseFit::Over);
    EXPECT_EQ(form.fit(0, "あいう"), VerseFit::Fits);
    EXPECT_EQ(form.fit(0, "あいうえ"), VerseFit::Over);
    EXPECT_EQ(form.fit(1, "ABC"), VerseFit::Over); // no reading: no longer line has one either
    EXPECT_EQ(form.fit(2, "あ"), VerseFit::Over);  // no such line in the form
}

TEST(MoraCounter, WithMecab)
{
    if (!mecabBuiltIn()) {
        GTEST_SKIP() << "built without MeCab";
    }
    std::unique_ptr<Segmenter> mecab;
    try {
        mecab = createMecabSegmenter();
    } catch (const SegmenterUnavailable& error) {
        GTEST_SKIP() << error.what();
    }
    MoraCounter counter(*mecab);
    const std::vector<KanaCase> cases = {
        {"東京", 4},   {"学校", 4},     {"今日", 2},     {"新聞", 4},           {"写真", 3},
        {"切手", 3},   {"牛乳", 4},     {"病院", 4},     {"美容院", 5},         {"電話", 3},
        {"きょう", 2}, {"がっこう", 4}, {"コーヒー", 4}, {"古池や", 5},         {"蛙飛び込む", 7},
        {"水の音", 5}, {"夕焼け、", 4}, {"「雨」", 2},   {"ABC", std::nullopt},
    };
    for (const KanaCase& c : cases) {
        EXPECT_EQ(counter.count(c.text), c.mora) << c.text;
    }
    // Where a verse line may stop: not on a word that waits for what comes after it.
    const struct
    {
        std::string line;
        bool mayEnd;
    } ends[] = {
        {"古池や", true},      {"空が広がる", true}, {"夕焼けの空", true},  {"雨が降って", true},
        {"夕焼けの", false},   {"雨が", false},      {"海を", false},       {"静かな", false},
        {"雨が降れば", false}, {"夜、", false},      {"およびその", false}, {"しかし", false},
    };
    for (const auto& e : ends) {
        EXPECT_EQ(counter.mayEnd(e.line), e.mayEnd) << e.line;
    }
}

} // namespace
} // namespace utahako::builder
