/*
 * Turns lines of plain text into running text by deciding, for each non-blank line, whether the
 * next one carries on its sentence. A first pass measures the lines and judges whether the text as
 * a whole was wrapped to a width. A second pass adds each line to the Flow, less a speaker's name,
 * and ends the sentence unless the width, a deeper indent or the characters at the break say it
 * goes on. An opener such as a bullet or a numbered heading on the next line overrides all three.
 */
#include "builder/plain_text.h"

#include <algorithm>

namespace utahako::builder::prose {
namespace {

bool startsAnew(std::string_view line)
{
    // The ASCII bullets need their space, so "-5" or "*word*" opens nothing, while "(" and "#"
    // count alone.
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
    // A numbered item or heading: "1. ", "2) ", "3．", "4.13.2. "
    std::size_t digits = 0;
    // A dot is stepped over only when a digit follows, so "4.13.2. " is consumed up to its last
    // dot and leaves ". ", which matches below. "3.5 km" leaves " km" and is no heading.
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') {
        ++digits;
        if (digits + 1 < line.size() && line[digits] == '.' && line[digits + 1] >= '0' &&
            line[digits + 1] <= '9') {
            ++digits;
        }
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
    // The caller has already ruled out an empty next line.
    const char32_t first = firstCodePoint(next);
    return std::find(std::begin(kNeverFirst), std::end(kNeverFirst), first) !=
           std::end(kNeverFirst);
}

std::size_t indentOf(std::string_view line)
{
    const std::string_view content = trimmed(line);
    // The subtraction gives the bytes of leading space, which holds only because trimmed returns a
    // view into the same buffer.
    return content.empty() ? 0 : displayWidth(line.substr(0, content.data() - line.data()));
}
// A speaker's name in front of an utterance, as scripts write them (太郎「…」, 【太郎】…), is not
// part of what is said.
std::string_view withoutSpeaker(std::string_view line)
{
    constexpr std::string_view kLenticularOpen = "\xE3\x80\x90";  // 【
    constexpr std::string_view kLenticularClose = "\xE3\x80\x91"; // 】
    if (line.starts_with(kLenticularOpen)) {
        const std::size_t close = line.find(kLenticularClose);
        // The offset is in bytes and includes 【 itself, so 36 leaves room for eleven three-byte
        // characters in the name.
        if (close != std::string_view::npos && close <= 3 * 12) {
            return trimmed(line.substr(close + kLenticularClose.size()));
        }
    }
    std::size_t characters = 0;
    // At most ten characters may precede the quote; a space, digit or other mark among them means
    // there is no name.
    for (std::size_t i = 0; i < line.size() && characters <= 10; ++characters) {
        const auto [c, length] = codePointAt(line, i);
        if (c == U'「' || c == U'『') {
            // 雨の日に「傘」を持つ: a particle before the quote, or text after it, is prose.
            const std::string_view before = line.substr(0, i);
            static constexpr char32_t kParticles[] = {U'の', U'に', U'を', U'が', U'は',
                                                      U'と', U'で', U'も', U'へ'};
            const bool particle = std::find(std::begin(kParticles), std::end(kParticles),
                                            lastCodePoint(before)) != std::end(kParticles);
            // 太郎「行こう」 closes at its end and loses the name; 太郎「行こう」と言った closes earlier and stays
            // whole. With no 」 at all, the utterance may run on to later lines.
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
} // namespace

void readPlain(const std::vector<std::string_view>& lines, Flow& flow)
{
    // A text wrapped to a width has many lines close to its widest ones.
    std::vector<std::size_t> widths;
    // Indentation counts towards the width, trailing space does not. Blank lines get no entry.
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
        // The width nine tenths of the way up, so that in a longer text a few overlong lines do
        // not set it: of 20 lines, the second widest.
        wrapWidth = sorted[sorted.size() * 9 / 10];
        // Adding 4 to w, rather than taking it from wrapWidth, keeps the unsigned arithmetic from
        // going below zero.
        const auto full = std::count_if(widths.begin(), widths.end(),
                                        [&](std::size_t w) { return w + 4 >= wrapWidth; });
        // Three lines in ten must come near the width, and a width under 20 columns is taken for
        // short lines, not wrapping.
        wrapped = wrapWidth >= 20 && static_cast<std::size_t>(full) * 10 >= widths.size() * 3;
    }

    // Indexes widths, which skips blank lines, so it advances only past the blank test below; both
    // loops must use the same test.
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
        // Even in wrapped text, a line under half the width closes its paragraph: at a width of
        // 72, one of 36 columns goes on and one of 35 needs another reason. Nothing carries over a
        // blank line, not even a trailing 、, and the last line always ends.
        const bool goesOn =
            !next.empty() && !startsAnew(next) &&
            ((wrapped && width * 2 >= wrapWidth) || hanging || plainlyGoesOn(line, next));
        if (!goesOn) {
            flow.end();
        }
    }
}

} // namespace utahako::builder::prose
