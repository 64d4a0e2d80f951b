/*
 * Checks how morphemes are grouped into phrases and which flags and content words those phrases
 * carry. The tests that run without MeCab write their morphemes by hand through words(), so that
 * no dictionary can change the input, and hand them to groupIntoPhrases for the bare texts or to
 * groupIntoTaggedPhrases for the full phrases. Two parameterised suites share one case type; the
 * later tests look at one or two flags at a time. The tests that go through the real segmenter are
 * compiled only with UTAHAKO_WITH_MECAB, and their results depend on the installed dictionary.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "builder/bunsetsu.h"
#include "builder/mecab_segmenter.h"

namespace utahako::builder {
namespace {

using Texts = std::vector<std::string>;

// Words written as "surface/feature", the feature as MeCab gives it with the IPA dictionary
// (only the fields the grouping reads). A leading "_" marks white space before the word.
std::vector<Morpheme> words(const std::vector<std::string_view>& items)
{
    std::vector<Morpheme> morphemes;
    for (std::string_view item : items) {
        // Made anew for each word: the loop only ever sets spaceBefore to true, so a reused
        // Morpheme would carry the mark on to the words after it.
        Morpheme morpheme;
        // The mark goes before the slash is looked for, so that the position fits the shortened
        // view: "_def/名詞" becomes the surface "def" with spaceBefore set. A surface that itself
        // begins with "_" therefore needs a second one in front.
        if (item.starts_with('_')) {
            morpheme.spaceBefore = true;
            item.remove_prefix(1);
        }
        // The first slash parts the two, so a surface cannot contain one. An item needs its slash:
        // without it find gives npos, npos + 1 wraps to 0, and the whole item would become both
        // surface and feature.
        const std::size_t slash = item.find('/');
        morpheme.surface = item.substr(0, slash);
        // Fields count by position. The base form is the seventh, after the conjugation type and
        // form, as in 動詞,自立,*,*,五段,連用タ接続,読む; a row may stop early, but must keep the "*" of the
        // fields it passes over.
        morpheme.feature = item.substr(slash + 1);
        morphemes.push_back(morpheme);
    }
    return morphemes;
}

// One row of either parameterised suite. GoogleTest keeps the rows until the tests run, so the
// views in it must point to string literals or other text that lives as long.
struct GroupCase
{
    // Becomes the last part of the test's name, so it must be unique within its suite and made of
    // ASCII letters and digits.
    const char* name;
    std::vector<std::string_view> words;
    // Plain phrase texts for GroupIntoPhrases, but the notation of described() for TaggedPhrases;
    // a row moved from one suite to the other needs this rewritten.
    Texts phrases;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GroupCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const GroupCase& groupCase, std::ostream* out)
{
    *out << groupCase.name;
}

class GroupIntoPhrases : public testing::TestWithParam<GroupCase>
{
};

TEST_P(GroupIntoPhrases, FormsPhrasesThatReadAsOneUnit)
{
    // The whole lists are compared, so a phrase too many, a wrong cut and a word that should have
    // been left out all fail alike.
    EXPECT_EQ(groupIntoPhrases(words(GetParam().words)), GetParam().phrases);
}

// Left-out words show only by their absence: 「, 町, 」 gives 町. Neighbouring rows often differ in
// one condition. 18 , 000 個 の without spaces gives 18,000個の, but 3 _, 4 gives "3," and "4", since
// the space before the comma marks a list and not a thousands separator. Likewise 勉強 takes し as a
// サ変接続 noun, while 雨, a general noun, leaves する a phrase of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupIntoPhrases,
    testing::Values(
        GroupCase{"ParticlesAndAuxiliariesFollowTheirWord",
                  {"雨/名詞,一般", "が/助詞,格助詞", "降っ/動詞,自立,*,*,五段,連用タ接続,降る",
                   "た/助動詞", "の/助詞,終助詞", "か/助詞,副助詞／並立助詞／終助詞"},
                  {"雨が", "降ったのか"}},
        GroupCase{"DependentVerbsAndSuffixesFollowTheirWord",
                  {"見/動詞,自立,*,*,一段,連用形,見る", "て/助詞,接続助詞",
                   "いる/動詞,非自立,*,*,一段,基本形,いる", "読み/動詞,自立,*,*,五段,連用形,読む",
                   "やすい/形容詞,非自立", "書か/動詞,自立,*,*,五段,未然形,書く", "れる/動詞,接尾",
                   "私/名詞,代名詞,一般", "たち/名詞,接尾,一般",
                   "降り/動詞,自立,*,*,一段,連用形,降りる", "そう/名詞,接尾,助動詞語幹",
                   "だ/助動詞"},
                  {"見ている", "読みやすい", "書かれる", "私たち", "降りそうだ"}},
        GroupCase{"NounsFormACompound",
                  {"三/名詞,数", "千/名詞,数", "人/名詞,接尾,助数詞", "が/助詞,格助詞",
                   "東京/名詞,固有名詞,地域", "タワー/名詞,一般", "を/助詞,格助詞",
                   "見る/動詞,自立,*,*,一段,基本形,見る"},
                  {"三千人が", "東京タワーを", "見る"}},
        GroupCase{"AdverbialNounSpaceAndBracketKeepNounsApart",
                  {"今日/名詞,副詞可能", "雨/名詞,一般", "ABC/名詞,一般", "_def/名詞,固有名詞",
                   "「/記号,括弧開", "町/名詞,一般", "」/記号,括弧閉", "空/名詞,一般"},
                  {"今日", "雨ABC", "def", "町", "空"}},
        GroupCase{
            "NumbersKeepTheirCountersAndTheirParts",
            {"1998/名詞,数",        "年/名詞,接尾,助数詞", "7/名詞,数",        "月/名詞,一般",
             "に/助詞,格助詞",      "18/名詞,数",          ",/名詞,サ変接続",  "000/名詞,数",
             "個/名詞,接尾,助数詞", "の/助詞,連体化",      "3/名詞,数",        "./名詞,サ変接続",
             "0/名詞,数",           "は/助詞,係助詞",      "2/名詞,数",        "種類/名詞,一般",
             "、/記号,読点",        "3/名詞,数",           "_,/名詞,サ変接続", "4/名詞,数"},
            {"1998年7月に", "18,000個の", "3.0は", "2種類、", "3,", "4"}},
        GroupCase{"SuruJoinsTheNounItTurnsIntoAVerb",
                  {"勉強/名詞,サ変接続", "し/動詞,自立,*,*,サ変・スル,連用形,する",
                   "て/助詞,接続助詞", "散歩/名詞,サ変接続",
                   "できる/動詞,自立,*,*,一段,基本形,できる", "雨/名詞,一般",
                   "する/動詞,自立,*,*,サ変・スル,基本形,する"},
                  {"勉強して", "散歩できる", "雨", "する"}},
        GroupCase{"NominalisingNoJoinsButKotoStartsAPhrase",
                  {"走る/動詞,自立,*,*,五段,基本形,走る", "の/名詞,非自立,一般", "が/助詞,格助詞",
                   "好き/名詞,形容動詞語幹", "だ/助動詞", "飲む/動詞,自立,*,*,五段,基本形,飲む",
                   "こと/名詞,非自立,一般", "が/助詞,格助詞"},
                  {"走るのが", "好きだ", "飲む", "ことが"}},
        GroupCase{"PrefixJoinsTheWordAfterIt",
                  {"第/接頭詞,数接続", "三/名詞,数", "回/名詞,接尾,助数詞", "お/接頭詞,名詞接続",
                   "茶/名詞,一般", "を/助詞,格助詞"},
                  {"第三回", "お茶を"}},
        GroupCase{"CommaAndSymbolsFollowLeadingSymbolsPrecede",
                  {"…/記号,一般", "雨/名詞,一般", "雲/名詞,一般", "が/助詞,格助詞", "、/記号,読点",
                   "来る/動詞,自立,*,*,カ変,基本形,来る", "！/記号,一般", "！/記号,一般"},
                  {"…雨雲が、", "来る！！"}},
        GroupCase{"UnknownWordsWithShortFeaturesStandAlone",
                  {"😀/記号,一般,*,*,*,*,*", "ほげ/名詞,一般,*,*,*,*,*", "を/助詞,格助詞",
                   "えっと/フィラー", "あ/感動詞"},
                  {"😀ほげを", "えっと", "あ"}},
        GroupCase{"StrayAsciiMarksAreNoWords",
                  {"./名詞,サ変接続,*,*,*,*,*", "および/接続詞",
                   "書い/動詞,自立,*,*,五段・カ行イ音便,連用タ接続,書く", "て/助詞,接続助詞",
                   "、/記号,読点", ")、/名詞,サ変接続,*,*,*,*,*", "3/名詞,数",
                   "./名詞,サ変接続,*,*,*,*,*", "0/名詞,数"},
                  {"および", "書いて、", "3.0"}},
        GroupCase{"StopsOfANumberStayWithIt",
                  {"A/記号,アルファベット", "./名詞,サ変接続,*,*,*,*,*", "2/名詞,数",
                   "./名詞,サ変接続,*,*,*,*,*", "なぜ/副詞,助詞類接続"},
                  {"A", ".2.", "なぜ"}},
        GroupCase{"AKatakanaNCutOffItsWordJoinsItAgain",
                  {"用/名詞,接尾,一般", "の/助詞,連体化", "アイコ/名詞,固有名詞,一般",
                   "ン/名詞,非自立,一般", "を/助詞,格助詞", "クリック/名詞,一般"},
                  {"用の", "アイコンを", "クリック"}},
        GroupCase{"ADecimalNumberKeepsTheCompoundAfterItWhole",
                  {"3/名詞,数", "./名詞,サ変接続,*,*,*,*,*", "4/名詞,数", "デスク/名詞,一般",
                   "トップ/名詞,一般", "環境/名詞,一般", "を/助詞,格助詞"},
                  {"3.4デスクトップ環境を"}},
        GroupCase{"OnlyLeftOutWordsGiveNoPhrase", {"「/記号,括弧開", "　/記号,空白"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A phrase as "text", with "+" after it when a verse line may not stop there, "^" before it when
// it begins with a word that leans on one before it, and "=" and its content words.
std::string described(const Phrase& phrase)
{
    // 東京タワーを that waits and holds two content words becomes "東京タワーを+=東京,タワー".
    std::string text = (phrase.headless ? "^" : "") + phrase.text + (phrase.waits ? "+" : "");
    for (std::size_t i = 0; i < phrase.words.size(); ++i) {
        // A phrase without content words gets no "=" at all, so the expected "私が+" also states
        // that the pronoun is not counted as one.
        text += (i == 0 ? "=" : ",") + phrase.words[i];
    }
    return text;
}

// A fixture of its own, although the parameter type is the same, because the rows are instantiated
// per fixture and these expect tagged phrases.
class TaggedPhrases : public testing::TestWithParam<GroupCase>
{
};

TEST_P(TaggedPhrases, TellWhereALineMayStopAndStartAndWhichWordsTheyHold)
{
    Texts phrases;
    for (const Phrase& phrase : groupIntoTaggedPhrases(words(GetParam().words))) {
        phrases.push_back(described(phrase));
    }
    EXPECT_EQ(phrases, GetParam().phrases);
}

// What closes the phrase decides about the "+", not that a comma occurs in it: 雨， waits, but 風、！
// does not. Among the words after a verb, から, けど and ば make it wait and て or で does not. Content
// words are given in their base form, so 読んで lists 読む; the する in 指定すると adds nothing to 指定.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaggedPhrases,
    testing::Values(
        GroupCase{"ACommaLeavesTheLineOpen",
                  {"指定/名詞,サ変接続", "する/動詞,自立,*,*,サ変・スル,基本形,する",
                   "と/助詞,接続助詞", "、/記号,読点", "雨/名詞,一般", "，/記号,読点",
                   "雪/名詞,一般", ",/名詞,サ変接続", "風/名詞,一般", "、/記号,読点",
                   "！/記号,一般"},
                  {"指定すると、+=指定", "雨，+=雨", "雪,+=雪", "風、！=風"}},
        GroupCase{"ConnectivesAndConditionalsHangButTheTeFormCloses",
                  {"降る/動詞,自立,*,*,五段,基本形,降る", "から/助詞,接続助詞",
                   "読ん/動詞,自立,*,*,五段,連用タ接続,読む", "で/助詞,接続助詞",
                   "寒い/形容詞,自立,*,*,形容詞,基本形,寒い", "けど/助詞,接続助詞",
                   "見/動詞,自立,*,*,一段,連用形,見る", "て/助詞,接続助詞",
                   "行け/動詞,自立,*,*,五段,仮定形,行く", "ば/助詞,接続助詞", "雨/名詞,一般",
                   "なら/助動詞,*,*,*,特殊・ダ,仮定形,だ", "眠る/動詞,自立,*,*,五段,基本形,眠る"},
                  {"降るから+=降る", "読んで=読む", "寒いけど+=寒い", "見て=見る", "行けば+=行く",
                   "雨なら+=雨", "眠る=眠る"}},
        GroupCase{"APhraseThatBeginsWithAParticleHasNoHead",
                  {"を/助詞,格助詞", "実行/名詞,サ変接続",
                   "し/動詞,自立,*,*,サ変・スル,連用形,する", "ます/助動詞"},
                  {"^を+", "実行します=実行"}},
        GroupCase{
            "NorOneThatBeginsWithAnAuxiliary", {"です/助動詞", "雨/名詞,一般"}, {"^です", "雨=雨"}},
        GroupCase{"LeadingSymbolsGiveNoHead",
                  {"…/記号,一般", "が/助詞,格助詞", "雨/名詞,一般", "を/助詞,格助詞"},
                  {"^…が+", "雨を+=雨"}},
        GroupCase{"ContentWordsByTheirBaseFormNotLightVerbsOrMarks",
                  {"東京/名詞,固有名詞,地域", "タワー/名詞,一般", "を/助詞,格助詞",
                   "見上げ/動詞,自立,*,*,一段,連用形,見上げる", "た/助動詞", "私/名詞,代名詞,一般",
                   "が/助詞,格助詞", "あり/動詞,自立,*,*,五段,連用形,ある", "ます/助動詞",
                   "静か/名詞,形容動詞語幹", "な/助動詞,*,*,*,特殊・ダ,体言接続,だ",
                   "?/名詞,サ変接続"},
                  {"東京タワーを+=東京,タワー", "見上げた=見上げる", "私が+", "あります",
                   "静かな+=静か", "?"}}),
    [](const auto& info) { return std::string(info.param.name); });

#ifdef UTAHAKO_WITH_MECAB

// The installed dictionary, through the real segmenter.
TEST(MecabSegmenter, CutsJapaneseSentencesIntoPhrases)
{
    const auto segmenter = createMecabSegmenter();
    EXPECT_EQ(segmenter->segment("古い傘を持って、私は小さな町を歩いた"),
              (Texts{"古い", "傘を", "持って、", "私は", "小さな", "町を", "歩いた"}));
    EXPECT_EQ(segmenter->segment("君はまだ夢を見ているのか？"),
              (Texts{"君は", "まだ", "夢を", "見ているのか？"}));
    EXPECT_EQ(segmenter->segment("東京大学で勉強している"), (Texts{"東京大学で", "勉強している"}));
    // The brackets vanish from the texts, yet the closing one does not keep と from joining 日.
    EXPECT_EQ(segmenter->segment("「雨の日」と言った"), (Texts{"雨の", "日と", "言った"}));
    // Empty text gives no phrases, not one empty phrase.
    EXPECT_EQ(segmenter->segment(""), Texts{});
}

// What the chains learn of each phrase's end: the function word that closes it (or the part of
// speech), and whether a verse line may stop there.
TEST(MecabSegmenter, TellsHowEachPhraseEnds)
{
    const auto segmenter = createMecabSegmenter();
    const std::vector<Phrase> phrases =
        segmenter->segmentPhrases("この静かな町で、雨が猫の上を降り続けて、私は眠る");
    Texts texts;
    std::vector<bool> waits;
    for (const Phrase& phrase : phrases) {
        texts.push_back(phrase.text);
        waits.push_back(phrase.waits);
        // The tail is what lets phrases that end alike share successors in the chains; a phrase
        // with an empty one would keep to its own.
        EXPECT_FALSE(phrase.tail.empty()) << phrase.text;
    }
    EXPECT_EQ(texts, (Texts{"この", "静かな", "町で、", "雨が", "猫の", "上を", "降り続けて、",
                            "私は", "眠る"}));
    // 降り続けて ends a line well, but not with a 、 after it.
    EXPECT_EQ(waits, (std::vector<bool>{true, true, true, true, true, true, true, true, false}));
    EXPECT_FALSE(segmenter->segmentPhrases("降り続けて")[0].waits);
    // 雨が and 私は end on different particles; 町で、 ends as 町で does.
    EXPECT_NE(phrases[3].tail, phrases[7].tail);
    // The comma changes waits but must not change the tail, or 町で and 町で、 would count as different
    // endings.
    EXPECT_EQ(phrases[2].tail, segmenter->segmentPhrases("町で")[0].tail);
    EXPECT_EQ(phrases[3].tail, segmenter->segmentPhrases("風が")[0].tail);
}

// The sentence has three phrases per copy, 2000 × 3 = 6000. Any cut made at a length limit inside
// a word or phrase would change the count or shift the last copy, which takes the indices 5997 to
// 5999.
TEST(MecabSegmenter, LongSentenceIsCutAsAWhole)
{
    const auto segmenter = createMecabSegmenter();
    std::string sentence;
    for (int i = 0; i < 2000; ++i) {
        sentence += "雨が降る夜に、";
    }
    const Texts phrases = segmenter->segment(sentence);
    // Fatal on a mismatch, since the fixed indices below would otherwise read past the end.
    ASSERT_EQ(phrases.size(), 6000u);
    EXPECT_EQ(phrases[5997], "雨が");
    EXPECT_EQ(phrases[5999], "夜に、");
}

#endif

// The input gives 上記, する, 2, および and 3月勉強する. 上記 is no サ変接続 noun, so する is left alone and headless,
// while 勉強 takes its own する. The 2 is headless because および cuts it off from any counter; the 3 has
// 月 after it and so may begin a line.
TEST(GroupIntoTaggedPhrases, ASuruANounDoesNotTakeAndALoneNumberBeginNoVerseLine)
{
    const auto phrases = groupIntoTaggedPhrases(
        words({"上記/名詞,一般", "する/動詞,自立,*,*,サ変・スル,基本形,する", "2/名詞,数",
               "および/接続詞", "3/名詞,数", "月/名詞,一般", "勉強/名詞,サ変接続",
               "する/動詞,自立,*,*,サ変・スル,基本形,する"}));
    ASSERT_EQ(phrases.size(), 5u);
    EXPECT_EQ(phrases[1].text, "する");
    EXPECT_TRUE(phrases[1].headless);
    EXPECT_EQ(phrases[2].text, "2");
    EXPECT_TRUE(phrases[2].headless);
    EXPECT_EQ(phrases[4].text, "3月勉強する");
    EXPECT_FALSE(phrases[4].headless);
    EXPECT_FALSE(phrases[3].headless);
}

TEST(GroupIntoTaggedPhrases, NaruLeansOnWhatItBecomes)
{
    // 安定版に|なっています: alone, なっています would follow any は (攻撃は、なっていません).
    const auto phrases = groupIntoTaggedPhrases(
        words({"安定/名詞,形容動詞語幹", "版/名詞,接尾,一般", "に/助詞,格助詞,一般",
               "なっ/動詞,自立,*,*,五段・ラ行,連用タ接続,なる", "て/助詞,接続助詞",
               "い/動詞,非自立,*,*,一段,連用形,いる", "ます/助動詞,*,*,*,特殊・マス,基本形,ます",
               "鳴る/動詞,自立,*,*,五段・ラ行,基本形,鳴る"}));
    ASSERT_EQ(phrases.size(), 3u);
    EXPECT_EQ(phrases[1].text, "なっています");
    EXPECT_TRUE(phrases[1].headless);
    // 鳴る is also read なる, but its base form differs: only the verb with the base form なる is
    // headless.
    EXPECT_FALSE(phrases[2].headless);
}

TEST(GroupIntoTaggedPhrases, ClausesCloseOnAFinalFormATeFormOrAFinalParticle)
{
    // The two flags are separate answers. 降る closes a clause, 雨が waits for more, and 空 does
    // neither: a line may stop on it, though no clause ends there. No row expects both.
    struct Case
    {
        std::vector<std::string_view> words;
        bool waits;
        bool closes;
    };
    // Some rows are pairs that differ only in the ending: 降る closes, and the comma in 降る、 takes
    // that away and makes it wait.
    const Case cases[] = {
        {{"降る/動詞,自立,*,*,五段,基本形,降る"}, false, true},
        {{"降っ/動詞,自立,*,*,五段,連用タ接続,降る", "た/助動詞,*,*,*,特殊・タ,基本形,た"},
         false,
         true},
        {{"見/動詞,自立,*,*,一段,連用形,見る", "て/助詞,接続助詞"}, false, true},
        {{"雨/名詞,一般", "だ/助動詞,*,*,*,特殊・ダ,基本形,だ", "よ/助詞,終助詞"}, false, true},
        {{"夜/名詞,一般", "に/助詞,格助詞,一般"}, false, false},
        {{"雨/名詞,一般", "が/助詞,格助詞,一般"}, true, false},
        {{"降る/動詞,自立,*,*,五段,基本形,降る", "、/記号,読点"}, true, false},
        {{"静か/名詞,形容動詞語幹", "な/助動詞,*,*,*,特殊・ダ,体言接続,だ"}, true, false},
        {{"空/名詞,一般"}, false, false},
        {{"および/接続詞"}, true, false},
        {{"正しく/形容詞,自立,*,*,形容詞・アウオ段,連用テ接続,正しい"}, true, false},
        {{"まったく/副詞,助詞類接続"}, true, false},
        {{"緑/名詞,一般", "・/記号,一般"}, true, false},
    };
    for (const Case& c : cases) {
        const auto phrases = groupIntoTaggedPhrases(words(c.words));
        // Only phrases[0] is checked, so each row must group into exactly one phrase.
        ASSERT_EQ(phrases.size(), 1u);
        EXPECT_EQ(phrases[0].waits, c.waits) << phrases[0].text;
        EXPECT_EQ(phrases[0].closes, c.closes) << phrases[0].text;
    }
}

TEST(GroupIntoTaggedPhrases, PlainAdjectivesAndAuxiliariesMayModifyANoun)
{
    // The bool is the expected plainForm. The last word decides: 更新された and できない contain verbs but
    // end on an auxiliary, so they count, while the bare verb 降る does not. The chain builder uses
    // the flag to drop the line end after a phrase that the text puts before nouns more often than
    // at an end.
    const std::pair<std::vector<std::string_view>, bool> cases[] = {
        {{"新しい/形容詞,自立,*,*,形容詞・イ段,基本形,新しい"}, true},
        {{"更新/名詞,サ変接続", "さ/動詞,自立,*,*,サ変・スル,未然レル接続,する",
          "れ/動詞,接尾,*,*,一段,連用形,れる", "た/助動詞,*,*,*,特殊・タ,基本形,た"},
         true},
        {{"でき/動詞,自立,*,*,一段,未然形,できる", "ない/助動詞,*,*,*,特殊・ナイ,基本形,ない"},
         true},
        // A verb's plain form reads as a predicate, だ never stands before a noun, and a comma
        // or a prenominal form already waits.
        {{"降る/動詞,自立,*,*,五段,基本形,降る"}, false},
        {{"雨/名詞,一般", "だ/助動詞,*,*,*,特殊・ダ,基本形,だ"}, false},
        {{"新しい/形容詞,自立,*,*,形容詞・イ段,基本形,新しい", "、/記号,読点"}, false},
        {{"静か/名詞,形容動詞語幹", "な/助動詞,*,*,*,特殊・ダ,体言接続,だ"}, false},
    };
    // The underscore keeps the binding from hiding the function words(), which the next line
    // calls.
    for (const auto& [words_, plain] : cases) {
        const auto phrases = groupIntoTaggedPhrases(words(words_));
        ASSERT_EQ(phrases.size(), 1u);
        EXPECT_EQ(phrases[0].plainForm, plain) << phrases[0].text;
    }
}

TEST(GroupIntoTaggedPhrases, NamesOfPeopleAreKnown)
{
    const auto phrases = groupIntoTaggedPhrases(
        words({"倉敷/名詞,固有名詞,地域,一般", "雄介/名詞,固有名詞,人名,名", "、/記号,読点",
               "Murdock/名詞,固有名詞,人名,姓", "さん/名詞,接尾,人名", "東京/名詞,固有名詞,地域",
               "に/助詞,格助詞", "佐藤/名詞,固有名詞,人名,姓", "が/助詞,格助詞"}));
    // The phrases are 倉敷雄介、, Murdockさん, 東京に and 佐藤が.
    ASSERT_EQ(phrases.size(), 4u);
    // One 人名 word is enough: 倉敷 is tagged as a place, and the comma does no harm.
    EXPECT_TRUE(phrases[0].name) << phrases[0].text;
    EXPECT_TRUE(phrases[1].name) << phrases[1].text;
    EXPECT_FALSE(phrases[2].name) << phrases[2].text;
    // 佐藤 is tagged 人名 as well, but the particle が makes the phrase a part of a clause and no
    // longer a bare name.
    EXPECT_FALSE(phrases[3].name) << phrases[3].text;
}

TEST(GroupIntoTaggedPhrases, PhrasesThatBeginWithAPredicateOrAnAdverbAreKnown)
{
    const auto phrases = groupIntoTaggedPhrases(
        words({"ある/動詞,自立,*,*,五段・ラ行,基本形,ある", "よく/副詞,一般", "窓/名詞,一般",
               "を/助詞,格助詞", "実行/名詞,サ変接続", "し/動詞,自立,*,*,サ変・スル,連用形,する",
               "ます/助動詞", "新しい/形容詞,自立,*,*,形容詞・イ段,基本形,新しい"}));
    // Also guards heads, which has five entries and is read with the same index.
    ASSERT_EQ(phrases.size(), 5u);
    // For ある, よく, 窓を, 実行します and 新しい. The first word decides: 実行します is a predicate as a whole but
    // begins with a noun. The chain builder needs this to keep a bare noun from lending ある to
    // other nouns.
    const bool heads[] = {true, true, false, false, true};
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        EXPECT_EQ(phrases[i].predicateHead, heads[i]) << phrases[i].text;
    }
}

TEST(GroupIntoTaggedPhrases, SentencesEndOnAPoliteFinalFormOrAFinalParticle)
{
    // The bool is the expected endsSentence, which is narrower than closes: 降る closes a clause but
    // ends no sentence. In 書きました the last word is a plain た, so the polite まし before it has to be
    // taken into account. Phrases with this flag take no shared successors in the chains, so a
    // wrong true would cut off good continuations.
    const std::pair<std::vector<std::string_view>, bool> cases[] = {
        {{"処理/名詞,サ変接続", "し/動詞,自立,*,*,サ変・スル,連用形,する",
          "ます/助動詞,*,*,*,特殊・マス,基本形,ます"},
         true},
        {{"書き/動詞,自立,*,*,五段,連用形,書く", "まし/助動詞,*,*,*,特殊・マス,連用形,ます",
          "た/助動詞,*,*,*,特殊・タ,基本形,た"},
         true},
        {{"巨大/名詞,形容動詞語幹", "です/助動詞,*,*,*,特殊・デス,基本形,です",
          "か/助詞,副助詞／並立助詞／終助詞"},
         true},
        {{"雨/名詞,一般", "だ/助動詞,*,*,*,特殊・ダ,基本形,だ", "よ/助詞,終助詞"}, true},
        // The te form joins clauses, a connective waits, a plain final form also stands before
        // a noun.
        {{"書き/動詞,自立,*,*,五段,連用形,書く", "まし/助動詞,*,*,*,特殊・マス,連用形,ます",
          "て/助詞,接続助詞"},
         false},
        {{"書き/動詞,自立,*,*,五段,連用形,書く", "ます/助動詞,*,*,*,特殊・マス,基本形,ます",
          "が/助詞,接続助詞"},
         false},
        {{"降る/動詞,自立,*,*,五段,基本形,降る"}, false},
    };
    for (const auto& [words_, ends] : cases) {
        const auto phrases = groupIntoTaggedPhrases(words(words_));
        ASSERT_EQ(phrases.size(), 1u);
        EXPECT_EQ(phrases[0].endsSentence, ends) << phrases[0].text;
    }
}

} // namespace
} // namespace utahako::builder
