#include "cli/html_page.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/encoder.h"
#include "text/utf8.h"
#include "utahako/version.h"

namespace utahako::cli {
namespace {

// U+FFFD in UTF-8, written in place of a control character.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
// Counts code points, not bytes: a first line of 41 characters is cut to 40 and an ellipsis.
constexpr std::size_t kTitleCharacters = 40;

// The page loads nothing and runs nothing; the policy keeps it so even for a text that slipped
// through as markup. Mincho faces first: Japanese verse is set in them.
constexpr std::string_view kHead = R"(<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset=")";

// Begins by closing the quote that kHead leaves open, so the charset lands inside the attribute,
// and ends with an open quote for the generator's value. Under default-src 'none', the
// 'unsafe-inline' for styles is what lets the page's own style block apply.
constexpr std::string_view kHeadAfterCharset = R"(">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; style-src 'unsafe-inline'">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="generator" content=")";

constexpr std::string_view kStyle = R"(<style>
:root {
  color-scheme: light;
  --paper: #f8f4ea;
  --ink: #24211d;
  --quiet: #9b9384;
}
html {
  background: var(--paper);
  color: var(--ink);
}
body {
  margin: 0;
  min-height: 100vh;
  display: flex;
  flex-direction: column;
  font-family: "Hiragino Mincho ProN", "Hiragino Mincho Pro", "Yu Mincho", YuMincho,
    "Noto Serif CJK JP", "Noto Serif JP", "Source Han Serif JP", "IPAexMincho", "IPAMincho",
    "BIZ UDPMincho", "MS PMincho", "MS Mincho", serif;
}
main {
  flex: 1;
  display: flex;
  flex-direction: row-reverse;
  flex-wrap: wrap;
  justify-content: center;
  align-content: center;
  align-items: flex-start;
  gap: 4.5rem 5rem;
  padding: 4.5rem 3rem 3rem;
}
.poem {
  writing-mode: vertical-rl;
  text-orientation: mixed;
  max-inline-size: min(26em, 100vh - 11rem);
  margin: 0;
  font-size: 1.45rem;
  line-height: 2.3;
  letter-spacing: 0.14em;
  line-break: strict;
}
.poem p {
  margin: 0;
  padding-inline-start: 1em;
  text-indent: -1em;
}
.poem p.phrased {
  word-break: keep-all;
  overflow-wrap: anywhere;
}
.poem p:empty::before {
  content: "\3000";
}
.tcy {
  text-combine-upright: all;
}
footer {
  padding: 0 1.5rem 1.75rem;
  color: var(--quiet);
  font-size: 0.72rem;
  letter-spacing: 0.08em;
  text-align: center;
}
footer p {
  margin: 0;
}
footer span {
  white-space: nowrap;
}
@media print {
  html {
    background: none;
  }
  main {
    padding-top: 2rem;
  }
}
</style>
</head>
<body>
<main>
)";

