/*
 * Converts text between UTF-8 and UTF-16, and UTF-16 units to and from little-endian bytes. The
 * two steps are separate, so UTF-16 file bytes become UTF-8 by way of a u16string. Broken input is
 * replaced when converting between encodings, while the byte functions pass units through
 * unchecked.
 */
#include "text/utf16.h"

#include "text/utf8.h"

namespace utahako {
namespace {

void appendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // The 20 bits left split into two tens: U+1F600 leaves 0xF600, giving D83D and DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 | (c >> 10));
        out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
    }
}

} // namespace

std::u16string utf16FromUtf8(std::string_view utf8)
{
    std::u16string out;
    // Enough for well-formed input: one to three bytes give one unit, four bytes give two.
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        // A broken sequence stands for one character and gives way to what follows it.
        const Utf8Char c = readUtf8Char(utf8, BrokenUtf8::WholeSequence);
        appendUtf16(out, c.code);
        utf8.remove_prefix(c.length);
    }
    return out;
}

std::string utf8FromUtf16(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        // The bounds test comes before the look at the next unit, so a high surrogate ending the
        // text falls through to the replacement below.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] < 0xE000) {
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) +
                                (char32_t(utf16[i + 1]) - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit < 0xE000) {
            appendUtf8(out, kReplacementCharacter);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::u16string utf16FromBytes(std::string_view bytes)
{
    // Halving drops an odd last byte: five bytes give two units.
    std::u16string out(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                       (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    }
    return out;
}

std::string bytesFromUtf16(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size() * 2);
    for (const char16_t unit : utf16) {
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>(unit >> 8);
    }
    return out;
}

} // namespace utahako
