#include "builder/sentences.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace utahako::builder {
namespace {

constexpr std::string_view kFullStop = "\xE3\x80\x82";         // 。
constexpr std::string_view kExclamation = "\xEF\xBC\x81";      // ！
constexpr std::string_view kQuestion = "\xEF\xBC\x9F";         // ？
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80"; // U+3000
// Stands for a roff string or number register, whose value the text does not hold.
constexpr char kUnknownValue = '\x1A';

// The code point at text[i] and its length in bytes; a broken sequence reads as one byte.
std::pair<char32_t, std::size_t> codePointAt(std::string_view text, std::size_t i)
{
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (i + length > text.size()) {
        return {c, 1};
    }
    char32_t cp = length == 1 ? c : c & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return {c, 1};
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    return {cp, length};
}

char32_t firstCodePoint(std::string_view text)
{
    return text.empty() ? 0 : codePointAt(text, 0).first;
}

char32_t lastCodePoint(std::string_view text)
{
    std::size_t i = text.size();
    while (i > 0 && (static_cast<unsigned char>(text[i - 1]) & 0xC0) == 0x80) {
        --i;
    }
    return i == 0 ? 0 : codePointAt(text, i - 1).first;
}

bool isHiragana(char32_t c)
{
    return c >= 0x3041 && c <= 0x309F;
}

bool isJapanese(char32_t c)
{
    return isHiragana(c) || (c >= 0x30A0 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || c == 0x3005 ||
           c == 0x3006 || (c >= 0xFF66 && c <= 0xFF9D);
}

bool isLatinLetter(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xFF21 && c <= 0xFF3A) ||
           (c >= 0xFF41 && c <= 0xFF5A) || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

bool isAsciiWord(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Columns on a terminal, which is what a text wrapped to a width counts.
std::size_t displayWidth(std::string_view line)
{
    std::size_t width = 0;
    for (std::size_t i = 0; i < line.size();) {
        const auto [c, length] = codePointAt(line, i);
        i += length;
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                          (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000;
        width += wide ? 2 : c == '\t' ? 8 : 1;
    }
    return width;
}

std::string_view trimmed(std::string_view line)
{
    auto space = [](std::string_view text, bool front) {
        if (text.empty()) {
            return std::size_t{0};
        }
        if (front ? text.starts_with(kIdeographicSpace) : text.ends_with(kIdeographicSpace)) {
            return kIdeographicSpace.size();
        }
        const auto c = static_cast<unsigned char>(front ? text.front() : text.back());
        const bool space = (c <= 0x20 && c != kUnknownValue) || c == 0x7F;
        return std::size_t{space ? 1u : 0u};
    };
    while (const std::size_t n = space(line, true)) {
        line.remove_prefix(n);
    }
    while (const std::size_t n = space(line, false)) {
        line.remove_suffix(n);
    }
    return line;
}

std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
            lines.push_back(text.substr(start, i - start));
            if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    return lines;
}

// The running text with its line breaks resolved: lines that continue a sentence are joined,
// and "\n" stands only where a sentence surely ends.
class Flow
{
public:
    void add(std::string_view line)
    {
        line = trimmed(line);
        if (line.empty()) {
            return;
        }
        if (!m_text.empty() && m_text.back() != '\n') {
            // Latin words were apart on their lines; Japanese runs on without a space.
            const bool latin = firstCodePoint(line) < 0x80 || lastCodePoint(m_text) < 0x80;
            if (latin) {
                m_text += ' ';
            }
        }
        m_text += line;
    }
    void end()
    {
        if (!m_text.empty() && m_text.back() != '\n') {
            m_text += '\n';
        }
    }
    std::string& text() { return m_text; }

private:
    std::string m_text;
};

// ---- roff

bool looksLikeRoff(const std::vector<std::string_view>& lines)
{
    std::size_t text = 0;
    std::size_t requests = 0;
    for (const std::string_view line : lines) {
        if (trimmed(line).empty()) {
            continue;
        }
        ++text;
        if (line.size() >= 2 && (line[0] == '.' || line[0] == '\'') &&
            (isAsciiWord(line[1]) || line[1] == '\\' || line[1] == ' ')) {
            ++requests;
        }
    }
    return requests >= 3 && requests * 20 >= text;
}

// Skips a quoted argument such as 'abc' of \w'abc'.
std::size_t skipDelimited(std::string_view line, std::size_t i)
{
    if (i >= line.size()) {
        return i;
    }
    const std::size_t close = line.find(line[i], i + 1);
    return close == std::string_view::npos ? line.size() : close + 1;
}

// A name after an escape: one character, "(xx" or "[name]".
std::size_t skipName(std::string_view line, std::size_t i)
{
    if (i >= line.size()) {
        return i;
    }
    if (line[i] == '(') {
        return std::min(line.size(), i + 3);
    }
    if (line[i] == '[') {
        const std::size_t close = line.find(']', i);
        return close == std::string_view::npos ? line.size() : close + 1;
    }
    return i + 1;
}

// The text of a roff line with the escapes resolved.
std::string unescapeRoff(std::string_view line)
{
    std::string out;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] != '\\' || i + 1 >= line.size()) {
            out += line[i++];
            continue;
        }
        const char e = line[i + 1];
        i += 2;
        switch (e) {
        case '"':
        case '#':
            return out; // a comment to the end of the line
        case 'f':
        case 'F':
        case 'k':
        case 'm':
        case 'M':
        case 'g':
        case 'Y':
            i = skipName(line, i);
            break;
        case 's':
            while (i < line.size() && (line[i] == '+' || line[i] == '-')) {
                ++i;
            }
            if (i < line.size() && (line[i] == '(' || line[i] == '[')) {
                i = skipName(line, i);
            } else {
                while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
                    ++i;
                }
            }
            break;
        case '(':
        case '[': {
            const std::size_t end = skipName(line, i - 1);
            const std::string_view name = line.substr(i, end - i);
            if (name.starts_with("em") || name.starts_with("en") || name.starts_with("hy") ||
                name.starts_with("mi")) {
                out += '-';
            } else if (name.starts_with("lq") || name.starts_with("rq") || name.starts_with("dq")) {
                out += '"';
            } else if (name.starts_with("aq") || name.starts_with("oq") || name.starts_with("cq")) {
                out += '\'';
            }
            i = end;
            break;
        }
        case '*':
        case 'n':
        case '$':
            if (e == 'n' && i < line.size() && (line[i] == '+' || line[i] == '-')) {
                ++i;
            }
            i = skipName(line, i);
            out += kUnknownValue;
            break;
        case 'h':
        case 'v':
        case 'w':
        case 'l':
        case 'L':
        case 'o':
        case 'b':
        case 'D':
        case 'X':
        case 'x':
        case 'N':
        case 'R':
        case 'Z':
        case 'A':
        case 'B':
        case 'C':
            i = skipDelimited(line, i);
            break;
        case '-':
            out += '-';
            break;
        case 'e':
        case '\\':
            out += '\\';
            break;
        case ' ':
        case '~':
        case '0':
        case 't':
            out += ' ';
            break;
        default:
            break; // \& \| \^ \c \{ \} and the rest print nothing
        }
    }
    return out;
}

