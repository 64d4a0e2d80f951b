#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

// What the readers of prose share: characters, widths and the running text.
namespace utahako::builder::prose {

inline constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80"; // U+3000
// Stands for a roff string or number register, whose value the text does not hold.
inline constexpr char kUnknownValue = '\x1A';

// The code point at text[i] and its length in bytes; a broken sequence reads as one byte.
std::pair<char32_t, std::size_t> codePointAt(std::string_view text, std::size_t i);
char32_t firstCodePoint(std::string_view text);
char32_t lastCodePoint(std::string_view text);

bool isHiragana(char32_t c);
bool isJapanese(char32_t c);
bool isLatinLetter(char32_t c);
bool isAsciiWord(char c);
bool isClosingQuote(std::string_view text); // 」 or 』 at the start

// Columns on a terminal, which is what a text wrapped to a width counts.
std::size_t displayWidth(std::string_view line);

// Without white space, control characters and ideographic spaces at either end.
std::string_view trimmed(std::string_view line);

// The running text with its line breaks resolved: lines that continue a sentence are joined,
// and "\n" stands only where a sentence surely ends.
class Flow
{
public:
    void add(std::string_view line);
    void end();
    std::string& text() { return m_text; }

private:
    std::string m_text;
};

} // namespace utahako::builder::prose
