#include "text/encoder.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "text/cp932.h"

namespace utahako {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// The character of one valid UTF-8 sequence of the basic plane, or kRefused.
char32_t basicPlaneCharacter(std::string_view utf8)
{
    const auto byte = [utf8](std::size_t i) {
        return static_cast<unsigned char>(utf8[i]);
    };
    if (utf8.size() == 1 && byte(0) < 0x80) {
        return byte(0);
    }
    if (utf8.size() == 2 && (byte(1) & 0xC0) == 0x80) {
        return static_cast<char32_t>((byte(0) & 0x1F) << 6 | (byte(1) & 0x3F));
    }
    if (utf8.size() == 3 && (byte(1) & 0xC0) == 0x80 && (byte(2) & 0xC0) == 0x80) {
        const auto code = static_cast<char32_t>((byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 |
                                                (byte(2) & 0x3F));
        if (code >= 0x800 && (code < 0xD800 || code > 0xDFFF)) {
            return code;
        }
    }
    return detail::Cp932Table::kRefused;
}

// Written from the inverse of the decoder's own table, so that a phrase file holds exactly the
// characters the program reads back, on every system. A character with several codes, like the
// NEC and IBM duplicates, gets the one Windows writes: the lowest, with the NEC-selected IBM
// rows ED and EE after the IBM rows FA to FC.
//
// Text written on Unix systems takes nine characters from the JIS mapping that the code page
// lacks, 〜 above all ("10〜20"). Each is written as the full-width twin the code page has, the
// same on every system: dropping it would run "10" and "20" together. Anything else without a
// code is left out.
class Cp932Encoder : public PhraseEncoder
{
public:
    Cp932Encoder()
        : m_codes(0x10000, kNoCode)
    {
        detail::Cp932Table table;
        for (unsigned b = 0; b < 256; ++b) {
            const auto byte = static_cast<unsigned char>(b);
            if (!table.isLead(byte)) {
                offer(detail::Cp932Table::codeOf(table.single(byte)),
                      static_cast<std::uint16_t>(b));
                continue;
            }
            const detail::Cp932Table::Row& row = table.row(byte);
            for (unsigned trail = 0; trail < 256; ++trail) {
                offer(detail::Cp932Table::codeOf(row[trail]),
                      static_cast<std::uint16_t>(b << 8 | trail));
            }
        }
        for (const auto& [character, twin] : kFullWidthTwins) {
            if (m_codes[character] == kNoCode) {
                m_codes[character] = m_codes[twin];
            }
        }
    }

    std::string encode(std::string_view utf8, DroppedCharacters& dropped) override
    {
        std::string out;
        out.reserve(utf8.size());
        for (std::size_t i = 0; i < utf8.size();) {
            const std::size_t length =
                std::min(utf8CharLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
            const std::string_view character = utf8.substr(i, length);
            i += length;
            const char32_t code = basicPlaneCharacter(character);
            const std::uint16_t bytes = code < m_codes.size() ? m_codes[code] : kNoCode;
            if (bytes == kNoCode || character == kReplacement) {
                dropped.add(character);
            } else if (bytes > 0xFF) {
                out += static_cast<char>(bytes >> 8);
                out += static_cast<char>(bytes & 0xFF);
            } else {
                out += static_cast<char>(bytes);
            }
        }
        return out;
    }

private:
    static constexpr std::uint16_t kNoCode = 0xFFFF; // 0xFF is a single byte, never a lead

    struct Twin
    {
        char32_t character;
        char32_t twin;
    };
    static constexpr Twin kFullWidthTwins[] = {
        {U'\u00A2', U'\uFFE0'}, // ¢ ￠
        {U'\u00A3', U'\uFFE1'}, // £ ￡
        {U'\u00A5', U'\uFFE5'}, // ¥ ￥
        {U'\u00AC', U'\uFFE2'}, // ¬ ￢
        {U'\u2014', U'\u2015'}, // — ―
        {U'\u2016', U'\u2225'}, // ‖ ∥
        {U'\u203E', U'\uFFE3'}, // ‾ ￣
        {U'\u2212', U'\uFF0D'}, // − －
        {U'\u301C', U'\uFF5E'}, // 〜 ～
    };

    static bool windowsPrefers(std::uint16_t candidate, std::uint16_t current)
    {
        const auto necSelected = [](std::uint16_t code) {
            return (code >> 8) == 0xED || (code >> 8) == 0xEE;
        };
        if (necSelected(candidate) != necSelected(current)) {
            return !necSelected(candidate);
        }
        return candidate < current;
    }

    void offer(char32_t code, std::uint16_t bytes)
    {
        if (code >= m_codes.size()) {
            return;
        }
        std::uint16_t& current = m_codes[code];
        if (current == kNoCode || windowsPrefers(bytes, current)) {
            current = bytes;
        }
    }

    std::vector<std::uint16_t> m_codes; // by character, the bytes that write it
};

class Utf8Encoder : public PhraseEncoder
{
public:
    std::string encode(std::string_view utf8, DroppedCharacters& dropped) override
    {
        std::string out;
        out.reserve(utf8.size());
        for (std::size_t at = 0;;) {
            const std::size_t found = utf8.find(kReplacement, at);
            out.append(utf8.substr(at, found - at));
            if (found == std::string_view::npos) {
                break;
            }
            dropped.add(kReplacement);
            at = found + kReplacement.size();
        }
        return out;
    }
};

} // namespace

void DroppedCharacters::add(std::string_view character)
{
    ++count;
    if (examples.size() < kExampleCount &&
        std::find(examples.begin(), examples.end(), character) == examples.end()) {
        examples.emplace_back(character);
    }
}

std::size_t utf8CharLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    return 1;
}

std::unique_ptr<PhraseEncoder> createCp932Encoder()
{
    return std::make_unique<Cp932Encoder>();
}

std::unique_ptr<PhraseEncoder> createUtf8Encoder()
{
    return std::make_unique<Utf8Encoder>();
}

} // namespace utahako
