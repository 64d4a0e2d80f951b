#include "builder/sentence_filters.h"

#include <algorithm>
#include <cctype>

#include "builder/prose_text.h"

namespace utahako::builder::prose {

std::string withoutTags(std::string_view sentence)
{
    if (sentence.find_first_of("<&") == std::string_view::npos) {
        return std::string(sentence);
    }
    std::string out;
    for (std::size_t i = 0; i < sentence.size(); ++i) {
        if (sentence[i] == '<' && i + 1 < sentence.size() &&
            (std::isalpha(static_cast<unsigned char>(sentence[i + 1])) || sentence[i + 1] == '/' ||
             sentence[i + 1] == '!' || sentence[i + 1] == '?')) {
            const std::size_t close = sentence.find('>', i);
            if (close != std::string_view::npos && sentence.find('<', i + 1) > close) {
                i = close;
                continue;
            }
        }
        if (sentence[i] == '&') {
            static constexpr std::pair<std::string_view, std::string_view> kReferences[] = {
                {"&amp;", "&"}, {"&nbsp;", " "}, {"&quot;", "\""}, {"&apos;", "'"}};
            bool replaced = false;
            for (const auto& [reference, character] : kReferences) {
                if (sentence.substr(i).starts_with(reference)) {
                    out += character;
                    i += reference.size() - 1;
                    replaced = true;
                    break;
                }
            }
            if (replaced) {
                continue;
            }
        }
        out += sentence[i];
    }
    return out;
}

std::string withoutLatinAsides(std::string_view sentence)
{
    if (sentence.find('(') == std::string_view::npos &&
        sentence.find("\xEF\xBC\x88") == std::string_view::npos) {
        return std::string(sentence);
    }
    std::string out;
    for (std::size_t i = 0; i < sentence.size();) {
        const bool full = sentence.substr(i).starts_with("\xEF\xBC\x88"); // （
        if (sentence[i] == '(' || full) {
            const std::size_t open = full ? 3 : 1;
            const std::size_t close =
                std::min(sentence.find(')', i), sentence.find("\xEF\xBC\x89", i));
            if (close != std::string_view::npos) {
                const std::string_view inside = sentence.substr(i + open, close - i - open);
                // (testing), and (別名 potato), whose label would be left to stand alone.
                std::size_t japanese = 0;
                std::size_t latin = 0;
                for (std::size_t k = 0; k < inside.size();) {
                    const auto [c, length] = codePointAt(inside, k);
                    japanese += isJapanese(c) ? 1 : 0;
                    latin += isLatinLetter(c) ? 1 : 0;
                    k += length;
                }
                if (japanese == 0 || latin > japanese) {
                    i = close + (sentence[close] == ')' ? 1 : 3);
                    if (!out.empty() && out.back() == ' ' && i < sentence.size() &&
                        sentence[i] == ' ') {
                        ++i;
                    }
                    continue;
                }
            }
        }
        out += sentence[i++];
    }
    return out;
}

namespace {

// The length of the number of a figure, a table or an example that begins a caption: 図16.217,
// 表 3.2, 例1 before a space. 図1は is a sentence about the figure and keeps it.
std::size_t captionLabel(std::string_view sentence)
{
    static constexpr std::string_view kLabels[] = {"\xE5\x9B\xB3", "\xE8\xA1\xA8",
                                                   "\xE4\xBE\x8B"}; // 図 表 例
    for (const std::string_view label : kLabels) {
        if (!sentence.starts_with(label)) {
            continue;
        }
        std::size_t i = label.size();
        while (i < sentence.size() && sentence[i] == ' ') {
            ++i;
        }
        const std::size_t first = i;
        bool stop = false;
        while (i < sentence.size() &&
               ((sentence[i] >= '0' && sentence[i] <= '9') || (sentence[i] == '.' && i > first))) {
            stop = stop || sentence[i] == '.';
            ++i;
        }
        if (i > first && (stop || i == sentence.size() || sentence[i] == ' ')) {
            return i;
        }
    }
    return 0;
}

} // namespace

std::string withoutItemMark(std::string_view sentence)
{
    sentence = trimmed(sentence);
    for (;;) {
        if (const std::size_t label = captionLabel(sentence); label > 0) {
            sentence = trimmed(sentence.substr(label));
            continue;
        }
        // 3.1.2. and 1) number an item, and 1.2 a heading before its title; 2.0 is a number of
        // the sentence when a particle follows it (2.0 を出す).
        std::size_t number = 0;
        while (number < sentence.size() && ((sentence[number] >= '0' && sentence[number] <= '9') ||
                                            (sentence[number] == '.' && number > 0))) {
            ++number;
        }
        const std::string_view rest = sentence.substr(number);
        const std::size_t title = std::min(rest.find_first_not_of(' '), rest.size());
        const char32_t first =
            title > 0 && title < rest.size() ? codePointAt(rest, title).first : 0;
        const bool heading = number > 0 &&
                             sentence.substr(0, number).find('.') != std::string_view::npos &&
                             ((isJapanese(first) && !isHiragana(first)) || isLatinLetter(first));
        const bool closed = number > 0 && (sentence[number - 1] == '.' || heading ||
                                           (number < sentence.size() && sentence[number] == ')'));
        if (closed) {
            sentence.remove_prefix(number + (sentence[number - 1] == '.' ? 0 : 1));
            continue;
        }
        static constexpr std::string_view kMarks[] = {"*",
                                                      "-",
                                                      "+",
                                                      "#",
                                                      "\xE3\x83\xBB",
                                                      "\xE2\x80\xA2",
                                                      "\xE2\x97\x8F",
                                                      "\xE2\x97\x8B",
                                                      "\xE2\x96\xA0",
                                                      "\xE2\x96\xA1",
                                                      "\xE2\x97\x86",
                                                      "\xE2\x97\x87",
                                                      "\xE2\x80\xBB",
                                                      "\xEF\xBC\x8A"};
        bool removed = false;
        for (const std::string_view mark : kMarks) {
            // "-x" is an option, not an item; "## " is a heading.
            const std::size_t run =
                mark.size() > 1 ? 1
                                : std::min(sentence.find_first_not_of(mark[0]), sentence.size());
            if (sentence.starts_with(mark) &&
                (mark.size() > 1 || run == sentence.size() || sentence[run] == ' ')) {
                sentence.remove_prefix(mark.size() * run);
                removed = true;
                break;
            }
        }
        if (!removed) {
            break;
        }
        sentence = trimmed(sentence);
    }
    return std::string(trimmed(sentence));
}

namespace {

// Where the translator's note that begins at i ends (after its closing bracket, or at the end of
// the sentence), or 0 if none begins there: (訳注: ...), （訳者注：...）, and 訳注: at the start.
std::size_t translatorsNoteAt(std::string_view sentence, std::size_t i)
{
    static constexpr std::string_view kOpen = "\xEF\xBC\x88";  // （
    static constexpr std::string_view kClose = "\xEF\xBC\x89"; // ）
    static constexpr std::string_view kLabels[] = {"\xE8\xA8\xB3\xE6\xB3\xA8",
                                                   "\xE8\xA8\xB3\xE8\x80\x85\xE6\xB3\xA8"};
    std::string_view rest = sentence.substr(i);
    const bool bracket = rest.starts_with('(') || rest.starts_with(kOpen);
    if (!bracket && i > 0) {
        return 0;
    }
    rest.remove_prefix(rest.starts_with('(') ? 1 : bracket ? kOpen.size() : 0);
    rest = rest.substr(std::min(rest.find_first_not_of(' '), rest.size()));
    for (const std::string_view label : kLabels) {
        if (!rest.starts_with(label)) {
            continue;
        }
        std::string_view after = rest.substr(label.size());
        if (!after.empty() && !after.starts_with(':') && !after.starts_with("\xEF\xBC\x9A") &&
            !after.starts_with(' ') && !after.starts_with(')') && !after.starts_with(kClose)) {
            return 0; // 訳注は, a word in the sentence
        }
        const std::size_t from = sentence.size() - after.size();
        if (!bracket) {
            const std::size_t colon = after.starts_with(':')              ? 1
                                      : after.starts_with("\xEF\xBC\x9A") ? 3
                                                                          : 0;
            return from + colon;
        }
        const std::size_t close = std::min(sentence.find(')', from), sentence.find(kClose, from));
        return close == std::string_view::npos
                   ? sentence.size()
                   : close + (sentence[close] == ')' ? 1 : kClose.size());
    }
    return 0;
}

} // namespace

std::string withoutNoteMarks(std::string_view sentence, bool& removed)
{
    static constexpr std::string_view kFaces[] = {":-)",   ":-(",  ";-)", ":-P", ":-D",
                                                  ":-p",   ":)",   ":(",  ";)",  "(^^;",
                                                  "(^_^)", "(^^)", "^^;", "^_^", "^^"};
    // Every mark begins with one of these bytes (（ with EF, ¶ with C2), and a translator's note
    // without a bracket only at the start: the text between them goes over as it is.
    const auto markStart = [](char c) {
        return c == '^' || c == '[' || c == '(' || c == ':' || c == ';' || c == '\xEF' ||
               c == '\xC2';
    };
    std::string out;
    out.reserve(sentence.size());
    for (std::size_t i = 0; i < sentence.size();) {
        if (i > 0 && !markStart(sentence[i])) {
            const auto next =
                std::find_if(sentence.begin() + std::ptrdiff_t(i), sentence.end(), markStart);
            const auto end = static_cast<std::size_t>(next - sentence.begin());
            out.append(sentence.substr(i, end - i));
            i = end;
            continue;
        }
        // ^[1] and [12]: the marks of footnotes, as converters from HTML leave them.
        const std::size_t open = sentence.substr(i).starts_with("^[") ? 2 : sentence[i] == '[';
        if (open > 0) {
            std::size_t end = i + open;
            while (end < sentence.size() && sentence[end] >= '0' && sentence[end] <= '9') {
                ++end;
            }
            if (end > i + open && (end == sentence.size() || sentence[end] == ']')) {
                i = std::min(end + 1, sentence.size());
                removed = true;
                continue;
            }
        }
        // (訳注: ...), a translator's note: an aside about the translation, not part of the
        // sentence, often cut off by the end of the line it began on.
        if (const std::size_t note = translatorsNoteAt(sentence, i); note > 0) {
            i = note;
            removed = true;
            continue;
        }
        // ¶, the anchor that documentation generators put after a heading.
        if (sentence.substr(i).starts_with("\xC2\xB6")) {
            i += 2;
            removed = true;
            continue;
        }
        bool face = false;
        for (const std::string_view mark : kFaces) {
            if (sentence.substr(i).starts_with(mark)) {
                i += mark.size();
                face = removed = true;
                break;
            }
        }
        if (!face) {
            out += sentence[i++];
        }
    }
    return out;
}

namespace {

constexpr std::string_view kFullWidthColon = "\xEF\xBC\x9A"; // ：
constexpr std::string_view kArrow = "\xE2\x86\x92";          // →

bool isDigit(char32_t c)
{
    return (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９');
}

} // namespace

std::vector<std::string> atListColons(std::string_view sentence)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= sentence.size(); ++i) {
        // 名前: 説明 and 次のようにします: a colon that ends a label or leads in a list, not the
        // one of 12:30 or of an address.
        const bool colon = i < sentence.size() && sentence[i] == ':' &&
                           (i + 1 == sentence.size() || sentence[i + 1] == ' ');
        // The full-width colon is a label's or a list's wherever it stands, but in １２：３０.
        const bool fullColon =
            sentence.substr(i).starts_with(kFullWidthColon) &&
            !(i > 0 && isDigit(lastCodePoint(sentence.substr(0, i))) &&
              i + kFullWidthColon.size() < sentence.size() &&
              isDigit(firstCodePoint(sentence.substr(i + kFullWidthColon.size()))));
        const bool arrow = sentence.substr(i).starts_with(kArrow);
        if (colon || fullColon || arrow || i == sentence.size()) {
            const std::string_view part = trimmed(sentence.substr(start, i - start));
            if (!part.empty()) {
                parts.emplace_back(part);
            }
            start = i + (fullColon ? kFullWidthColon.size() : arrow ? kArrow.size() : 1);
            i = start - 1;
        }
    }
    return parts;
}

