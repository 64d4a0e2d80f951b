// The poem page: whatever a poem or a footer value holds, the page's markup stays the page's own
// and reading the text back out of it gives the text, made valid UTF-8 with its control
// characters replaced.
//
// Input: a poem's text up to the first NUL byte; the rest, cut at the next NULs, gives the
// phrase file's name and the three values of the footer.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/html_page.h"
#include "text/encoder.h"
#include "text/utf8.h"

namespace {

using namespace utahako;

// Aborting is what makes the fuzzer count the input as a failure and keep it. Callers rely on it
// not returning when the property is broken: the code after a check uses what the check
// established.
void check(bool holds, const char* what, std::string_view text)
{
    if (!holds) {
        // The view has no terminating NUL, so the precision bounds the read, here to 200 bytes at
        // most. Printing also stops at a NUL byte inside the text.
        std::fprintf(stderr, "property broken: %s\n  text \"%.*s\"\n", what,
                     static_cast<int>(text.size() > 200 ? 200 : text.size()), text.data());
        std::abort();
    }
}

// The text as the page must show it: valid UTF-8, controls but tab and line feed as U+FFFD.
std::string shown(std::string_view text)
{
    // Repairing comes first so that the loop sees only whole characters: a byte C2 is then the
    // first of a two-byte character and not a stray.
    const std::string valid = repairUtf8(text);
    std::string out;
    for (std::size_t i = 0; i < valid.size(); ++i) {
        const auto c = static_cast<unsigned char>(valid[i]);
        // U+0080 to U+009F are C2 80 to C2 9F in UTF-8. C2 A0, the no-break space, is the first
        // character after them and is kept.
        const bool c1 =
            c == 0xC2 && i + 1 < valid.size() && static_cast<unsigned char>(valid[i + 1]) < 0xA0;
        if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F || c1) {
            out += "\xEF\xBF\xBD";
            // Passes over the second byte too, so that one control character gives one U+FFFD and
            // no continuation byte is left on its own.
            i += c1 ? 1 : 0;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Reads escaped text back; fails on any markup character left bare.
std::string unescape(std::string_view html)
{
    // The text is read once from left to right and nothing put out is read again, so "&amp;lt;"
    // gives "&lt;" and not "<".
    static constexpr std::pair<std::string_view, char> kReferences[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};
    std::string out;
    for (std::size_t i = 0; i < html.size();) {
        check(html[i] != '<' && html[i] != '>' && html[i] != '"' && html[i] != '\'',
              "a markup character left bare", html);
        if (html[i] != '&') {
            out += html[i++];
            continue;
        }
        bool known = false;
        for (const auto& [reference, c] : kReferences) {
            if (html.substr(i).starts_with(reference)) {
                out += c;
                i += reference.size();
                known = true;
                break;
            }
        }
        // An unknown reference aborts here, which also keeps the loop from standing still, as i
        // has not moved.
        check(known, "an ampersand that starts no reference", html.substr(i));
    }
    return out;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// One paragraph's contents: upright numbers of one or two digits, nothing else but text.
std::string lineText(std::string_view html)
{
    constexpr std::string_view kOpen = "<span class=\"tcy\">";
    constexpr std::string_view kClose = "</span>";
    std::string text;
    while (!html.empty()) {
        const std::size_t open = html.find(kOpen);
        // With no span left, open is npos and this takes all the rest. Any other tag fails in
        // unescape, which lets no bare "<" through.
        text += unescape(html.substr(0, open));
        if (open == std::string_view::npos) {
            break;
        }
        html.remove_prefix(open + kOpen.size());
        const std::size_t close = html.find(kClose);
        check(close != std::string_view::npos, "an upright number not closed", html);
        const std::string_view digits = html.substr(0, close);
        // With at most two bytes, the first and the last are all there are, so these two tests
        // cover the whole span.
        check(!digits.empty() && digits.size() <= 2 && isDigit(digits[0]) && isDigit(digits.back()),
              "an upright span that is no short number", digits);
        // The digits before may also come from the previous span, so two spans side by side fail
        // here. "123" written as a span of "12" and a bare "3" fails at the check after the span
        // instead.
        check(text.empty() || !isDigit(text.back()), "a number cut in two", digits);
        text += digits;
        html.remove_prefix(close + kClose.size());
        check(html.empty() || !isDigit(html[0]), "a number cut in two", html);
    }
    return text;
}

// Cuts as the page is expected to: a line feed ends a line, so "a\r\nb\n" gives "a" and "b" with
// no empty line after them, while "\n\n" gives two empty lines. One carriage return before the
// line feed is dropped, and an empty poem has no lines.
std::vector<std::string> lines(std::string_view poem)
{
    std::vector<std::string> found;
    while (!poem.empty()) {
        const std::size_t end = poem.find('\n');
        std::string_view line = poem.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        found.emplace_back(line);
        if (end == std::string_view::npos) {
            break;
        }
        poem.remove_prefix(end + 1);
    }
    return found;
}

// Declared ahead because checkPoem calls it before its definition.
void checkPhrasedPoem(const std::string& poem);

// Phrase ends as a walk gives them: at characters of its valid UTF-8, here after every third.
std::vector<std::size_t> phraseEndsOf(std::string_view poem)
{
    // The ends are byte offsets just past a character, in rising order. Four characters of three
    // bytes each give the single end 9. Line feeds count as characters too, so an end may fall on
    // a line's edge, and a poem of fewer than three characters has none.
    std::vector<std::size_t> ends;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < poem.size();) {
        i += readUtf8Char(poem.substr(i), BrokenUtf8::EachByte).length;
        if (++characters % 3 == 0) {
            ends.push_back(i);
        }
    }
    return ends;
}

// A phrased paragraph's text with its breaks taken out, each of them checked to stand where a
// phrase ends inside the line.
std::string withoutBreaks(std::string_view html, std::size_t lineStart, std::size_t lineSize,
                          const std::vector<std::size_t>& ends, std::string_view line)
{
    constexpr std::string_view kBreak = "<wbr>";
    std::string text;
    std::size_t from = 0;
    for (std::size_t at = html.find(kBreak); at != std::string_view::npos;
         at = html.find(kBreak, from)) {
        // Only the breaks are taken out. The spans of upright numbers stay, for lineText to read.
        text += html.substr(from, at - from);
        from = at + kBreak.size();
        // Parsing the text up to each break also rejects a break inside an upright number, since
        // its span would not be closed yet.
        const std::string shownSoFar = lineText(text);
        // Offsets into the markup and into the poem differ by tags and references, so the two are
        // compared as shown text. An end at the line's very start or end does not count, and
        // testing end > lineStart first keeps the subtraction from wrapping.
        check(std::any_of(ends.begin(), ends.end(),
                          [&](std::size_t end) {
                              return end > lineStart && end < lineStart + lineSize &&
                                     shown(line.substr(0, end - lineStart)) == shownSoFar;
                          }),
              "a break where no phrase ends", html);
    }
    text += html.substr(from);
    return text;
}

void checkPoem(std::string_view poem)
{
    // Phrase ends are offsets into valid UTF-8, so the phrased check gets the repaired poem, while
    // the plain article below is made from the raw bytes.
    checkPhrasedPoem(repairUtf8(poem));
    const std::string html = cli::htmlPoem(poem);
    check(isValidUtf8(html), "the article is no valid UTF-8", poem);
    std::string_view rest = html;
    constexpr std::string_view kStart = "<article class=\"poem\">\n";
    constexpr std::string_view kEnd = "</article>\n";
    check(rest.starts_with(kStart) && rest.ends_with(kEnd), "no article around the poem", poem);
    // The start and end tags cannot overlap, as no tail of the one begins the other, so once both
    // are found the length left is not negative.
    rest = rest.substr(kStart.size(), rest.size() - kStart.size() - kEnd.size());
    for (const std::string& line : lines(poem)) {
        check(rest.starts_with("<p>"), "a line is no paragraph", rest);
        const std::size_t end = rest.find("</p>\n");
        check(end != std::string_view::npos, "a paragraph not closed", rest);
        // 3 is the length of "<p>". Text that held a bare "</p>" would end the paragraph early and
        // fail to read back.
        check(lineText(rest.substr(3, end - 3)) == shown(line), "a line reads back otherwise",
              line);
        rest.remove_prefix(end + 5);
    }
    // The loop took one paragraph for each line in order, so anything left is a paragraph without
    // a line.
    check(rest.empty(), "more paragraphs than lines", rest);
}

// With the walk's phrase ends, each line reads back the same, a break only where a phrase ends.
void checkPhrasedPoem(const std::string& poem)
{
    const std::vector<std::size_t> ends = phraseEndsOf(poem);
    const std::string html = cli::htmlPoem(poem, ends);
    check(isValidUtf8(html), "the phrased article is no valid UTF-8", poem);
    std::string_view rest = html;
    constexpr std::string_view kStart = "<article class=\"poem\">\n";
    constexpr std::string_view kEnd = "</article>\n";
    constexpr std::string_view kOpen = "<p class=\"phrased\">";
    check(rest.starts_with(kStart) && rest.ends_with(kEnd), "no article around the poem", poem);
    rest = rest.substr(kStart.size(), rest.size() - kStart.size() - kEnd.size());
    std::size_t lineStart = 0;
    for (const std::string& line : lines(poem)) {
        // The class depends on the whole poem and not on the line: with any phrase end at all,
        // even a line without a break is marked as phrased.
        const bool phrased = !ends.empty();
        const std::string_view open = phrased ? kOpen : std::string_view("<p>");
        check(rest.starts_with(open), "a phrased line is no paragraph", rest);
        const std::size_t end = rest.find("</p>\n");
        check(end != std::string_view::npos, "a paragraph not closed", rest);
        const std::string_view inner = rest.substr(open.size(), end - open.size());
        // The breaks must go first, because lineText fails on any tag but the upright span.
        check(lineText(withoutBreaks(inner, lineStart, line.size(), ends, line)) == shown(line),
              "a phrased line reads back otherwise", line);
        rest.remove_prefix(end + 5);
        // Searching the poem itself counts the carriage return that lines drops. After a last line
        // without a line feed, npos + 1 wraps to 0, but the loop is over by then.
        lineStart = poem.find('\n', lineStart) + 1;
    }
    check(rest.empty(), "more paragraphs than lines", rest);
}

// The head: titled by a few words of the first line, and nothing of them outside the title.
void checkHead(std::string_view poem)
{
    const std::string head = cli::htmlPageStart(poem);
    // The head of an empty poem is the pattern for everything after the title.
    const std::string plain = cli::htmlPageStart("");
    check(isValidUtf8(head), "the head is no valid UTF-8", poem);
    const std::size_t start = head.find("<title>") + 7;
    const std::size_t end = head.find("</title>");
    check(end != std::string::npos && head.find("</title>", end + 1) == std::string::npos,
          "the title does not end once", head);
    const std::string title = unescape(std::string_view(head).substr(start, end - start));
    const std::vector<std::string> poemLines = lines(poem);
    const std::string first = poemLines.empty() ? std::string() : shown(poemLines.front());
    constexpr std::string_view kName = " ・ ウタハコ";
    if (first.empty()) {
        check(title == "ウタハコ", "an empty first line gave a title", title);
    } else {
        check(title.ends_with(kName), "the title lost the program's name", title);
        std::string_view words(title);
        words.remove_suffix(kName.size());
        const bool whole = words == first;
        // The ellipsis takes three bytes, so the size test demands that something was really cut:
        // for a first line of 30 bytes, at most 29 may stand before the ellipsis.
        const bool cut = words.ends_with("…") && words.size() < first.size() + 3 &&
                         first.starts_with(words.substr(0, words.size() - 3));
        check(whole || cut, "the title is not the first line", title);
    }
    check(head.substr(end) == plain.substr(plain.find("</title>")), "the head ends otherwise",
          head);
}

// Needs four fields, in this order: the file's name, the rows, the fewest words and the most
// words.
void checkFooter(const std::vector<std::string_view>& fields)
{
    cli::PageSettings settings;
    settings.phraseFileName = fields[0];
    settings.parameters.rows = fields[1];
    settings.parameters.minWords = fields[2];
    settings.parameters.maxWords = fields[3];
    cli::PageSettings plain;
    plain.phraseFileName = "p";
    const std::string html = cli::htmlPageEnd(settings);
    check(isValidUtf8(html), "the footer is no valid UTF-8", html);
    // Between the plain footer's tags lie only texts; the same tags must frame these.
    const std::string frame = cli::htmlPageEnd(plain);
    std::size_t at = 0;
    std::size_t frameAt = 0;
    while (frameAt < frame.size()) {
        const std::size_t tag = frame.find('<', frameAt);
        if (tag == std::string::npos) {
            check(html.substr(at) == frame.substr(frameAt), "the footer ends otherwise", html);
            break;
        }
        const std::size_t tagEnd = frame.find('>', tag) + 1;
        const std::string_view markup = std::string_view(frame).substr(tag, tagEnd - tag);
        const std::size_t found = html.find(markup, at);
        check(found != std::string::npos, "a tag of the footer is missing", html);
        // Called for its checks alone: a tag that the plain footer does not have at this place
        // aborts as a bare markup character.
        unescape(std::string_view(html).substr(at, found - at));
        at = found + markup.size();
        frameAt = tagEnd;
    }
    check(html.find(cli::escapeHtml(fields[0])) != std::string::npos,
          "the file's name is not in the footer", fields[0]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> pieces;
    // Four cuts and the remainder always give five pieces, so the indexes below hold for any
    // input: "ab", NUL, "c" gives "ab", "c" and three empty ones. The last piece is not cut and
    // may hold NUL bytes itself.
    for (int i = 0; i < 4; ++i) {
        const std::size_t end = input.find('\0');
        pieces.push_back(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    pieces.push_back(input);
    checkPoem(pieces[0]);
    checkHead(pieces[0]);
    checkFooter({pieces[1], pieces[2], pieces[3], pieces[4]});
    // In code page 932 every character is kept: as itself or as a reference to it.
    const std::string html = cli::htmlPoem(pieces[0]);
    // Made once and used again for every input of the process.
    static const std::unique_ptr<TextEncoder> cp932 = createCp932Encoder();
    DroppedCharacters dropped;
    // The encoded bytes are not needed, only the count of characters that found no place in the
    // code page.
    cp932->encode(cli::cp932WithReferences(html), dropped);
    check(dropped.count == 0, "a character code page 932 lacks was left as it is", html);
    const std::string text(pieces[1]);
    check(unescape(cli::escapeHtml(text)) == shown(text), "an escaped text reads back otherwise",
          text);
    return 0;
}