// The arguments of a request; quoted ones may hold spaces.
std::vector<std::string> requestArguments(std::string_view rest)
{
    std::vector<std::string> arguments;
    std::size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t')) {
            ++i;
        }
        if (i >= rest.size()) {
            break;
        }
        std::string argument;
        if (rest[i] == '"') {
            ++i;
            while (i < rest.size()) {
                if (rest[i] == '"') {
                    if (i + 1 < rest.size() && rest[i + 1] == '"') {
                        argument += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                argument += rest[i++];
            }
        } else {
            while (i < rest.size() && rest[i] != ' ' && rest[i] != '\t') {
                argument += rest[i++];
            }
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

void readRoff(const std::vector<std::string_view>& lines, Flow& flow)
{
    bool fill = true;
    bool tagNext = false; // the line after .TP is the tag of a paragraph
    std::string skipUntil;
    for (const std::string_view line : lines) {
        if (!skipUntil.empty()) {
            if (trimmed(line) == skipUntil) {
                skipUntil.clear();
            }
            continue;
        }
        std::string text;
        if (!line.empty() && (line[0] == '.' || line[0] == '\'')) {
            std::string_view rest = line.substr(1);
            while (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t')) {
                rest.remove_prefix(1);
            }
            if (rest.starts_with("\\\"") || rest.starts_with("\\#")) {
                continue; // a comment line
            }
            const std::size_t nameEnd = std::min(rest.find_first_of(" \t"), rest.size());
            const std::string_view name = rest.substr(0, nameEnd);
            rest.remove_prefix(nameEnd);
            static constexpr std::string_view kFonts[] = {"B",  "I",  "R",  "BI", "IB", "BR",
                                                          "RB", "IR", "RI", "SM", "SB"};
            const bool font =
                std::find(std::begin(kFonts), std::end(kFonts), name) != std::end(kFonts);
            if (font) {
                const bool alternating = name.size() == 2 && name != "SM" && name != "SB";
                for (const std::string& argument : requestArguments(rest)) {
                    if (!text.empty() && !alternating) {
                        text += ' ';
                    }
                    text += argument;
                }
            } else {
                flow.end();
                tagNext = name == "TP";
                if (name == "nf" || name == "EX") {
                    fill = false;
                } else if (name == "fi" || name == "EE") {
                    fill = true;
                } else if (name == "de" || name == "de1" || name == "am" || name == "ig") {
                    const auto arguments = requestArguments(rest);
                    const bool named = name == "ig" ? !arguments.empty() : arguments.size() > 1;
                    skipUntil = named ? "." + arguments.back() : "..";
                } else if (name == "TS") {
                    skipUntil = ".TE";
                }
                continue;
            }
        } else {
            text = line;
        }
        flow.add(unescapeRoff(text));
        if (!fill || tagNext) {
            flow.end();
            tagNext = false;
        }
    }
}

// ---- plain text

bool startsAnew(std::string_view line)
{
    static constexpr std::string_view kOpeners[] = {"\xE3\x80\x8C",
                                                    "\xE3\x80\x8E",
                                                    "\xEF\xBC\x88",
                                                    "\xE3\x80\x90",
                                                    "\xE3\x80\x94", // 「『（【〔
                                                    "\xE3\x83\xBB",
                                                    "\xE2\x80\xA2",
                                                    "\xE2\x97\x8F",
                                                    "\xE2\x97\x8B",
                                                    "\xE2\x96\xA0", // ・•●○■
                                                    "\xE2\x96\xA1",
                                                    "\xE2\x97\x86",
                                                    "\xE2\x97\x87",
                                                    "\xE2\x80\xBB",
                                                    "\xEF\xBC\x8A", // □◆◇※＊
                                                    "* ",
                                                    "- ",
                                                    "+ ",
                                                    "(",
                                                    "#"};
    for (const std::string_view opener : kOpeners) {
        if (line.starts_with(opener)) {
            return true;
        }
    }
    // A numbered item: "1. ", "2) ", "3．"
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') {
        ++digits;
    }
    const std::string_view after = line.substr(digits);
    return digits > 0 && (after.starts_with(". ") || after.starts_with(") ") ||
                          after.starts_with("\xEF\xBC\x8E") || after.starts_with("\xEF\xBC\x89"));
}

// A line that cannot end where it stops: a comma or a particle that needs what follows.
bool plainlyGoesOn(std::string_view line, std::string_view next)
{
    const char32_t last = lastCodePoint(line);
    static constexpr char32_t kWaiting[] = {
        U'、', U'，', U'を', U'が', U'の', U'に', U'へ', U'や',
    };
    if (std::find(std::begin(kWaiting), std::end(kWaiting), last) != std::end(kWaiting)) {
        return true;
    }
    // Marks that never begin a sentence: the line above did not end.
    static constexpr char32_t kNeverFirst[] = {
        U'、', U'。', U'，', U'ー', U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ', U'っ',
        U'ゃ', U'ゅ', U'ょ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ッ', U'ャ',
        U'ュ', U'ョ', U'）', U'」', U'』', U'！', U'？', U'ん', U'ン',
    };
    const char32_t first = firstCodePoint(next);
    return std::find(std::begin(kNeverFirst), std::end(kNeverFirst), first) !=
           std::end(kNeverFirst);
}

std::size_t indentOf(std::string_view line)
{
    const std::string_view content = trimmed(line);
    return content.empty() ? 0 : displayWidth(line.substr(0, content.data() - line.data()));
}

bool isClosingQuote(std::string_view text)
{
    return text.starts_with("\xE3\x80\x8D") || text.starts_with("\xE3\x80\x8F"); // 」』
}

// A speaker's name in front of an utterance, as scripts write them (太郎「…」, 【太郎】…), is not
// part of what is said.
std::string_view withoutSpeaker(std::string_view line)
{
    constexpr std::string_view kLenticularOpen = "\xE3\x80\x90";  // 【
    constexpr std::string_view kLenticularClose = "\xE3\x80\x91"; // 】
    if (line.starts_with(kLenticularOpen)) {
        const std::size_t close = line.find(kLenticularClose);
        if (close != std::string_view::npos && close <= 3 * 12) {
            return trimmed(line.substr(close + kLenticularClose.size()));
        }
    }
    std::size_t characters = 0;
    for (std::size_t i = 0; i < line.size() && characters <= 10; ++characters) {
        const auto [c, length] = codePointAt(line, i);
        if (c == U'「' || c == U'『') {
            // 雨の日に「傘」を持つ: a particle before the quote, or text after it, is prose.
            const std::string_view before = line.substr(0, i);
            static constexpr char32_t kParticles[] = {U'の', U'に', U'を', U'が', U'は',
                                                      U'と', U'で', U'も', U'へ'};
            const bool particle = std::find(std::begin(kParticles), std::end(kParticles),
                                            lastCodePoint(before)) != std::end(kParticles);
            const bool toTheEnd =
                isClosingQuote(line.substr(line.size() - std::min<std::size_t>(3, line.size()))) ||
                line.find("\xE3\x80\x8D") == std::string_view::npos;
            return characters > 0 && !particle && toTheEnd ? line.substr(i) : line;
        }
        if (!isJapanese(c) && !isLatinLetter(c)) {
            return line;
        }
        i += length;
    }
    return line;
}

void readPlain(const std::vector<std::string_view>& lines, Flow& flow)
{
    // A text wrapped to a width has many lines close to its widest ones.
    std::vector<std::size_t> widths;
    for (const std::string_view line : lines) {
        if (!trimmed(line).empty()) {
            const std::string_view content = trimmed(line);
            const auto end =
                static_cast<std::size_t>(content.data() - line.data()) + content.size();
            widths.push_back(displayWidth(line.substr(0, end)));
        }
    }
    std::size_t wrapWidth = 0;
    bool wrapped = false;
    if (widths.size() >= 4) {
        std::vector<std::size_t> sorted = widths;
        std::sort(sorted.begin(), sorted.end());
        wrapWidth = sorted[sorted.size() * 9 / 10];
        const auto full = std::count_if(widths.begin(), widths.end(),
                                        [&](std::size_t w) { return w + 4 >= wrapWidth; });
        wrapped = wrapWidth >= 20 && static_cast<std::size_t>(full) * 10 >= widths.size() * 3;
    }

    std::size_t w = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = trimmed(lines[i]);
        if (line.empty()) {
            flow.end();
            continue;
        }
        const std::size_t width = widths[w++];
        if (startsAnew(line)) {
            flow.end();
        }
        flow.add(withoutSpeaker(line));
        const std::string_view next = i + 1 < lines.size() ? trimmed(lines[i + 1]) : "";
        // A hanging indent (the lines of a list item) continues the line above it.
        const bool hanging = i + 1 < lines.size() && indentOf(lines[i + 1]) > indentOf(lines[i]);
        const bool goesOn =
            !next.empty() && !startsAnew(next) &&
            ((wrapped && width * 2 >= wrapWidth) || hanging || plainlyGoesOn(line, next));
        if (!goesOn) {
            flow.end();
        }
    }
}

// ---- sentences

std::size_t endMarkLength(std::string_view text)
{
    for (const std::string_view mark : {kFullStop, kExclamation, kQuestion}) {
        if (text.starts_with(mark)) {
            return mark.size();
        }
    }
    return 0;
}

std::vector<std::string> cut(std::string_view text)
{
    std::vector<std::string> sentences;
    std::string sentence;
    bool lastEndedInQuote = false; // the sentence last emitted ended inside a quote
    int quoteDepth = 0;
    auto emit = [&] {
        if (!trimmed(sentence).empty()) {
            sentences.emplace_back(trimmed(sentence));
            lastEndedInQuote = quoteDepth > 0;
        }
        sentence.clear();
    };

    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            emit();
            quoteDepth = 0;
            ++i;
        } else if (endMarkLength(text.substr(i)) != 0) {
            while (const std::size_t length = endMarkLength(text.substr(i))) {
                if (text.substr(i, length) != kFullStop) {
                    sentence += text.substr(i, length);
                }
                i += length;
            }
            emit();
        } else if (isClosingQuote(text.substr(i))) {
            sentence += text.substr(i, 3);
            i += 3;
            quoteDepth = std::max(quoteDepth - 1, 0);
            // 「…」と言った: the utterance is part of the sentence that quotes it.
            if (i < text.size() && isHiragana(codePointAt(text, i).first)) {
                if (trimmed(sentence) == text.substr(i - 3, 3) && lastEndedInQuote &&
                    !sentences.empty()) {
                    sentence = std::move(sentences.back()) + sentence;
                    sentences.pop_back();
                }
            } else if (endMarkLength(text.substr(i)) == 0) {
                emit();
            }
        } else {
            if (text.substr(i).starts_with("\xE3\x80\x8C") ||
                text.substr(i).starts_with("\xE3\x80\x8E")) {
                ++quoteDepth;
            }
            // Other control characters become spaces, which only separate words.
            const bool control = (c < 0x20 && c != kUnknownValue) || c == 0x7F;
            sentence += control ? ' ' : static_cast<char>(c);
            ++i;
        }
    }
    emit();
    return sentences;
}

