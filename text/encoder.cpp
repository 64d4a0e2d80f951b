#include "text/encoder.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "text/cp932.h"
#include "text/utf8.h"

namespace utahako {
namespace {

// Written from the inverse of the decoder's own table, so that a phrase file holds exactly the
// characters the program reads back, on every system. A character with several codes, like the
// NEC and IBM duplicates, gets the one Windows writes: the lowest, with the NEC-selected IBM
// rows ED and EE after the IBM rows FA to FC.
//
// Text written on Unix systems takes nine characters from the JIS mapping that the code page
// lacks, 〜 above all ("10〜20"). Each is written as the full-width twin the code page has, the
// same on every system: dropping it would run "10" and "20" together. Anything else without a
// code is left out.
class Cp932Encoder : public TextEncoder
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
            // A broken sequence reads as U+FFFD, which is dropped like the character itself.
            const Utf8Char c = readUtf8Char(utf8.substr(i), BrokenUtf8::LeadLength);
            const std::string_view character = utf8.substr(i, c.length);
            i += c.length;
            const std::uint16_t bytes = c.code < m_codes.size() ? m_codes[c.code] : kNoCode;
            if (bytes == kNoCode || c.code == kReplacementCharacter) {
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

class Utf8Encoder : public TextEncoder
{
public:
    std::string encode(std::string_view utf8, DroppedCharacters& dropped) override
    {
        std::string out;
        out.reserve(utf8.size());
        for (std::size_t at = 0;;) {
            const std::size_t found = utf8.find(kUtf8Replacement, at);
            out.append(utf8.substr(at, found - at));
            if (found == std::string_view::npos) {
                break;
            }
            dropped.add(kUtf8Replacement);
            at = found + kUtf8Replacement.size();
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

std::unique_ptr<TextEncoder> createCp932Encoder()
{
    return std::make_unique<Cp932Encoder>();
}

std::unique_ptr<TextEncoder> createUtf8Encoder()
{
    return std::make_unique<Utf8Encoder>();
}

} // namespace utahako
