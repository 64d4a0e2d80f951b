/*
 * Reads, measures and trims UTF-8 text, and gathers lines into one text where a line end closes
 * each sentence. The helpers classify single characters or work on views without copying.
 * Flow::add joins a line to the sentence that is still open and Flow::end closes it; both tell
 * from the last character of m_text whether one is open.
 */
#include "builder/prose_text.h"

#include "text/utf8.h"

namespace utahako::builder::prose {

// The code point at text[i] and its length in bytes; a broken sequence reads as one byte.
std::pair<char32_t, std::size_t> codePointAt(std::string_view text, std::size_t i)
{
    const Utf8Char c = readUtf8Char(text.substr(i), BrokenUtf8::BitPattern);
    return {c.code, c.length};
}

char32_t firstCodePoint(std::string_view text)
{
    return text.empty() ? 0 : codePointAt(text, 0).first;
}

char32_t lastCodePoint(std::string_view text)
{
    std::size_t i = text.size();
    // Steps back over the continuation bytes (10xxxxxx) until i - 1 is the lead byte: in "aあ",
    // four bytes long, i goes from 4 to 2.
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
    // × (U+00D7) and ÷ (U+00F7) lie among the accented letters and are left out.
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
        // A tab counts eight wherever it stands; "日本 a" is 2 + 2 + 1 + 1 = 6 columns.
        width += wide ? 2 : c == '\t' ? 8 : 1;
    }
    return width;
}

std::string_view trimmed(std::string_view line)
{
    // Gives how many bytes to cut at that end, 0 to stop the loops below. The single bytes it
    // accepts never occur inside a multi-byte character, so none is split.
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
bool isClosingQuote(std::string_view text)
{
    return text.starts_with("\xE3\x80\x8D") || text.starts_with("\xE3\x80\x8F"); // 」』
}
void Flow::add(std::string_view line)
{
    line = trimmed(line);
    if (line.empty()) {
        return;
    }
    if (!m_text.empty() && m_text.back() != '\n') {
        // Latin words were apart on their lines; Japanese runs on without a space.
        const bool latin = firstCodePoint(line) < 0x80 || lastCodePoint(m_text) < 0x80;
        // One ASCII side is enough: 雨 and rain become "雨 rain", while 雨の and 日 become 雨の日.
        if (latin) {
            m_text += ' ';
        }
    }
    m_text += line;
}

void Flow::end()
{
    // Repeated calls add nothing, so readPlain may end the flow at every blank line.
    if (!m_text.empty() && m_text.back() != '\n') {
        m_text += '\n';
    }
}

} // namespace utahako::builder::prose