// No-break and other wide spaces, as converters from HTML leave them, become ASCII spaces.
std::string withPlainSpaces(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto [c, length] = codePointAt(text, i);
        const bool space =
            c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x202F || c == 0x205F || c == 0xFEFF;
        if (space) {
            out += ' ';
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

std::string flowOf(std::string_view original)
{
    const std::string text = withPlainSpaces(original);
    const std::vector<std::string_view> lines = splitLines(text);
    Flow flow;
    if (looksLikeRoff(lines)) {
        readRoff(lines, flow);
    } else {
        readPlain(lines, flow);
    }
    return std::move(flow.text());
}

// Removes <tags> and turns the common character references into their characters.
std::string withoutTags(std::string_view sentence)
{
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

// Removes asides in brackets that hold no Japanese: テスト版 (testing) reads as テスト版.
std::string withoutLatinAsides(std::string_view sentence)
{
    std::string out;
    for (std::size_t i = 0; i < sentence.size();) {
        const bool full = sentence.substr(i).starts_with("\xEF\xBC\x88"); // （
        if (sentence[i] == '(' || full) {
            const std::size_t open = full ? 3 : 1;
            const std::size_t close =
                std::min(sentence.find(')', i), sentence.find("\xEF\xBC\x89", i));
            if (close != std::string_view::npos) {
                const std::string_view inside = sentence.substr(i + open, close - i - open);
                bool japanese = false;
                for (std::size_t k = 0; k < inside.size();) {
                    const auto [c, length] = codePointAt(inside, k);
                    japanese = japanese || isJapanese(c);
                    k += length;
                }
                if (!japanese) {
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

// Removes the mark or number of a list item or a heading: "* ", "・", "# ", "3.1.2. ".
std::string withoutItemMark(std::string_view sentence)
{
    sentence = trimmed(sentence);
    for (;;) {
        std::size_t digits = 0;
        while (digits < sentence.size() && sentence[digits] >= '0' && sentence[digits] <= '9') {
            ++digits;
        }
        if (digits > 0 && digits < sentence.size() &&
            (sentence[digits] == '.' || sentence[digits] == ')')) {
            sentence.remove_prefix(digits + 1);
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

std::optional<LeftOut> whyNotProse(std::string_view s)
{
    auto at = [&](std::size_t i) {
        return i < s.size() ? s[i] : '\0';
    };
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
        case '$':
            if (nextWord || next == '{' || next == '(') {
                return LeftOut::Markup;
            }
            break;
        case '%':
            if (std::isalpha(static_cast<unsigned char>(next)) || next == '{' ||
                (next >= '0' && next <= '9' && at(i + 2) == '$')) {
                return LeftOut::Markup;
            }
            break;
        case '@':
            address = address || (i > 0 && isAsciiWord(s[i - 1]) && nextWord);
            break;
        case ':':
            address = address || (next == '/' && at(i + 2) == '/');
            break;
        case '/':
            address = address || nextWord || next == '.' || next == '~' ||
                      (i > 0 && (isAsciiWord(s[i - 1]) || s[i - 1] == '~'));
            break;
        case '-':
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

} // namespace

Prose readProse(std::string_view text)
{
    Prose prose;
    for (std::string& sentence : cut(flowOf(text))) {
        std::string plain = withoutItemMark(withoutLatinAsides(withoutTags(sentence)));
        if (const auto reason = whyNotProse(plain)) {
            ++prose.leftOut[static_cast<std::size_t>(*reason)];
        } else if (!trimmed(plain).empty()) {
            prose.sentences.push_back(std::move(plain));
        }
    }
    return prose;
}

std::vector<std::string> splitSentences(std::string_view text)
{
    return cut(flowOf(text));
}

std::string cleanPhrase(std::string_view phrase)
{
    std::string out;
    out.reserve(phrase.size());
    for (std::size_t i = 0; i < phrase.size(); ++i) {
        const auto c = static_cast<unsigned char>(phrase[i]);
        if (c <= 0x20 || c == 0x7F) {
            continue;
        }
        if (phrase.substr(i).starts_with(kIdeographicSpace)) {
            i += kIdeographicSpace.size() - 1;
            continue;
        }
        out += static_cast<char>(c);
    }
    return out;
}

} // namespace utahako::builder
