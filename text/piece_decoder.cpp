#include "text/piece_decoder.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "text/cp932.h"
#include "text/short_text.h"

namespace utahako {
namespace detail {

// The shared table, and whether the pieces can be cut and searched in their bytes.
struct Cp932Chars
{
    using Char = Cp932Table::MappedChar;

    Cp932Table table;
    bool usable = table.asciiIsAscii();

    Cp932Chars()
    {
        // Text that an ASCII byte stands for comes from that byte alone, so that ASCII can be
        // found and cut in the bytes.
        for (int b = 0; b < 256; ++b) {
            const Char c = table.single(static_cast<unsigned char>(b));
            const bool ascii = (c & 0xFF) == 1 && ((c >> 8) & 0x80) == 0;
            if (b < 0x80 ? table.isLead(static_cast<unsigned char>(b)) : ascii) {
                usable = false;
            }
        }
    }
};

} // namespace detail

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

const unsigned char* bytesOf(std::string_view piece)
{
    return reinterpret_cast<const unsigned char*>(piece.data());
}

bool isSet(const std::uint64_t (&bits)[4], unsigned char b)
{
    return (bits[b / 64] >> (b % 64) & 1) != 0;
}

// Where the text's first space or CR lies, and in inFirst whether every character before it is
// in its first form, as nearly every text is: then its bytes are what equal texts share. Neither
// byte is the second of a pair, so the end is found even where a character is not.
std::size_t wordEnd(std::string_view text, bool& inFirst)
{
    inFirst = true;
    const unsigned char* const start = bytesOf(text);
    const unsigned char* const end = start + text.size();
    const unsigned char* at = start;
    while (at < end) {
        const unsigned char b = *at;
        if (b < 0x80) {
            if (b == ' ' || b == '\r') {
                break;
            }
            ++at;
        } else if (isSet(detail::kCp932FirstSingles, b)) {
            ++at;
        } else if (end - at >= 2 && isSet(detail::kCp932FirstPairs[b], at[1])) {
            at += 2;
        } else {
            inFirst = false;
            ++at;
        }
    }
    return static_cast<std::size_t>(at - start);
}

// The same text with each character in its first form: what equal texts share, whatever bytes
// they came from. U+FFFD, read from bytes without a character, has no form; it is written as 85,
// a lead byte that pairs with nothing.
std::string firstForms(std::string_view text)
{
    constexpr char kNoCharacter = '\x85';
    std::string forms;
    const unsigned char* at = bytesOf(text);
    const unsigned char* const end = at + text.size();
    while (at < end) {
        const detail::Cp932Char c = detail::readCp932Char(at, end);
        if (!c.hasCharacter()) {
            forms += kNoCharacter;
            ++at;
            continue;
        }
        auto form = static_cast<std::uint16_t>(c.length == 2 ? at[0] << 8 | at[1] : at[0]);
        const detail::Cp932LaterForm* const later = detail::kCp932LaterForms;
        const detail::Cp932LaterForm* const laterEnd = later + detail::kCp932LaterFormCount;
        const auto* found = std::lower_bound(
            later, laterEnd, form,
            [](const detail::Cp932LaterForm& entry, std::uint16_t f) { return entry.form < f; });
        if (found != laterEnd && found->form == form) {
            form = found->first;
        }
        if (form > 0xFF) {
            forms += static_cast<char>(form >> 8);
        }
        forms += static_cast<char>(form & 0xFF);
        at += c.length;
    }
    return forms;
}

} // namespace

PieceDecoder::~PieceDecoder() = default;
PieceDecoder::PieceDecoder(PieceDecoder&&) noexcept = default;
PieceDecoder& PieceDecoder::operator=(PieceDecoder&&) noexcept = default;

PieceDecoder PieceDecoder::forDecodedText()
{
    return PieceDecoder(Encoding::Utf8, Mode::Same);
}

PieceDecoder::PieceDecoder(Encoding encoding, Mode mode)
    : m_encoding(encoding)
    , m_mode(mode)
{
}

PieceDecoder::PieceDecoder(std::string_view fileBytes, CarriageReturns* returns)
{
    const TextReading reading = readEncoding(fileBytes, returns);
    m_encoding = reading.encoding;
    switch (m_encoding) {
    case Encoding::Ascii:
        m_mode = Mode::Same;
        break;
    case Encoding::Utf8:
    case Encoding::Utf8Bom:
        m_mode = reading.wellFormedUtf8 ? Mode::Same : Mode::Repair;
        break;
    case Encoding::Cp932:
        // A table of its own, filled as the pieces need: nothing is shared between generations.
        m_chars = std::make_unique<detail::Cp932Chars>();
        m_mode = m_chars->usable ? Mode::Cp932 : Mode::Whole;
        break;
    }
}

