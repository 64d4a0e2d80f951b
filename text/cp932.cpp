#include "text/cp932.h"

namespace utahako::detail {
namespace {

// Single bytes that Windows reads as characters of its own while glibc, and Wine, refuse
// them. Windows is the system the program is made for, so both read them its way.
struct SingleByteFix
{
    unsigned char byte;
    char32_t code;
};
constexpr SingleByteFix kWindowsSingles[] = {
    {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3},
};

// A code page 932 character is one code point of the basic plane: at most three bytes.
Cp932Table::MappedChar mapped(char32_t code)
{
    if (code == Cp932System::kRefused || code > 0xFFFF || (code >= 0xD800 && code <= 0xDFFF)) {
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
        bool lead = false;
        const char32_t code = m_system.single(static_cast<unsigned char>(b), lead);
        m_lead[b] = lead;
        m_single[b] = lead ? 0 : mapped(code);
        if (b < 0x80 && code != static_cast<char32_t>(b)) {
            m_asciiIsAscii = false;
        }
    }
    for (const SingleByteFix& fix : kWindowsSingles) {
        m_lead[fix.byte] = false;
        m_single[fix.byte] = mapped(fix.code);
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
        return Cp932System::kRefused;
    }
}

const Cp932Table::Row& Cp932Table::buildRow(unsigned char lead)
{
    auto built = std::make_unique<Row>(Row{});
    if (m_lead[lead]) {
        std::array<char32_t, 256> codes;
        m_system.row(lead, codes);
        for (std::size_t trail = 0; trail < 256; ++trail) {
            (*built)[trail] = mapped(codes[trail]);
        }
    }
    m_rows[lead] = std::move(built);
    return *m_rows[lead];
}

} // namespace utahako::detail
