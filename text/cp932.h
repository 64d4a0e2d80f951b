#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace utahako::detail {

// The reading of code page 932 the program ships (cp932_map.cpp, written from the reading the
// tests hold every system to): the same on every system, and no converter to ask at run time.
// A single byte's code, kCp932LeadByte or kCp932NoChar; each lead byte's row of pairs in
// kCp932RowOfLead, where row 0, that of every other byte, is empty; a pair's code, or 0 for a
// pair without a character.
inline constexpr std::uint32_t kCp932NoChar = 0xFFFFFFFF;
inline constexpr std::uint32_t kCp932LeadByte = 0xFFFFFFFE;
extern const std::uint32_t kCp932Singles[256];
extern const std::uint8_t kCp932RowOfLead[256];
extern const std::uint16_t kCp932Pairs[][256];

// The character of code page 932 that starts at at, before end, read from the tables above: a
// lead byte and a second byte that pairs with it, or else the one byte, whose code is then
// kCp932LeadByte or kCp932NoChar where it has no character.
struct Cp932Char
{
    std::uint32_t code;
    std::size_t length;

    bool hasCharacter() const { return code != kCp932NoChar && code != kCp932LeadByte; }
};

inline Cp932Char readCp932Char(const unsigned char* at, const unsigned char* end)
{
    if (const std::uint8_t row = kCp932RowOfLead[*at]; row != 0 && end - at >= 2) {
        if (const std::uint16_t pair = kCp932Pairs[row][at[1]]; pair != 0) {
            return {pair, 2};
        }
    }
    return {kCp932Singles[*at], 1};
}

// A character may be read from more than one form, one byte or a pair (∵ from 81 E6, 87 9A and
// FA 5B). Its first form is its one byte if it has one, else its first pair in byte order. Bit
// b % 64 of word b / 64 is set for each byte, and under each lead byte for each second byte, that
// is its character's first form; a byte that leads no pair has no bit set.
extern const std::uint64_t kCp932FirstSingles[4];
extern const std::uint64_t kCp932FirstPairs[256][4];
// Every other form that has a character, with its character's first form, in byte order; a pair
// as lead << 8 | second.
struct Cp932LaterForm
{
    std::uint16_t form;
    std::uint16_t first;
};
extern const Cp932LaterForm kCp932LaterForms[];
extern const std::size_t kCp932LaterFormCount;

// The one reading of code page 932 that both systems share, in the form the decoders copy from.
// Rows are made only when a text uses their lead byte.
class Cp932Table
{
public:
    // Up to seven UTF-8 bytes above a length byte, so that a character is copied with one
    // eight-byte store. A length of 0 means no mapping.
    using MappedChar = std::uint64_t;
    using Row = std::array<MappedChar, 256>;

    static constexpr MappedChar kReplacement = 3 | 0xEFu << 8 | 0xBFu << 16 | 0xBDu << 24; // U+FFFD
    static constexpr char32_t kRefused = kCp932NoChar;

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

    // The character a mapped entry holds, or kRefused.
    static char32_t codeOf(MappedChar c);

private:
    const Row& buildRow(unsigned char lead);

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
