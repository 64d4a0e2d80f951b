#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace utahako::detail {

// What the system's own converter makes of code page 932, asked one byte or one lead byte's
// pairs at a time: iconv on POSIX, MultiByteToWideChar on Windows (cp932_*.cpp).
class Cp932System
{
public:
    static constexpr char32_t kRefused = 0xFFFFFFFF;

    Cp932System(); // throws std::runtime_error when the system has no code page 932
    ~Cp932System();
    Cp932System(const Cp932System&) = delete;
    Cp932System& operator=(const Cp932System&) = delete;

    // The character of one byte, or kRefused; lead is set for a byte that starts a pair.
    char32_t single(unsigned char byte, bool& lead);
    // The character of each pair lead, trail, or kRefused.
    void row(unsigned char lead, std::array<char32_t, 256>& codes);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The one reading of code page 932 that both systems share: the system's answers, with the
// bytes where the systems differ settled here, as the Windows code page reads them. Rows are
// asked for only when a text uses their lead byte.
class Cp932Table
{
public:
    // Up to seven UTF-8 bytes above a length byte, so that a character is copied with one
    // eight-byte store. A length of 0 means no mapping.
    using MappedChar = std::uint64_t;
    using Row = std::array<MappedChar, 256>;

    static constexpr MappedChar kReplacement = 3 | 0xEFu << 8 | 0xBFu << 16 | 0xBDu << 24; // U+FFFD

    Cp932Table();
    ~Cp932Table();
    Cp932Table(const Cp932Table&) = delete;
    Cp932Table& operator=(const Cp932Table&) = delete;

    bool asciiIsAscii() const { return m_asciiIsAscii; }
    bool isLead(unsigned char b) const { return m_lead[b]; }
    MappedChar single(unsigned char b) const { return m_single[b]; }
    const Row& row(unsigned char lead) { return m_rows[lead] ? *m_rows[lead] : buildRow(lead); }

    // The character that starts at at, before end, and in length how many bytes it takes: a lead
    // byte and a second byte that pairs with it, or else one byte on its own, U+FFFD where it has
    // no mapping. So a refused pair never takes the byte after its lead with it.
    MappedChar next(const unsigned char* at, const unsigned char* end, std::size_t& length);

    // The character a mapped entry holds, or Cp932System::kRefused.
    static char32_t codeOf(MappedChar c);

private:
    const Row& buildRow(unsigned char lead);

    Cp932System m_system;
    bool m_asciiIsAscii = true;
    Row m_single{};
    std::array<bool, 256> m_lead{};
    std::array<std::unique_ptr<Row>, 256> m_rows;
};

// In the header, since every decoding loop calls it once a character.
inline Cp932Table::MappedChar Cp932Table::next(const unsigned char* at, const unsigned char* end,
                                               std::size_t& length)
{
    length = 1;
    if (m_lead[*at]) {
        // A lead byte has no reading of its own.
        if (at + 1 < end) {
            if (const MappedChar pair = row(*at)[at[1]]; (pair & 0xFF) != 0) {
                length = 2;
                return pair;
            }
        }
        return kReplacement;
    }
    const MappedChar c = m_single[*at];
    return (c & 0xFF) != 0 ? c : kReplacement;
}

} // namespace utahako::detail
