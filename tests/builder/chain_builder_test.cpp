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

// Phrases with tails: "猫が:が" is 猫が ending on the particle が; "=猫,黒い" after it gives its
// content words; a trailing "+" marks a phrase that waits for more, a trailing "@" one in Latin
// script, a trailing "!" one that closes a clause, a trailing "." one that closes a sentence,
// and a leading "^" one that begins with a particle.
Lines buildTagged(const std::vector<Lines>& sentences)
{
    ChainBuilder chains;
    for (const Lines& sentence : sentences) {
        std::vector<Phrase> phrases;
        for (std::string text : sentence) {
            Phrase phrase;
            phrase.endsSentence = text.ends_with('.');
            if (phrase.endsSentence) {
                text.pop_back();
            }
            phrase.closes = text.ends_with('!') || phrase.endsSentence;
            if (phrase.closes) {
                text.pop_back();
            }
            phrase.latin = text.ends_with('@');
            if (phrase.latin) {
                text.pop_back();
            }
            phrase.waits = text.ends_with('+');
            if (phrase.waits) {
                text.pop_back();
            }
            phrase.plainForm = text.ends_with('~');
            if (phrase.plainForm) {
                text.pop_back();
            }
            phrase.headless = text.starts_with('^');
            if (phrase.headless) {
                text.erase(0, 1);
            }
            phrase.predicateHead = text.starts_with('>');
            if (phrase.predicateHead) {
                text.erase(0, 1);
            }
            const std::size_t equals = text.find('=');
            if (equals != std::string::npos) {
                std::string words = text.substr(equals + 1);
                for (std::size_t comma; (comma = words.find(',')) != std::string::npos;) {
                    phrase.words.push_back(words.substr(0, comma));
                    words.erase(0, comma + 1);
                }
                phrase.words.push_back(words);
                text.erase(equals);
            }
            const std::size_t colon = text.find(':');
            phrase.text = text.substr(0, colon);
            phrase.tail = colon == std::string::npos ? "" : text.substr(colon + 1);
            phrases.push_back(std::move(phrase));
        }
        chains.addPhrases(phrases);
    }
    return chains.finish(PhraseTable::kSlotCount).lines;
}

std::string lineOf(const Lines& lines, std::string_view key)
{
    for (const std::string& line : lines) {
        if (line.starts_with(std::string(key) + " ")) {
            return line;
        }
    }
    return {};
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
    EXPECT_EQ(lines[0], "EOS 雨が 雨が 雨が");
    EXPECT_EQ(lines[1], "雨が 降る 降る 降る 止む 光る");
}

