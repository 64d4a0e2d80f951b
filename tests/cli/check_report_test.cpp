/*
 * Checks the wording of the report on a phrase file. Small files written as byte strings go
 * through the phrase table and its check, and the formatted text is searched for the lines
 * expected. Where the verdict matters, the end of the text is compared, so that a reason too many
 * fails as well.
 */
#include <gtest/gtest.h>
#include <string>
#include <string_view>

#include "cli/check_report.h"
#include "generator/check.h"
#include "generator/phrase_table.h"

namespace utahako::cli {
namespace {

CheckReport check(std::string_view file)
{
    return checkPhraseTable(PhraseTable::fromBytes(file));
}

TEST(CheckReportText, ShowsTheFirstStartPhrasesAndCountsTheRest)
{
    // One line, "EOS s0 s1 ... s24": of the 25 start phrases the report shows 20, s0 to s19, and
    // counts the other 5.
    std::string file = "EOS";
    for (int i = 0; i < 25; ++i) {
        file += " s" + std::to_string(i);
    }
    const std::string text = formatCheckReport(check(file), "phrase_m");
    EXPECT_NE(text.find("開始フレーズ: 25 個 「s0」"), std::string::npos) << text;
    EXPECT_NE(text.find("「s19」 ほか 5 個\n"), std::string::npos) << text;
}

TEST(CheckReportText, CountsLinesFromOne)
{
    const std::string text =
        formatCheckReport(check("EOS a\r\na b EOS\r\nb q EOS\r\na c \r\na d"), "/x/phrase_m");
    EXPECT_NE(text.find("ファイル: /x/phrase_m\n"), std::string::npos) << text;
    EXPECT_NE(text.find("「a」 2 行目を使い、使われない行は 4, 5 行目"), std::string::npos) << text;
    EXPECT_NE(text.find("「q」 3 行目"), std::string::npos) << text;
    EXPECT_NE(text.find("行末が空白の行 (最後が空のフレーズになります): 4 行目"), std::string::npos)
        << text;
    // The line ending in a space is one the walk never reaches, but it is listed, and the
    // verdict follows what is listed.
    EXPECT_TRUE(
        text.ends_with("判定: 使えますが、書いた人の思ったとおりには読まれていないようです\n"
                       "  - 行末の空白のために、行の最後が空のフレーズになっています\n"))
        << text;
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST(CheckReportText, VerdictLineAndItsReasons)
{
    EXPECT_TRUE(formatCheckReport(check("EOS a\r\na EOS"), "f").ends_with("判定: 使えます\n"));
    EXPECT_TRUE(formatCheckReport(check("EOS\r\n"), "f")
                    .ends_with("判定: 使えません (開始フレーズがありません)\n"));

    // The space after a on the first line adds an empty phrase, which alone is enough to change
    // the verdict.
    const std::string spaced = formatCheckReport(check("EOS a \r\na EOS"), "f");
    EXPECT_TRUE(
        spaced.ends_with("判定: 使えますが、書いた人の思ったとおりには読まれていないようです\n"
                         "  - 行末の空白のために、行の最後が空のフレーズになっています\n"))
        << spaced;

    // Two faults in one file: both reasons must follow the verdict, in this order.
    const std::string oneLine = formatCheckReport(check("EOS a<TAB>b\na EOS\n"), "f");
    EXPECT_TRUE(
        oneLine.ends_with("判定: 使えますが、書いた人の思ったとおりには読まれていないようです\n"
                          "  - 改行が LF だけなので、ファイル全体が 1 行として読まれます\n"
                          "  - 「<TAB>」が文字のまま入っていて、フレーズを区切りません\n"))
        << oneLine;
    EXPECT_NE(
        oneLine.find("「<TAB>」と書かれた行 (タブのつもりなら、本物のタブ文字にしてください): 1 "
                     "行目\n"),
        std::string::npos)
        << oneLine;
}

// What a terminal would obey is written out: ESC and the other controls, C1 controls, NUL.
TEST(CheckReportText, ShowsControlCharactersWithoutObeyingThem)
{
    using namespace std::string_literals;
    // The s suffix keeps the text whole past its NUL, and the literal is split before "1m" because
    // the 1 would otherwise be read as part of the escape \x9B.
    const std::string text =
        formatCheckReport(check("EOS \x1b[2Ja \x07\r\n\x1b[2Ja \0x\x7F \xC2\x9B"
                                "1m\xE3\x81\x82 EOS"s),
                          "f\x1b]0;t\x07");
    for (const char c : {'\x1b', '\x07', '\0', '\x7F'}) {
        EXPECT_EQ(text.find(c), std::string::npos) << int(c) << "\n" << text;
    }
    // U+009B, a C1 control, takes two bytes in UTF-8, so the search is for the pair and not for a
    // single char.
    EXPECT_EQ(text.find("\xC2\x9B"), std::string::npos) << text;
    for (const char* expected :
         {"ファイル: f\\x1b]0;t\\x07\n", "「\\x1b[2Ja」「\\x07」",
          "NUL バイト (\\x00 と書きます): 1 個、2 行目\n",
          "制御文字を含む行 (\\x1b のように書きます): 1, 2 行目\n",
          "  - NUL バイトがあり、詩にそのまま入ります (テキストのファイルではないようです)\n",
          "  - 制御文字があり、詩にそのまま入ります\n"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

TEST(CheckReportText, NamesTheEndlessBreadths)
{
    // From a the walk can reach t, and t and u lead only to each other, so such a line finds no
    // end.
    const std::string text = formatCheckReport(check("EOS a\r\na d t\r\nd\r\nt u\r\nu t"), "f");
    EXPECT_NE(text.find("終わらない行: 幅 6〜10 "), std::string::npos) << text;
    EXPECT_NE(text.find("例: 「t」 → 「u」 → 「t」"), std::string::npos) << text;
}

} // namespace
} // namespace utahako::cli
