/*
 * Pins down how Japanese text is cut into sentences and which of them are dropped as not being
 * prose. Tables of named cases feed two parameterised tests: one compares the result of
 * splitSentences, the other both the sentences and the counts per reason that readProse returns.
 * Plain tests at the end cover the count of sentences that lost marks and the cleaning of single
 * phrases. The cases do not depend on each other, so a new rule needs just another row.
 */
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "builder/sentences.h"

namespace utahako::builder {
namespace {

using Texts = std::vector<std::string>;

struct SentenceCase
{
    // Becomes the last part of the test's name, so gtest needs it unique within its instantiation
    // and without spaces or punctuation.
    const char* name;
    std::string text;
    // Expected sentences in the order of the text; an empty list means that nothing may come out.
    Texts sentences;
};

// gtest finds this by argument-dependent lookup and prints the name in listings and failures,
// instead of dumping the members of the struct.
void PrintTo(const SentenceCase& sentenceCase, std::ostream* out)
{
    *out << sentenceCase.name;
}

// Shared by two instantiations, Cases for single rules and Prose for whole passages, which keeps
// their names apart: Cases/SplitSentences and Prose/SplitSentences.
class SplitSentences : public testing::TestWithParam<SentenceCase>
{
};

TEST_P(SplitSentences, CutsAtEndMarksAndLineEnds)
{
    EXPECT_EQ(splitSentences(GetParam().text), GetParam().sentences);
}

// One rule a row. A full stop is cut off while ！ and ？ stay, so "なに！？。" gives "なに！？", and a line
// of 。 alone gives nothing where a line of ！ alone gives "！". CR, LF and CR LF each end a line. A
// control character between words turns into a space, but one at the very end leaves none:
// "降る\x7F" becomes "降る".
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

// Text as it comes: wrapped to a width, one utterance a line, quoted, or a manual page.
INSTANTIATE_TEST_SUITE_P(
    Prose, SplitSentences,
    testing::Values(
        SentenceCase{"WrappedLinesContinueTheSentence",
                     "雨の降る日には、古い町の坂道を歩いて港の\n"
                     "ほうまで下りていくのが好きだった。濡れた\n"
                     "石段が光っていた。\n"
                     "\n"
                     "次の段落。\n",
                     {"雨の降る日には、古い町の坂道を歩いて港のほうまで下りていくのが好きだった",
                      "濡れた石段が光っていた", "次の段落"}},
        SentenceCase{
            "UtterancesOneALineStayApart",
            "おはよう\nきょうは早いね\n雨が降りそうだよ\nそうだね、傘を\n持っていこう\n",
            {"おはよう", "きょうは早いね", "雨が降りそうだよ", "そうだね、傘を持っていこう"}},
        SentenceCase{"ClosingQuoteEndsAnUtterance",
                     "「行こう」彼は言った。「雨だ」と彼女は言った。",
                     {"「行こう」", "彼は言った", "「雨だ」と彼女は言った"}},
        SentenceCase{"QuotedSentencesRejoinTheQuotingOne",
                     "「おはよう。元気？」と彼が聞いた。",
                     {"「おはよう", "元気？」と彼が聞いた"}},
        SentenceCase{
            "SpeakersOfAScriptAreNotSpoken",
            "太郎「おはよう。今日は早いね」\n【花子】うん、ちょっと用事があって\n"
            "雨の日に「傘」を持つ\n",
            {"「おはよう", "今日は早いね」", "うん、ちょっと用事があって", "雨の日に「傘」を持つ"}},
        SentenceCase{"ItemsAndHeadingsStartAnew",
                     "1.2. 概要\n* 一つ目の項目は\n  続きの行です\n* 二つ目\n",
                     {"1.2. 概要", "* 一つ目の項目は続きの行です", "* 二つ目"}},
        SentenceCase{"RoffTextIsFilledAndRequestsAreDropped",
                     ".\\\" コメント\n.TH 例 1\n.SH 名前\n.PP\nこの\\fBコマンド\\fRは\n"
                     ".B 太字\nの文を読む。\n.de XX\n定義の中\n..\n.TP\n見出し\n本文です。\n"
                     ".nf\n一行目\n二行目\n.fi\n",
                     {"このコマンドは太字の文を読む", "見出し", "本文です", "一行目", "二行目"}},
        // Escapes whose character takes more than a byte: the character, or all of it skipped.
        SentenceCase{"RoffEscapesOfWideCharactersKeepTheTextWhole",
                     ".TH 例 1\n.SH 名前\n.PP\n\\ｮ雨が\\f雪降る。\\w雨abc雨晴れ。\\(ｮｽ霧の朝。\n",
                     {"ｮ雨が降る", "晴れ", "霧の朝"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Like SentenceCase, with the counts of what was dropped, so that a sentence missing from the
// result must also be accounted for.
struct ProseCase
{
    const char* name;
    std::string text;
    Texts sentences;
    // How many sentences were dropped, by reason. Going by the rows below, index 0 counts
    // variables, shell signs and holes, 1 addresses and paths, 2 options, and 3 text that is
    // mostly Latin. Members missing from the braces are zero, so {} demands that nothing was
    // dropped. Reordering the reasons means reordering the numbers in the rows.
    std::array<std::size_t, kLeftOutReasons> leftOut;
};

void PrintTo(const ProseCase& proseCase, std::ostream* out)
{
    *out << proseCase.name;
}

class ReadProse : public testing::TestWithParam<ProseCase>
{
};

TEST_P(ReadProse, LeavesOutWhatIsNotProse)
{
    // One call yields both results. Comparing the counts as well catches a sentence dropped for
    // the wrong reason, which the list of sentences alone would not show.
    const Prose prose = readProse(GetParam().text);
    EXPECT_EQ(prose.sentences, GetParam().sentences);
    EXPECT_EQ(prose.leftOut, GetParam().leftOut);
}

// Two outcomes are told apart. A mark or aside may be taken out while its sentence stays, as "テスト版
// (testing) を使う" gives "テスト版を使う" with all counts zero. Or the whole sentence goes and is counted:
// the five sentences of Variables each hold a placeholder, hence no sentences and {5, 0, 0, 0}.
// Near misses guard against dropping too much, such as "Wi-Fi" beside "--help", or the time 12:30
// beside colons that cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadProse,
    testing::Values(
        ProseCase{"TagsGoWordsStay",
                  "<p>雨が<b>静かに</b>降る&amp;止む</p>",
                  {"雨が静かに降る&止む"},
                  {}},
        ProseCase{"Variables",
                  "$HOME に置く。${name}を使う。%s が入る。{count} 個ある。名前は $name| です。",
                  {},
                  {5, 0, 0, 0}},
        ProseCase{"AddressesAndPaths",
                  "https://example.org を見る。設定は /etc/utahako にある。~/.config を開く。"
                  "質問は help@example.org へ。",
                  {},
                  {0, 4, 0, 0}},
        ProseCase{"Options",
                  "-v を付けると詳しく出る。--help で説明が出る。Wi-Fi の設定を見る。",
                  {"Wi-Fi の設定を見る"},
                  {0, 0, 2, 0}},
        ProseCase{"MostlyLatin",
                  "This sentence is English.\nLinux は自由なオペレーティングシステムです。\n# 12\n",
                  {"Linux は自由なオペレーティングシステムです"},
                  {0, 0, 0, 2}},
        ProseCase{"LatinAsidesAndItemMarksGo",
                  "・テスト版 (testing) を使う。\n## 見出しの行\n版 2.2 (別名 potato) を出す。"
                  "2.0 (1998 年 7 月) を出す。\n3.1.2. 概要\n1) 項目\n1.2.3 音符を書く\n"
                  "2.6.32 では動く。\n",
                  {"テスト版を使う", "見出しの行", "版2.2を出す", "2.0 (1998年7月) を出す", "概要",
                   "項目", "音符を書く", "2.6.32では動く"},
                  {}},
        ProseCase{"SpacesOfTypesettingGo",
                  "Debian は 1998 年 7 月に 2.0 を 出した。",
                  {"Debian は1998年7月に2.0を出した"},
                  {}},
        ProseCase{"FootnoteMarksAndFacesGo",
                  "詳しくは後で述べる^[1]。冗談です :-) 本当に[12]。\n安定版を保守する¶\n",
                  {"詳しくは後で述べる", "冗談です本当に", "安定版を保守する"},
                  {}},
        ProseCase{"TranslatorsNotesGo",
                  "水平タブ (訳注: 制御文字の一つ) を置く。改行する（訳者注：原文にない）。"
                  "訳注: 以下は補足です。名前を付ける (訳注: 行の終わりまで続く\n"
                  "訳注は少ない。",
                  {"水平タブを置く", "改行する", "以下は補足です", "名前を付ける", "訳注は少ない"},
                  {}},
        ProseCase{"ListColonsCutTheSentence",
                  "Hamm (1998 年 7 月): 映画に登場する豚。次のようにします:\n時刻は 12:30 です。",
                  {"映画に登場する豚", "次のようにします", "時刻は12:30です"},
                  {0, 0, 0, 1}},
        ProseCase{"FullWidthColonsCutTheSentenceButNotATime",
                  "注意：電源を切らない。時刻は１２：３０です。",
                  {"注意", "電源を切らない", "時刻は１２：３０です"},
                  {}},
        ProseCase{"MenuPathsCutAtTheirArrows",
                  "画像→モード→インデックスを選ぶ。",
                  {"画像", "モード", "インデックスを選ぶ"},
                  {}},
        ProseCase{"MenuDotsGoAndCommasAfterJapaneseBecomeJapanese",
                  "新しいパターン... を選ぶ。拡大縮小 (管理), 回転, GIF 形式で保存, 用語集。"
                  "18,000 個ある。しばらく待つ...",
                  {"新しいパターンを選ぶ", "拡大縮小 (管理)、回転、GIF 形式で保存、用語集",
                   "18,000個ある", "しばらく待つ"},
                  {}},
        ProseCase{"FigureNumbersOfCaptionsGo",
                  "図16.217 新しいファイル\n表 3 色の一覧\n図1は画面を示す。\n例 2.1. 使い方\n",
                  {"新しいファイル", "色の一覧", "図1は画面を示す", "使い方"},
                  {}},
        ProseCase{"HolesOfLeftOutLinksLeaveTheSentenceOut",
                  "詳細については、 を参照してください。雨、風が吹く。",
                  {"雨、風が吹く"},
                  {1, 0, 0, 0}},
        ProseCase{"ShellPromptsGlobsAndBugNumbers",
                  "$ make を実行する。*.deb を消す。#1234 を閉じる。変数 a_b を読む。"
                  "配列は @ で表す。~ で終わる名前を消す。[[ 式 ]] を評価する。",
                  {},
                  {7, 0, 0, 0}},
        ProseCase{"DashesBetweenJapaneseWords",
                  "ネイティブ-このファイルを読む。--前に注意する。版 - 最新を選ぶ。"
                  "Wi-Fi の電波を使う。3-4 行目を読む。-1 を返す関数。",
                  {"Wi-Fi の電波を使う", "3-4行目を読む", "-1を返す関数"},
                  {3, 0, 0, 0}},
        ProseCase{"RoffStringsAreUnknownValues",
                  ".TH 例 1\n.SH 説明\n\\*(AK を使う。\n.PP\n"
                  "次の文は読む。\n.SH 名前\n.PP\nまた読む。\n",
                  {"次の文は読む", "また読む"},
                  {1, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST may share the fixture's name, because gtest registers the parameterised ones under
// Cases/ReadProse.
TEST(ReadProse, CountsTheSentencesItTookMarksFrom)
{
    // The first sentence loses ^[1] and the second its face; the third has no mark, which makes 2.
    EXPECT_EQ(readProse("注がある^[1]。顔 :-) がある。印はない。").marksRemoved, 2u);
}

TEST(CleanPhrase, RemovesSpacesTabsAndControlCharacters)
{
    // Spaces go from the middle as well as from the ends, unlike a trim.
    EXPECT_EQ(cleanPhrase(" 雨 が\t"), "雨が");
    EXPECT_EQ(cleanPhrase("\xE3\x80\x80雨\xE3\x80\x80が"), "雨が"); // ideographic spaces
    EXPECT_EQ(cleanPhrase("a\rb\nc\x1B\x7F"), "abc");
    // A phrase of nothing but spaces comes back empty, so callers have to expect an empty result.
    EXPECT_EQ(cleanPhrase(" \t\xE3\x80\x80"), "");
    // Other characters, symbols and full-width forms included, stay as they are.
    EXPECT_EQ(cleanPhrase("ＡＢ、…〜！"), "ＡＢ、…〜！");
}

} // namespace
} // namespace utahako::builder