TEST(ChainBuilder, RepeatsCountUpToTheWeightCap)
{
    std::vector<Lines> sentences(10, Lines{"猫が", "眠る"});
    sentences.push_back({"猫が", "歩く"});
    sentences.push_back({"猫が", "歩く"});
    const Lines lines = build(sentences);
    const std::string threeTimes = " 眠る 眠る 眠る";
    static_assert(ChainBuilder::kWeightCap == 3);
    EXPECT_EQ(lines[1], "猫が" + threeTimes + " 歩く 歩く");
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
    EXPECT_EQ(result.lines[1], "b a a a c c c d EOS");
    EXPECT_EQ(result.lines[2], "a b b b");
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

TEST(ChainBuilder, PhrasesThatEndAlikeShareSuccessorsAfterTheirOwn)
{
    const Lines lines = buildTagged({{"猫が:が", "眠る:動詞"},
                                     {"犬が:が", "走る:動詞"},
                                     {"犬が:が", "吠える:動詞"},
                                     {"犬が:が", "走る:動詞"},
                                     {"鳥が:が", "犬が:が", "眠る:動詞"}});
    // Its own first, then those of the others with が, the most frequent first; never itself,
    // never an end that only the others saw. A phrase that does not wait for more can close a
    // verse line that has reached its budget: "EOS" last.
    EXPECT_EQ(lineOf(lines, "猫が"), "猫が 眠る 走る 犬が 吠える EOS");
    EXPECT_EQ(lineOf(lines, "犬が"), "犬が 走る 走る 吠える 眠る EOS");
    EXPECT_EQ(lineOf(lines, "鳥が"), "鳥が 犬が 眠る 走る 吠える EOS");
    EXPECT_EQ(lineOf(lines, "眠る"), "眠る EOS EOS");
    // Phrases without a tail keep to their own.
    EXPECT_EQ(buildTagged({{"あ", "い"}, {"う", "え"}})[1], "あ い");
    EXPECT_EQ(test::findChainFault(lines), "");
}

TEST(ChainBuilder, NoEndAfterAPhraseThatWaitsForMore)
{
    // A sentence cut after を (a heading, a dropped word) puts no end into 窓を's line.
    const Lines lines = buildTagged(
        {{"窓を:を+", "開ける:動詞"}, {"窓を:を+"}, {"戸を:を+", "閉める:動詞"}, {"戸を:を+"}});
    EXPECT_EQ(lineOf(lines, "窓を"), "窓を 開ける 閉める");
    EXPECT_EQ(lineOf(lines, "開ける"), "開ける EOS");
    // With nothing ever after it, it goes on with the commonest phrases rather than stop.
    const Lines alone = buildTagged({{"雨:名詞", "窓を:を+"}, {"雨:名詞", "降る:動詞"}});
    EXPECT_EQ(lineOf(alone, "窓を").find("EOS"), std::string::npos) << lineOf(alone, "窓を");
    EXPECT_EQ(test::findChainFault(alone), "");
}

TEST(ChainBuilder, LatinPhrasesAreLentToNoOneAndStartNoVerseLine)
{
    const Lines lines = buildTagged({{"Linuxは:は@", "動く:動詞"},
                                     {"これは:は", "Debian:名詞@", "です:だ"},
                                     {"それは:は", "軽い:形容詞"},
                                     {"それは:は", "軽い:形容詞"}});
    EXPECT_EQ(lines[0], "EOS それは それは これは");
    // これは's own Latin successor comes after the shared ones; Debian is shared with no one.
    EXPECT_EQ(lineOf(lines, "これは"), "これは 軽い 動く Debian EOS");
    EXPECT_EQ(lineOf(lines, "それは"), "それは 軽い 軽い 動く EOS");
    EXPECT_EQ(test::findChainFault(lines), "");
}

TEST(ChainBuilder, ACircleOfWaitingPhrasesLeadsOutInsteadOfEnding)
{
    // At breadth 0 Aの and Bの lead only to each other; an end there would stop a verse line
    // mid-phrase, so Aの's line (the more frequent) puts the way out first.
    const Lines lines = buildTagged({{"Aの:の+", "Bの:の+", "Aの:の+", "Bの:の+", "眠る:動詞"}});
    EXPECT_EQ(lineOf(lines, "Aの").find("EOS"), std::string::npos) << lineOf(lines, "Aの");
    EXPECT_EQ(lineOf(lines, "Bの").find("EOS"), std::string::npos) << lineOf(lines, "Bの");
    EXPECT_EQ(test::findChainFault(lines), "");
}

TEST(ChainBuilder, NoVerseLineStartsWithAPhraseThatBeginsWithAParticle)
{
    // A bracket or a markup word dropped before を leaves a sentence that starts with it.
    const Lines lines = buildTagged({{"^を:を+", "実行します:ます"},
                                     {"^がある:動詞", "ことを:を+", "知る:動詞"},
                                     {"窓を:を+", "開ける:動詞"}});
    EXPECT_EQ(lines[0], "EOS 窓を");
    // It keeps its own line and its place in its sentence.
    EXPECT_EQ(lineOf(lines, "を"), "を 実行します 知る 開ける");
    EXPECT_EQ(test::findChainFault(lines), "");
    // With every start phrase headless, the commonest phrase that is not starts the verse.
    const Lines all = buildTagged({{"^を:を+", "読む:動詞"}, {"^を:を+", "読む:動詞"}});
    EXPECT_EQ(all[0], "EOS 読む");
}

TEST(ChainBuilder, AHubWordIsLentToNoOneAndStandsOnceWhereTheTextHasIt)
{
    // 猫 stands in 8 phrases of 30, far more than one in 300; 犬 and 鳥 once.
    std::vector<Lines> sentences(8, Lines{"夜に:に", "猫が:が=猫", "眠る:動詞=眠る"});
    sentences.push_back({"夜に:に", "犬が:が=犬", "走る:動詞=走る"});
    sentences.push_back({"朝に:に", "鳥が:が=鳥", "鳴く:動詞=鳴く"});
    const Lines lines = buildTagged(sentences);
    // The text's own successors first, 猫が once though the text has it 8 times and first since
    // it is the commonest, then the shared 鳥が.
    EXPECT_EQ(lineOf(lines, "夜に"), "夜に 猫が 犬が 鳥が EOS");
    // Shared with 夜に's other successors, but 猫が is not lent.
    EXPECT_EQ(lineOf(lines, "朝に"), "朝に 鳥が 犬が EOS");
    // 眠る is a hub as well: where the text has it, within reach of a narrow breadth.
    EXPECT_EQ(lineOf(lines, "猫が"), "猫が 眠る 走る 鳴く EOS");
    EXPECT_EQ(test::findChainFault(lines), "");

    // A word seen fewer than kHubMinimum times is no hub, however short the text.
    const Lines small = buildTagged(
        {{"夜に:に", "猫が:が=猫"}, {"夜に:に", "猫が:が=猫"}, {"夜に:に", "犬が:が=犬"}});
    EXPECT_EQ(lineOf(small, "夜に"), "夜に 猫が 猫が 犬が EOS");
}

TEST(ChainBuilder, APlainFormThatTheTextPutsBeforeNounsWaitsForThem)
{
    std::vector<Lines> sentences(3, Lines{"開発用の:の+", "新しい:形容詞~!", "道具:名詞"});
    sentences.push_back({"色が:が+", "新しい:形容詞~!"});
    // 古い ends as many sentences as it stands before a noun: a line may end on it.
    sentences.push_back({"色が:が+", "古い:形容詞~!"});
    sentences.push_back({"古い:形容詞~!", "道具:名詞"});
    const Lines lines = buildTagged(sentences);
    EXPECT_EQ(lineOf(lines, "新しい"), "新しい 道具 道具 道具");
    EXPECT_EQ(lineOf(lines, "古い"), "古い EOS 道具");
    EXPECT_EQ(test::findChainFault(lines), "");
}

TEST(ChainBuilder, ALongPhraseListsEosFirstAsAClauseEndDoes)
{
    std::vector<Lines> sentences;
    for (const char* next : {"猫が:が", "犬が:が", "鳥が:が", "人が:が", "風が:が"}) {
        sentences.push_back({"ウイルス除去ソフトウェア:名詞", next, "鳴く:動詞!"});
        sentences.push_back({"ソフトウェア:名詞", next, "鳴く:動詞!"});
    }
    static_assert(ChainBuilder::kLongPhrase == 8);
    const Lines lines = buildTagged(sentences);
    EXPECT_EQ(lineOf(lines, "ウイルス除去ソフトウェア"),
              "ウイルス除去ソフトウェア EOS EOS 猫が 犬が 鳥が 人が 風が");
    EXPECT_EQ(lineOf(lines, "ソフトウェア"), "ソフトウェア 猫が 犬が 鳥が 人が 風が EOS");
}

// In code page 932 a character takes one or two bytes: the builder counts it before encoding.
TEST(ChainBuilder, APhraseIsLongByItsCharactersNotItsBytes)
{
    ChainBuilder chains;
    for (const char* next : {"c", "d", "e", "f", "g"}) {
        Phrase wide;
        wide.text = "ab"; // two bytes of one character each would be short
        wide.tail = "t";
        wide.characters = ChainBuilder::kLongPhrase;
        Phrase bytes;
        bytes.text = "hijklmnopqrs"; // twelve bytes of six characters
        bytes.tail = "t";
        bytes.characters = 6;
        Phrase after;
        after.text = next;
        chains.addPhrases({wide, after});
        chains.addPhrases({bytes, after});
    }
    const Lines lines = chains.finish(PhraseTable::kSlotCount).lines;
    EXPECT_EQ(lineOf(lines, "ab"), "ab EOS EOS c d e f g");
    EXPECT_EQ(lineOf(lines, "hijklmnopqrs"), "hijklmnopqrs c d e f g EOS");
}

TEST(ChainBuilder, AClauseEndListsEosFirstOnceForEveryFewSuccessors)
{
    std::vector<Lines> sentences;
    for (const char* next : {"猫が:が", "犬が:が", "鳥が:が", "人が:が", "風が:が"}) {
        sentences.push_back({"眠って:て!", next, "鳴く:動詞!"});
    }
    const Lines lines = buildTagged(sentences);
    // Five successors seen and no end: two ends in front, so that a narrow breadth stops there
    // about as often as it goes on.
    EXPECT_EQ(lineOf(lines, "眠って"), "眠って EOS EOS 猫が 犬が 鳥が 人が 風が");
    // Where sentences ended, the end keeps its place among the text's own successors.
    EXPECT_EQ(lineOf(lines, "鳴く"), "鳴く EOS EOS EOS");
    EXPECT_EQ(test::findChainFault(lines), "");
}

TEST(ChainBuilder, APhraseThatEndsASentenceTakesNoSharedSuccessors)
{
    const Lines lines = buildTagged({{"処理します:ます."},
                                     {"描きます:ます.", "マクロを:を+", "使う:動詞!"},
                                     {"眠る:動詞!", "猫が:が+", "鳴く:動詞!"},
                                     {"走る:動詞!", "マクロを:を+", "使う:動詞!"}});
    // Nothing read well after 処理します but an end (処理します|マクロを), so it keeps its own;
    // a plain final form still takes what others with its tail had (眠る 猫が, 走る マクロを).
    EXPECT_EQ(lineOf(lines, "処理します").rfind("処理します EOS", 0), 0u)
        << lineOf(lines, "処理します");
    EXPECT_EQ(lineOf(lines, "処理します").find("マクロを"), std::string::npos);
    EXPECT_NE(lineOf(lines, "眠る").find("マクロを"), std::string::npos);
    EXPECT_EQ(test::findChainFault(lines), "");
}

TEST(ChainBuilder, SharedSuccessorsThatCanCloseALineComeBeforeThoseThatWait)
{
    const Lines lines = buildTagged({{"雨が:が", "窓を:を+", "開ける:動詞"},
                                     {"雨が:が", "窓を:を+", "閉める:動詞"},
                                     {"風が:が", "吹く:動詞"},
                                     {"鳥が:が", "空を:を+", "飛ぶ:動詞"}});
    // 窓を is the most frequent successor of a が, but waits: 吹く comes first among the shared.
    EXPECT_EQ(lineOf(lines, "鳥が"), "鳥が 空を 吹く 窓を EOS");
    EXPECT_EQ(test::findChainFault(lines), "");
}

TEST(ChainBuilder, AHeadlessPhraseIsLentToNoOne)
{
    // する after 上記, a noun that does not take it: 風景 must not borrow it.
    const Lines lines = buildTagged(
        {{"上記:名詞", "^する:動詞"}, {"風景:名詞", "広がる:動詞"}, {"上記:名詞", "^する:動詞"}});
    EXPECT_EQ(lineOf(lines, "風景"), "風景 広がる EOS");
    EXPECT_EQ(lineOf(lines, "上記"), "上記 する する 広がる EOS");
}

TEST(ChainBuilder, ABareNounLendsNoPredicateToOtherNouns)
{
    // 関係ある stands in the text; 言語ある would read as a particle left out. A noun still
    // lends nouns, and a particle lends its predicate.
    const Lines lines = buildTagged({{"関係:名詞,一般,*", ">ある:動詞"},
                                     {"関係:名詞,一般,*", "窓:名詞,一般,*"},
                                     {"言語:名詞,一般,*", "設定:名詞,一般,*"},
                                     {"雨が:が", ">ある:動詞"},
                                     {"風が:が", ">吹く:動詞"}});
    EXPECT_EQ(lineOf(lines, "関係"), "関係 ある 窓 設定 EOS");
    EXPECT_EQ(lineOf(lines, "言語"), "言語 設定 窓 EOS");
    EXPECT_EQ(lineOf(lines, "風が"), "風が 吹く ある EOS");
    EXPECT_EQ(test::findChainFault(lines), "");
}

TEST(ChainBuilder, ACircleOfWaitingPhrasesWithNoWayOutLeadsToAPhraseThatEnds)
{
    // Nothing ever followed Aの and Bの but each other: rather than end a verse line on の, the
    // commoner of them leads to a phrase that can end one.
    const Lines lines =
        buildTagged({{"眠る:動詞"}, {"Aの:の+", "Bの:の+", "Aの:の+", "Bの:の+", "Aの:の+"}});
    EXPECT_EQ(lineOf(lines, "Aの"), "Aの 眠る Bの Bの");
    EXPECT_EQ(lineOf(lines, "Bの"), "Bの Aの Aの");
    EXPECT_EQ(test::findChainFault(lines), "");
}

} // namespace
} // namespace utahako::builder