namespace {

// The sentence with each run of one of the marks given to onRun(out, begin, end), which writes
// what the run becomes and says where to go on; everything else is copied.
template <typename OnRun>
std::string rewriteRuns(std::string_view sentence, std::string_view marks, const OnRun& onRun)
{
    if (sentence.find_first_of(marks) == std::string_view::npos) {
        return std::string(sentence);
    }
    std::string out;
    out.reserve(sentence.size());
    for (std::size_t i = 0; i < sentence.size();) {
        if (marks.find(sentence[i]) == std::string_view::npos) {
            const std::size_t length = codePointAt(sentence, i).second;
            out.append(sentence.substr(i, length));
            i += length;
            continue;
        }
        const std::size_t end =
            std::min(sentence.find_first_not_of(sentence[i], i), sentence.size());
        i = onRun(out, i, end);
    }
    return out;
}

} // namespace

std::string withoutSpacesInJapanese(std::string_view sentence)
{
    return rewriteRuns(sentence, " ", [&](std::string& out, std::size_t i, std::size_t end) {
        const char32_t before = out.empty() ? 0 : lastCodePoint(out);
        const char32_t after = end < sentence.size() ? codePointAt(sentence, end).first : 0;
        const bool japaneseBefore = isJapanese(before);
        const bool japaneseAfter = isJapanese(after);
        // 1998 年 7 月 and 日本語 の 文: the spaces of typesetting, not of the words.
        if (!((japaneseBefore && (japaneseAfter || isDigit(after))) ||
              (isDigit(before) && japaneseAfter))) {
            out.append(sentence.substr(i, end - i));
        }
        return end;
    });
}