// Goes byte by byte. The bytes of a multi-byte character are all 0x80 or above, so they never
// match a markup character and pass through unchanged. A CR counts as a control character here and
// comes out as U+FFFD, so callers must take line ends off first.
void appendEscaped(std::string& out, std::string_view text)
{
    const std::string valid = repairUtf8(text);
    for (std::size_t i = 0; i < valid.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(valid[i]);
        switch (c) {
        case '&':
            out += "&amp;";
            continue;
        case '<':
            out += "&lt;";
            continue;
        case '>':
            out += "&gt;";
            continue;
        case '"':
            out += "&quot;";
            continue;
        case '\'':
            out += "&#39;";
            continue;
        default:
            break;
        }
        // C0 controls but tab and line feed, DEL, and the C1 controls (C2 80 to C2 9F).
        if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) {
            out += kReplacement;
        } else if (c == 0xC2 && i + 1 < valid.size() &&
                   static_cast<unsigned char>(valid[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(valid[i + 1]) <= 0x9F) {
            out += kReplacement;
            // Skips the second byte of the C1 control as well. C2 85 becomes one U+FFFD; without
            // this step the 85 would follow it as a stray byte and break the UTF-8.
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A number of one or two ASCII digits stands upright in the column, as vertical text sets it;
// longer ones stay turned, since three or more squeezed into one square would not read.
void appendLine(std::string& out, std::string_view line)
{
    // start is the first byte not yet written and i is where the scan stands. In "12月345日" the run
    // 12 gets a span and start moves to 2; the run 345 is too long, so start stays, and the call
    // after the loop writes 月345日 in one piece.
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        if (!isDigit(line[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && isDigit(line[end])) {
            ++end;
        }
        if (end - i <= 2) {
            appendEscaped(out, line.substr(start, i - start));
            out += "<span class=\"tcy\">";
            out.append(line.substr(i, end - i));
            out += "</span>";
            start = end;
        }
        // Steps over the whole run, even one that got no span. Going on from its second digit
        // would find the 45 of 345 and set it upright as a number of its own.
        i = end;
    }
    appendEscaped(out, line.substr(start));
}

// The poem's lines without their ends, each with where it begins in the poem; a last line
// without an end counts too.
template <typename Each> void forEachLine(std::string_view poem, Each each)
{
    std::size_t at = 0;
    while (at < poem.size()) {
        const std::size_t end = poem.find('\n', at);
        std::string_view line = poem.substr(at, end == std::string_view::npos ? end : end - at);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        each(line, at);
        if (end == std::string_view::npos) {
            break;
        }
        at = end + 1;
    }
}

// Takes off the line end by the same rule as forEachLine. With no line feed, find gives npos and
// substr takes the whole poem; an empty poem gives an empty view.
std::string_view firstLine(std::string_view poem)
{
    std::string_view line = poem.substr(0, poem.find('\n'));
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

} // namespace

std::string escapeHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    appendEscaped(out, text);
    return out;
}

// charset goes into the attribute unescaped, so pass only a fixed label, not text from a user.
std::string htmlPageStart(std::string_view firstPoem, std::string_view charset)
{
    std::string out(kHead);
    out += charset;
    out += kHeadAfterCharset;
    out += "ウタハコ ";
    out += version::kText;
    out += "\">\n<title>";
    // A tab or a list of pages shows a few words of a title; a line of a thousand phrases would
    // only make the head heavy.
    std::string title = repairUtf8(firstLine(firstPoem));
    // A byte whose top two bits are 10 continues a character, and any other byte starts one; this
    // holds because the title was repaired first. At the 41st start, i is just past the 40th
    // character, so the cut falls between two characters.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < title.size(); ++i) {
        if ((static_cast<unsigned char>(title[i]) & 0xC0) != 0x80 &&
            ++characters > kTitleCharacters) {
            title.resize(i);
            title += "…";
            break;
        }
    }
    // Escaped only after the cut, so a reference such as &amp; counts as one character and cannot
    // be cut in half. An empty first line leaves the program's name alone, without a separator.
    if (!title.empty()) {
        appendEscaped(out, title);
        out += " ・ ";
    }
    out += "ウタハコ</title>\n";
    out += kStyle;
    return out;
}

std::string htmlPoem(std::string_view poem, std::span<const std::size_t> phraseEnds)
{
    std::string out = "<article class=\"poem\">\n";
    // The page keeps the words of a line together (keep-all) and may break it only at <wbr>,
    // after a phrase; a phrase longer than a column still breaks where it must.
    const bool phrased = !phraseEnds.empty();
    std::size_t next = 0;
    forEachLine(poem, [&](std::string_view line, std::size_t start) {
        out += phrased ? "<p class=\"phrased\">" : "<p>";
        std::size_t from = 0;
        for (; next < phraseEnds.size() && phraseEnds[next] <= start + line.size(); ++next) {
            if (phraseEnds[next] <= start + from) {
                continue;
            }
            const std::size_t to = phraseEnds[next] - start;
            // A number stays whole, upright or not, even where the walk wrote it in two.
            if (to < line.size() && isDigit(line[to - 1]) && isDigit(line[to])) {
                continue;
            }
            appendLine(out, line.substr(from, to - from));
            from = to;
            if (from < line.size()) {
                out += "<wbr>";
            }
        }
        appendLine(out, line.substr(from));
        out += "</p>\n";
    });
    out += "</article>\n";
    return out;
}

// The rows and the phrase limits are kept as typed text and need escaping like the file name; the
// breadth, seed and count are numbers, and to_string gives nothing to escape.
std::string htmlPageEnd(const PageSettings& settings)
{
    const PoemParameters& parameters = settings.parameters;
    std::vector<std::string> items = {
        "ウタハコ",
        escapeHtml(settings.phraseFileName),
        "選択幅 " + std::to_string(parameters.breadth),
        "行数 " + escapeHtml(parameters.rows),
        "フレーズ数 " + escapeHtml(parameters.minWords) + "〜" + escapeHtml(parameters.maxWords),
        "種 " + std::to_string(settings.seed),
    };
    if (settings.count > 1) {
        items.push_back(std::to_string(settings.count) + " 編");
    }
    // Each item kept whole where a narrow window wraps the line.
    std::string out = "</main>\n<footer>\n<p>";
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The separator stands outside the span, so a narrow window can break the line there but
        // not inside an item.
        out += (i == 0 ? "<span>" : " ・ <span>") + items[i] + "</span>";
    }
    out += "</p>\n</footer>\n</body>\n</html>\n";
    return out;
}

// The result is still UTF-8. The encoder is asked only whether it can hold a character, and its
// bytes are thrown away; the real conversion is left to the writing of the output.
std::string cp932WithReferences(std::string_view html)
{
    static const std::unique_ptr<TextEncoder> cp932 = createCp932Encoder();
    std::string out;
    out.reserve(html.size());
    for (std::size_t i = 0; i < html.size();) {
        const Utf8Char c = readUtf8Char(html.substr(i), BrokenUtf8::EachByte);
        const std::string_view piece = html.substr(i, c.length);
        i += c.length;
        if (c.code >= 0x80) {
            // New for each character, so a count other than zero speaks of this one alone.
            DroppedCharacters dropped;
            cp932->encode(piece, dropped);
            if (dropped.count != 0) {
                constexpr char kHex[] = "0123456789ABCDEF";
                std::string digits;
                // Takes the lowest four bits first, so each digit goes in at the front: U+1F600
                // grows as 0, 00, 600, F600, 1F600 and gives &#x1F600;.
                for (char32_t code = c.code; code != 0; code >>= 4) {
                    digits.insert(digits.begin(), kHex[code & 0xF]);
                }
                out += "&#x" + digits + ";";
                continue;
            }
        }
        out += piece;
    }
    return out;
}

// Labels the page utf-8, the default charset. The footer's count comes from settings, not from the
// number of poems passed, so the caller must keep the two equal. With no poems the page has a
// plain title and no articles.
std::string htmlPage(std::span<const std::string> poems, const PageSettings& settings)
{
    std::string out = htmlPageStart(poems.empty() ? std::string_view() : poems.front());
    for (const std::string& poem : poems) {
        out += htmlPoem(poem);
    }
    out += htmlPageEnd(settings);
    return out;
}

} // namespace utahako::cli