std::size_t PieceDecoder::bodyStart() const
{
    return m_encoding == Encoding::Utf8Bom ? kByteOrderMark.size() : 0;
}

void PieceDecoder::append(std::string_view piece, std::string& out) const
{
    switch (m_mode) {
    case Mode::Same:
    case Mode::Whole:
        out += piece;
        return;
    case Mode::Repair:
        out += repairUtf8(piece);
        return;
    case Mode::Cp932:
        break;
    }
    const unsigned char* at = bytesOf(piece);
    const unsigned char* const end = at + piece.size();
    // Each byte gives at most three bytes of text, U+FFFD included.
    out.reserve(out.size() + piece.size() * 3);
    while (at < end) {
        if (*at < 0x80) {
            out += static_cast<char>(*at++);
            continue;
        }
        std::size_t length = 0;
        const auto c = m_chars->table.next(at, end, length);
        for (std::size_t k = 1; k <= (c & 0xFF); ++k) {
            out += static_cast<char>(c >> (8 * k));
        }
        at += length;
    }
}

std::string PieceDecoder::decode(std::string_view piece) const
{
    std::string text;
    append(piece, text);
    return text;
}

std::size_t PieceDecoder::hash(std::string_view piece) const
{
    std::size_t length = 0;
    return keyHash(piece, length);
}

std::size_t PieceDecoder::keyHash(std::string_view text, std::size_t& length) const
{
    if (m_mode != Mode::Cp932) {
        length = findEither(text, 0, ' ', '\r');
        const std::string_view key = text.substr(0, length);
        return static_cast<std::size_t>(
            hashShortText(m_mode == Mode::Repair ? std::string_view(repairUtf8(key)) : key));
    }
    // No text is made just to be hashed unless the key has a character in a later form, or
    // bytes without one.
    bool inFirst = true;
    length = wordEnd(text, inFirst);
    const std::string_view key = text.substr(0, length);
    return static_cast<std::size_t>(hashShortText(inFirst ? key : firstForms(key)));
}

bool PieceDecoder::equal(std::string_view a, std::string_view b) const
{
    if (a == b) {
        return true;
    }
    switch (m_mode) {
    case Mode::Same:
    case Mode::Whole:
        return false;
    case Mode::Repair:
        return decode(a) == decode(b);
    case Mode::Cp932:
        break;
    }
    const unsigned char* x = bytesOf(a);
    const unsigned char* const xEnd = x + a.size();
    const unsigned char* y = bytesOf(b);
    const unsigned char* const yEnd = y + b.size();
    while (x < xEnd && y < yEnd) {
        std::size_t xLength = 1;
        std::size_t yLength = 1;
        const std::uint64_t cx = *x < 0x80 ? *x : m_chars->table.next(x, xEnd, xLength);
        const std::uint64_t cy = *y < 0x80 ? *y : m_chars->table.next(y, yEnd, yLength);
        if (cx != cy) {
            return false;
        }
        x += xLength;
        y += yLength;
    }
    return x == xEnd && y == yEnd;
}

bool PieceDecoder::contains(std::string_view piece, std::string_view needle) const
{
    switch (m_mode) {
    case Mode::Same:
    case Mode::Whole:
        return piece.find(needle) != std::string_view::npos;
    case Mode::Repair:
        return decode(piece).find(needle) != std::string::npos;
    case Mode::Cp932:
        break;
    }
    // ASCII text comes only from ASCII bytes, so the needle's bytes stand in the piece; they
    // count where the first of them begins a character rather than ending one.
    const unsigned char* const start = bytesOf(piece);
    const unsigned char* const end = start + piece.size();
    const unsigned char* at = start;
    for (std::size_t found = piece.find(needle); found != std::string_view::npos;
         found = piece.find(needle, found + 1)) {
        while (at < start + found) {
            std::size_t length = 1;
            if (*at >= 0x80) {
                m_chars->table.next(at, end, length);
            }
            at += length;
        }
        if (at == start + found) {
            return true;
        }
    }
    return false;
}

} // namespace utahako