std::string withoutMenuMarks(std::string_view sentence)
{
    return rewriteRuns(sentence, ".,", [&](std::string& out, std::size_t i, std::size_t end) {
        // 拡大縮小 (管理), as well: the bracket goes when the sentence is cut into phrases.
        const std::size_t last = out.find_last_not_of(')');
        const bool afterJapanese =
            last != std::string::npos && isJapanese(lastCodePoint(out.substr(0, last + 1)));
        if (afterJapanese && sentence[i] == '.' && end - i >= 2) {
            return end; // 新しいパターン... and 保存...,: the dots of a menu entry with a dialog
        }
        if (afterJapanese && sentence[i] == ',' && end - i == 1) {
            out += "\xE3\x80\x81"; // 、
            return std::min(sentence.find_first_not_of(' ', end), sentence.size());
        }
        out.append(sentence.substr(i, end - i));
        return end;
    });
}

std::optional<LeftOut> whyNotProse(std::string_view s)
{
    auto at = [&](std::size_t i) {
        return i < s.size() ? s[i] : '\0';
    };
    // 詳細については、を参照してください: the words of a link that the converter left out.
    static constexpr std::string_view kComma = "\xE3\x80\x81"; // 、
    for (std::size_t comma = s.find(kComma); comma != std::string_view::npos;
         comma = s.find(kComma, comma + 1)) {
        const std::size_t next = s.find_first_not_of(' ', comma + kComma.size());
        if (next != std::string_view::npos) {
            const char32_t c = codePointAt(s, next).first;
            if (c == U'を' || c == U'が' || c == U'の' || c == U'へ') {
                return LeftOut::Markup;
            }
        }
    }
    bool option = false;
    bool address = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const char next = at(i + 1);
        const bool nextWord = isAsciiWord(next);
        switch (c) {
        case kUnknownValue:
        case '\\':
        case '{':
        case '}':
        case '|':
        case '<':
        case '>':
        case '`':
        case '=':
            return LeftOut::Markup;
        // A shell prompt, a variable, a glob, a statement's end, a test of the shell, a
        // footnote or a face that withoutNoteMarks did not know.
        case '$':
        case '^':
        case '*':
        case ';':
        case '[':
        case ']':
        case '#':
        case '_':
            return LeftOut::Markup;
        case '%':
            if (std::isalpha(static_cast<unsigned char>(next)) || next == '{' ||
                (next >= '0' && next <= '9' && at(i + 2) == '$')) {
                return LeftOut::Markup;
            }
            break;
        case '@':
            if (!(i > 0 && isAsciiWord(s[i - 1]) && nextWord)) {
                return LeftOut::Markup; // an array of the shell, a decorator
            }
            address = true;
            break;
        case '~':
            if (next != '/') {
                return LeftOut::Markup; // a shell's home, a backup file
            }
            break;
        case ':':
            address = address || (next == '/' && at(i + 2) == '/');
            break;
        case '/':
            address = address || nextWord || next == '.' || next == '~' ||
                      (i > 0 && (isAsciiWord(s[i - 1]) || s[i - 1] == '~'));
            break;
        case '-':
            // A dash between Japanese words or at a line's start (--前に, ネイティブ-この) is
            // typesetting or a table's rule that MeCab would glue into a phrase.
            if ((i == 0 || !isAsciiWord(s[i - 1])) && !nextWord && next != '-') {
                return LeftOut::Markup;
            }
            // -x and --name after a space or a Japanese character, not Wi-Fi or 3-4.
            option =
                option || ((i == 0 || !isAsciiWord(s[i - 1])) &&
                           (std::isalpha(static_cast<unsigned char>(next)) ||
                            (next == '-' && std::isalpha(static_cast<unsigned char>(at(i + 2))))));
            break;
        default:
            break;
        }
    }
    if (address || s.find("www.") != std::string_view::npos) {
        return LeftOut::Address;
    }
    if (option) {
        return LeftOut::Option;
    }
    std::size_t latin = 0;
    std::size_t japanese = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto [cp, length] = codePointAt(s, i);
        i += length;
        latin += isLatinLetter(cp) ? 1 : 0;
        japanese += isJapanese(cp) ? 1 : 0;
    }
    // A name or two may stand in a Japanese sentence; more and the sentence is not Japanese.
    // Without two Japanese characters it is a code, a symbol or a cell of a table.
    if (latin > japanese || japanese < 2) {
        return LeftOut::Latin;
    }
    return std::nullopt;
}

} // namespace utahako::builder::prose
