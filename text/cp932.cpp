/*
 * Builds the tables that decoding copies characters from, packing each code page 932 character as
 * UTF-8 in one integer. The constructor fills the single bytes and lead flags at once; a lead
 * byte's pairs are packed by buildRow on first use and kept in m_rows. codeOf undoes the packing.
 */
#include "text/cp932.h"

namespace utahako::detail {
namespace {

// A code page 932 character is one code point of the basic plane: at most three bytes.
Cp932Table::MappedChar mapped(char32_t code)
{
    // The lead byte marker is above FFFF too, and surrogates have no UTF-8 form.
    if (code == Cp932Table::kRefused || code > 0xFFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    unsigned char utf8[3];
    std::size_t length = 0;
    if (code < 0x80) {
        utf8[length++] = static_cast<unsigned char>(code);
    } else if (code < 0x800) {
        utf8[length++] = static_cast<unsigned char>(0xC0 | (code >> 6));
        utf8[length++] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    } else {
        utf8[length++] = static_cast<unsigned char>(0xE0 | (code >> 12));
        utf8[length++] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
        utf8[length++] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    }
    // U+3042 is E3 81 82, packed as 0x8281E303. NUL packs as 1, which keeps it apart from 0, no
    // mapping.
    Cp932Table::MappedChar c = length;
    for (std::size_t i = 0; i < length; ++i) {
        c |= static_cast<Cp932Table::MappedChar>(utf8[i]) << (8 * (i + 1));
    }
    return c;
}

} // namespace

Cp932Table::Cp932Table()
{
    for (int b = 0; b < 256; ++b) {
        const char32_t code = kCp932Singles[b];
        const bool lead = code == kCp932LeadByte;
        m_lead[b] = lead;
        m_single[b] = lead ? 0 : mapped(code);
        // One differing byte below 80 clears the flag for the whole table.
        if (b < 0x80 && code != static_cast<char32_t>(b)) {
            m_asciiIsAscii = false;
        }
    }
}

Cp932Table::~Cp932Table() = default;

char32_t Cp932Table::codeOf(MappedChar c)
{
    const auto length = static_cast<std::size_t>(c & 0xFF);
    const auto byte = [c](std::size_t i) {
        return static_cast<char32_t>((c >> (8 * (i + 1))) & 0xFF);
    };
    switch (length) {
    case 1:
        return byte(0);
    case 2:
        return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
        return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default:
        return kRefused;
    }
}

const Cp932Table::Row& Cp932Table::buildRow(unsigned char lead)
{
    // Starts zeroed, so a byte that leads nothing gets a row without mappings, which is stored
    // like any other and not built again.
    auto built = std::make_unique<Row>(Row{});
    if (m_lead[lead]) {
        const std::uint16_t* const codes = kCp932Pairs[kCp932RowOfLead[lead]];
        for (std::size_t trail = 0; trail < 256; ++trail) {
            (*built)[trail] = codes[trail] != 0 ? mapped(codes[trail]) : 0;
        }
    }
    // The row lives on the heap and its slot is filled once, so the returned reference holds as
    // long as the table.
    m_rows[lead] = std::move(built);
    return *m_rows[lead];
}

} // namespace utahako::detail
