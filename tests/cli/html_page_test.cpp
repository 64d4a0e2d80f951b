/*
 * Checks the HTML built from poems: the escaping of text, one poem as an article, the whole page
 * with its title and footer, and the references that stand in for characters code page 932 lacks.
 * The tests pass small poems to a builder and compare the string it returns, either whole or
 * reduced by a helper to its paragraphs, its tag names or its footer text. Tests of whole pages
 * start from the same settings and change fields of their own copy, so none depends on another.
 */
#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "cli/html_page.h"
#include "test_support.h"

namespace utahako::cli {
namespace {

// U+FFFD as its three UTF-8 bytes, expected wherever a byte or control may not reach the page.
const std::string kReplacement = "\xEF\xBF\xBD";

struct EscapeCase
{
    const char* name;
    std::string text;
    std::string escaped;
};

TEST(EscapeHtml, LeavesNoMarkupNoBrokenTextAndNoControls)
{
    // The count of replacements depends on the cause: a character cut after two bytes gives two,
    // while a C1 control, also two bytes, gives one because it decodes as a character. The text
    // with a NUL passes its length, 7, since a plain literal would end at the NUL. The C1 literal
    // is split before the b, which is a hex digit and would otherwise join the escape.
    const EscapeCase cases[] = {
        {"Japanese and half-width kana stay", "春の夜ｺｰﾋｰ〜、。", "春の夜ｺｰﾋｰ〜、。"},
        {"markup characters", "<b a=\"1\" c='2'>&amp;</b>",
         "&lt;b a=&quot;1&quot; c=&#39;2&#39;&gt;&amp;amp;&lt;/b&gt;"},
        {"a script cannot open", "</p><script>alert(1)</script>",
         "&lt;/p&gt;&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"a comment cannot open", "<!-- -->", "&lt;!-- --&gt;"},
        {"bytes that fit no sequence", "a\x82z\xFF", "a" + kReplacement + "z" + kReplacement},
        {"a character cut short", "雨\xE3\x81", "雨" + kReplacement + kReplacement},
        {"C0 controls, DEL and CR", std::string("a\0b\x01\x1B\x7F\r", 7),
         "a" + kReplacement + "b" + kReplacement + kReplacement + kReplacement + kReplacement},
        {"tab and line feed stay", "a\tb\nc", "a\tb\nc"},
        {"C1 controls",
         "a\xC2\x85"
         "b\xC2\x9F",
         "a" + kReplacement + "b" + kReplacement},
        {"the letters after the C1 controls stay", "\xC2\xA0\xC2\xA9", "\xC2\xA0\xC2\xA9"},
        {"U+FFFD itself stays", kReplacement, kReplacement},
    };
    for (const EscapeCase& c : cases) {
        EXPECT_EQ(escapeHtml(c.text), c.escaped) << c.name;
    }
}

// The contents of each <p>, in order.
std::vector<std::string> paragraphs(const std::string& html)
{
    std::vector<std::string> found;
    // Only an opening tag without attributes matches, so paragraphs with the class "phrased" are
    // not found here.
    for (std::size_t at = html.find("<p>"); at != std::string::npos; at = html.find("<p>", at)) {
        at += 3;
        const std::size_t end = html.find("</p>", at);
        // A paragraph left unclosed ends the list and is not counted itself.
        if (end == std::string::npos) {
            break;
        }
        found.push_back(html.substr(at, end - at));
    }
    return found;
}

using test::countOf;

// Each tag's opening, "<p", "</article", "<!DOCTYPE", in order: what the page is made of.
std::vector<std::string> tags(const std::string& html)
{
    std::vector<std::string> found;
    for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        std::size_t end = at + 1;
        if (end < html.size() && (html[end] == '/' || html[end] == '!')) {
            ++end;
        }
        // Attributes are left out, so a paragraph with a class and one without both read "<p". A
        // comment would show as "<!--", since hyphens are taken too. The cast matters because
        // isalpha is undefined for negative values, which the bytes of Japanese text can be where
        // char is signed.
        while (end < html.size() &&
               (std::isalpha(static_cast<unsigned char>(html[end])) != 0 || html[end] == '-')) {
            ++end;
        }
        found.push_back(html.substr(at, end - at));
    }
    return found;
}

TEST(HtmlPoem, EachVerseLineIsOneParagraphInOneArticle)
{
    const std::string html = htmlPoem("春の風\r\n\r\n<雨> & 夜\r\n月");
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // check.
    EXPECT_EQ(html.rfind("<article class=\"poem\">\n", 0), 0u);
    EXPECT_EQ(html.substr(html.size() - 11), "</article>\n");
    // The empty line stays a line: a blank column, as the text has it.
    EXPECT_EQ(paragraphs(html),
              (std::vector<std::string>{"春の風", "", "&lt;雨&gt; &amp; 夜", "月"}));
    // A final line end closes its line and adds no empty paragraph, and an empty poem has no
    // paragraphs at all.
    EXPECT_EQ(paragraphs(htmlPoem("")), std::vector<std::string>{});
    EXPECT_EQ(paragraphs(htmlPoem("一行\r\n")), std::vector<std::string>{"一行"});
    EXPECT_EQ(paragraphs(htmlPoem("LF だけ\n次\n")), (std::vector<std::string>{"LF だけ", "次"}));
}

TEST(HtmlPoem, ALongLineMayBreakOnlyWhereAPhraseEnds)
{
    // 春の|風が|<吹く> and 12月の|夜: the ends as the walk wrote them, the lines' own last ones
    // too.
    const std::string poem = "春の風が<吹く>\r\n12月の夜\r\n";
    // Byte offsets into the poem, line ends included: 春の is 6 bytes, 風が ends at 12, and <吹く> adds
    // 8 to reach 20. CR+LF moves the second line's start to 22, so 12月の ends at 30 and 夜 at 33.
    // The offsets 20 and 33 fall on line ends and give no break mark.
    const std::vector<std::size_t> ends = {6, 12, 20, 30, 33};
    EXPECT_EQ(htmlPoem(poem, ends), "<article class=\"poem\">\n"
                                    "<p class=\"phrased\">春の<wbr>風が<wbr>&lt;吹く&gt;</p>\n"
                                    "<p class=\"phrased\"><span class=\"tcy\">12</span>月の"
                                    "<wbr>夜</p>\n"
                                    "</article>\n");
    // The page keeps the words of such a line together.
    EXPECT_NE(htmlPageStart(poem).find("word-break: keep-all"), std::string::npos);
}

TEST(HtmlPoem, ShortNumbersStandUprightLongOnesDoNot)
{
    struct Case
    {
        std::string line;
        std::string html;
    };
    // The whole run of digits decides: one or two ASCII digits get the span, three or more stay
    // bare, with no part of 456 or 2026 wrapped. Full-width digits are left as they are.
    const Case cases[] = {
        {"7月", "<span class=\"tcy\">7</span>月"},
        {"12時の<鐘>", "<span class=\"tcy\">12</span>時の&lt;鐘&gt;"},
        {"2026年", "2026年"},
        {"1と23と456", "<span class=\"tcy\">1</span>と<span class=\"tcy\">23</span>と456"},
        {"&9", "&amp;<span class=\"tcy\">9</span>"},
        {"１２月", "１２月"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paragraphs(htmlPoem(c.line + "\r\n")), std::vector<std::string>{c.html})
            << c.line;
    }
}

PageSettings settings()
{
    PageSettings s;
    // The rows are a full-width digit and the seed is the largest 64-bit unsigned value, so the
    // footer test also shows that the text is kept as typed and that no digit of the seed is lost.
    s.phraseFileName = "phrase_m";
    s.parameters.breadth = 4;
    s.parameters.rows = "６";
    s.parameters.minWords = "2";
    s.parameters.maxWords = "5";
    s.seed = 18446744073709551615u;
    s.count = 1;
    return s;
}

// The footer's text, without its tags.
std::string footer(const std::string& html)
{
    const auto start = html.find("<footer>");
    const auto end = html.find("</footer>");
    // A page without a footer gives an empty text, which fails the comparisons instead of
    // throwing.
    if (start == std::string::npos || end == std::string::npos) {
        return {};
    }
    std::string text;
    bool inTag = false;
    for (const char c : html.substr(start, end - start)) {
        // Only raw angle brackets switch the state, so escaped ones remain in the text as
        // references.
        if (c == '<' || c == '>') {
            inTag = c == '<';
        } else if (!inTag) {
            text += c;
        }
    }
    return text;
}

TEST(HtmlPage, IsOneStandalonePageInVerticalWriting)
{
    const std::vector<std::string> poems = {"春の風\r\n夜の雨\r\n", "月\r\n"};
    const std::string html = htmlPage(poems, settings());
    EXPECT_EQ(
        html.rfind("<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">", 0), 0u);
    // 16 is the length of the expected ending, both line feeds included.
    EXPECT_EQ(html.substr(html.size() - 16), "</body>\n</html>\n");
    EXPECT_NE(html.find("writing-mode: vertical-rl;"), std::string::npos);
    EXPECT_NE(html.find("\"Noto Serif CJK JP\""), std::string::npos);
    EXPECT_NE(html.find("serif;\n"), std::string::npos);
    EXPECT_NE(html.find("<title>春の風 ・ ウタハコ</title>"), std::string::npos);
    // Nothing to run and nothing to fetch, and a policy that forbids both.
    for (const char* outside : {"<script", "src=", "href=", "url(", "@import", "<link", "<img",
                                "<iframe", "http:", "https:", "javascript:"}) {
        // The policy's own "default-src" and "style-src" do not match "src=", as a space follows
        // them.
        EXPECT_EQ(html.find(outside), std::string::npos) << outside;
    }
    EXPECT_NE(html.find("content=\"default-src 'none'; style-src 'unsafe-inline'\""),
              std::string::npos);
    // One article per poem, in the poems' order.
    EXPECT_EQ(paragraphs(html.substr(0, html.find("<footer>"))),
              (std::vector<std::string>{"春の風", "夜の雨", "月"}));
    EXPECT_EQ(countOf(html, "<article class=\"poem\">"), 2u);
}

TEST(HtmlPage, FooterTellsTheOptionsAndTheSeed)
{
    PageSettings s = settings();
    EXPECT_EQ(footer(htmlPage(std::vector<std::string>{"月\r\n"}, s)),
              "\nウタハコ ・ phrase_m ・ 選択幅 4 ・ 行数 ６ ・ フレーズ数 2〜5 ・ 種 "
              "18446744073709551615\n");
    // The number of poems shown comes from the settings, not from the list, which still holds one.
    // With a count of 1 the footer stops at the seed.
    s.count = 3;
    s.seed = 0;
    EXPECT_NE(footer(htmlPage(std::vector<std::string>{"月\r\n"}, s)).find("種 0 ・ 3 編\n"),
              std::string::npos);
}

// Whatever the texts hold, the page has the same elements as one made of plain words.
TEST(HtmlPage, TextsFromFilesAndArgumentsNeverBecomeMarkup)
{
    // Tries to close the paragraph and the article, opens a script and a comment, and ends with
    // quotes, an ampersand, a stray byte and a control.
    const std::string hostile = "</p></article><script>x()</script><!--\"'&\x82\x01";
    PageSettings s = settings();
    s.phraseFileName = "<img src=x onerror=y>.txt";
    s.parameters.rows = "\"><style>";
    s.parameters.minWords = "</footer>";
    s.parameters.maxWords = "&lt;";
    const std::vector<std::string> poems = {hostile + "\r\n" + hostile + "\r\n", hostile};
    const std::string page = htmlPage(poems, s);

    PageSettings plain = settings();
    // The same shape as the hostile poems, two lines and then one, so any difference in the tags
    // must come from the texts themselves.
    const std::vector<std::string> plainPoems = {"a\r\nb\r\n", "c"};
    EXPECT_EQ(tags(page), tags(htmlPage(plainPoems, plain)));
    EXPECT_NE(page.find("&lt;img src=x onerror=y&gt;.txt"), std::string::npos);
    // A reference typed as an argument is escaped again, so the reader sees the characters that
    // were typed.
    EXPECT_NE(page.find("フレーズ数 &lt;/footer&gt;〜&amp;lt;</span>"), std::string::npos);
}

TEST(HtmlPage, TheTitleIsTheFirstLineCutShort)
{
    PageSettings s = settings();
    // Forty characters are 120 bytes, so a limit counted in bytes would fail here. Exactly forty
    // stay whole; a forty-first is dropped and an ellipsis marks the cut. With 39 letters and two
    // angle brackets, the first bracket is the fortieth character and stays as a whole reference.
    std::string forty;
    for (int i = 0; i < 40; ++i) {
        forty += "夜";
    }
    EXPECT_NE(htmlPage(std::vector<std::string>{forty + "\r\n"}, s)
                  .find("<title>" + forty + " ・ ウタハコ</title>"),
              std::string::npos);
    EXPECT_NE(htmlPage(std::vector<std::string>{forty + "&海\r\n"}, s)
                  .find("<title>" + forty + "… ・ ウタハコ</title>"),
              std::string::npos);
    // Cut between characters, never inside one, and after escaping nothing but whole references.
    EXPECT_NE(htmlPage(std::vector<std::string>{std::string(39, 'a') + "<<\r\n"}, s)
                  .find("<title>" + std::string(39, 'a') + "&lt;… ・ ウタハコ</title>"),
              std::string::npos);
    // The cut applies to the title alone; the paragraph keeps the full line.
    EXPECT_EQ(paragraphs(htmlPage(std::vector<std::string>{forty + "&海\r\n"}, s)).front(),
              forty + "&amp;海");
}

TEST(HtmlPage, ForCodePage932ACharacterItLacksBecomesAReference)
{
    EXPECT_NE(htmlPageStart("月\r\n", "Shift_JIS").find("<head>\n<meta charset=\"Shift_JIS\">\n"),
              std::string::npos);
    EXPECT_NE(htmlPageStart("月\r\n").find("<head>\n<meta charset=\"utf-8\">\n"),
              std::string::npos);
    // Existing markup and references pass through untouched, so this step works on a finished
    // page. Half-width kana stay because the code page has them.
    EXPECT_EQ(
        cp932WithReferences("<p>春の\xF0\xA0\xAE\xB7野家 \xF0\x9F\x98\x80 ｺｰﾋｰ &amp; é</p>\n"),
        "<p>春の&#x20BB7;野家 &#x1F600; ｺｰﾋｰ &amp; &#xE9;</p>\n");
    EXPECT_EQ(cp932WithReferences("\xEF\xBF\xBD"), "&#xFFFD;");
    EXPECT_EQ(cp932WithReferences(""), "");
}

TEST(HtmlPage, AnEmptyFirstLineLeavesTheProgramsNameAsTitle)
{
    PageSettings s = settings();
    // The title does not move on to the second line, although that one has text.
    EXPECT_NE(htmlPage(std::vector<std::string>{"\r\n月\r\n"}, s).find("<title>ウタハコ</title>"),
              std::string::npos);
    EXPECT_NE(htmlPage(std::vector<std::string>{}, s).find("<title>ウタハコ</title>"),
              std::string::npos);
}

} // namespace
} // namespace utahako::cli
