#include "text/text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "text/cp932.h"
#include "text/page_buffer.h"
#include "text/utf8.h"

namespace utahako {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Whether every non-ASCII byte is one that code page 932 reads as a half-width katakana. Such
// bytes pair up as valid UTF-8 too (ﾃｽ is C3 BD, "ý"), but a file of Latin or Cyrillic letters
// and nothing else is far less likely in this program than a file of half-width katakana.
bool halfWidthKanaBytes(std::string_view bytes)
{
    for (unsigned char c : bytes) {
        if (c >= 0x80 && (c < 0xA1 || c > 0xDF)) {
            return false;
        }
    }
    return true;
}

} // namespace

Utf8Scan scanUtf8(std::string_view bytes)
{
    Utf8Scan scan;
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = utf8SequenceLength(bytes.substr(i));
        if (length == 0) {
            ++scan.badBytes;
            ++i;
            continue;
        }
        ++scan.sequences;
        scan.halfWidthKanaOnly =
            scan.halfWidthKanaOnly && halfWidthKanaBytes(bytes.substr(i, length));
        i += length;
    }
    return scan;
}

namespace {

// Eight bytes at a time: which of them are 0x80 or above, and which of those could lead a UTF-8
// sequence (C2 to F4). Each byte is worked on within its own eight bits, so nothing carries over.
constexpr std::uint64_t kEachByte = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

std::uint64_t loadWord(const unsigned char* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

std::uint64_t possibleLeads(std::uint64_t word)
{
    const std::uint64_t low = word & ~kHighBits; // 0x42 to 0x74 for C2 to F4
    const std::uint64_t atLeast = (low + kEachByte * (0x80 - 0x42)) & kHighBits;
    const std::uint64_t atMost = ~(low + kEachByte * (0x7F - 0x74)) & kHighBits;
    return word & atLeast & atMost;
}

// How many bytes of a word of high bits are set, without a popcount instruction the target may
// lack.
std::size_t highBitCount(std::uint64_t bits)
{
    return static_cast<std::size_t>(((bits >> 7) * kEachByte) >> 56);
}

// Where the first flagged byte of a word stands, and the flags of the bytes before it.
std::size_t firstFlagged(std::uint64_t flags)
{
    if constexpr (std::endian::native == std::endian::little) {
        return static_cast<std::size_t>(std::countr_zero(flags)) / 8;
    } else {
        return static_cast<std::size_t>(std::countl_zero(flags)) / 8;
    }
}

std::uint64_t flagsBefore(std::uint64_t flags, std::size_t bytes)
{
    if (bytes == 0) {
        return 0;
    }
    if constexpr (std::endian::native == std::endian::little) {
        return flags & (~std::uint64_t{0} >> (64 - 8 * bytes));
    } else {
        return flags & (~std::uint64_t{0} << (64 - 8 * bytes));
    }
}

bool hasNonAscii(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    for (; end - p >= 8; p += 8) {
        if ((loadWord(p) & kHighBits) != 0) {
            return true;
        }
    }
    for (; p < end; ++p) {
        if (*p >= 0x80) {
            return true;
        }
    }
    return false;
}

// Code page 932 text meets UTF-8 sequences by chance, but far fewer than bytes that fit none:
// over whole files one to four at most, in no line of real text more than one to one. UTF-8
// with a damaged byte or a character cut off has hundreds of sequences per bad byte. The scan
// stops once the bytes left could no longer make up for the bad ones, which it asks after each
// block: the answer is the same whenever it is asked, as bad bytes only grow.
bool readsAsUtf8(std::string_view bytes)
{
    constexpr std::size_t kBlock = 4096;
    std::size_t sequences = 0;
    std::size_t bad = 0;
    bool halfWidthKanaOnly = true;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        const auto* const blockEnd = p + std::min(kBlock, static_cast<std::size_t>(end - p));
        while (p < blockEnd) {
            // Most bytes of code page 932 text are continuation bytes or 0xF5 and above in UTF-8
            // terms, which start no sequence: every such byte is bad, and ASCII is nothing, so
            // the bytes up to the next possible lead are counted in one go.
            if (end - p >= 8) {
                const std::uint64_t word = loadWord(p);
                const std::uint64_t leads = possibleLeads(word);
                if (leads == 0) {
                    bad += highBitCount(word & kHighBits);
                    p += 8;
                    continue;
                }
                const std::size_t before = firstFlagged(leads);
                bad += highBitCount(flagsBefore(word & kHighBits, before));
                p += before;
            } else if (*p < 0xC2 || *p > 0xF4) {
                bad += *p >> 7;
                ++p;
                continue;
            }
            const std::size_t length = utf8MultiByteLength(p, end);
            if (length == 0) {
                ++p;
                ++bad;
                continue;
            }
            ++sequences;
            // A lead of C2 to DF and a second byte of A1 to BF are two half-width katakana in
            // code page 932.
            halfWidthKanaOnly = halfWidthKanaOnly && length == 2 && p[1] >= 0xA1;
            p += length;
        }
        if (bad * kUtf8SequencesPerBadByte > sequences + static_cast<std::size_t>(end - p) / 2) {
            return false;
        }
    }
    return sequences > 0 && !halfWidthKanaOnly && bad * kUtf8SequencesPerBadByte <= sequences;
}

} // namespace

namespace detail {

// Decodes code page 932 text handed over in pieces. A lead byte at the end of a piece waits for
// the next one; at the end of the text it has no partner and becomes U+FFFD.
class Cp932Stream
{
public:
    Cp932Stream();
    ~Cp932Stream();
    Cp932Stream(const Cp932Stream&) = delete;
    Cp932Stream& operator=(const Cp932Stream&) = delete;

    // Appends to out; returns how many bytes were used, all of them when final.
    std::size_t decode(std::string_view bytes, std::string& out, bool final);

private:
    Cp932Table m_table;
};

Cp932Stream::Cp932Stream() = default;
Cp932Stream::~Cp932Stream() = default;

std::size_t Cp932Stream::decode(std::string_view bytes, std::string& out, bool final)
{
    using MappedChar = Cp932Table::MappedChar;

    const auto* const first = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const last = first + bytes.size();
    const auto* from = first;
    const bool asciiIsAscii = m_table.asciiIsAscii();
    std::size_t used = out.size();
    while (from < last) {
        // No input byte gives more than four output bytes, so a block of room / 4 input bytes
        // needs no bounds check; the last character stores eight.
        if (out.size() - used < 16) {
            out.resize(used + static_cast<std::size_t>(last - from) * 3 / 2 + 16);
        }
        char* to = out.data() + used;
        const std::size_t room = out.size() - used - 8;
        const auto* const blockEnd = from + std::min<std::size_t>(last - from, room / 4);
        while (from < blockEnd) {
            const unsigned char b = *from;
            if (b < 0x80 && asciiIsAscii) {
                *to++ = static_cast<char>(b);
                ++from;
                continue;
            }
            if (m_table.isLead(b) && from + 1 == last && !final) {
                break; // waits for its partner in the next piece
            }
            std::size_t step = 1;
            const MappedChar c = m_table.next(from, last, step);
            const MappedChar utf8 = c >> 8;
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(to, &utf8, sizeof utf8);
            } else {
                for (std::size_t i = 0; i < sizeof utf8; ++i) {
                    to[i] = static_cast<char>(utf8 >> (8 * i));
                }
            }
            to += c & 0xFF;
            from += step;
        }
        used = static_cast<std::size_t>(to - out.data());
        if (from + 1 == last && !final && m_table.isLead(*from)) {
            break;
        }
    }
    out.resize(used);
    return static_cast<std::size_t>(from - first);
}

} // namespace detail

namespace {

std::string decodeCp932Impl(std::string_view bytes)
{
    // A fresh decoder per text: nothing is shared between generations or threads.
    detail::Cp932Stream stream;
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2 + 16);
    stream.decode(bytes, out, true);
    return out;
}

} // namespace

const char* encodingName(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Ascii:
        return "ASCII";
    case Encoding::Cp932:
        return "CP932";
    case Encoding::Utf8:
        return "UTF-8";
    case Encoding::Utf8Bom:
        return "UTF-8 (BOM)";
    }
    return "?";
}

std::string decodeCp932(std::string_view bytes)
{
    return decodeCp932Impl(bytes);
}

Encoding detectEncoding(std::string_view bytes)
{
    if (bytes.starts_with(kByteOrderMark)) {
        return Encoding::Utf8Bom;
    }
    if (!hasNonAscii(bytes)) {
        return Encoding::Ascii;
    }
    return readsAsUtf8(bytes) ? Encoding::Utf8 : Encoding::Cp932;
}

std::string decodeAs(std::string bytes, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Ascii:
        return bytes;
    case Encoding::Utf8:
        return isValidUtf8(bytes) ? std::move(bytes) : repairUtf8(bytes);
    case Encoding::Utf8Bom: {
        const std::string_view body = std::string_view(bytes).substr(kByteOrderMark.size());
        if (isValidUtf8(body)) {
            bytes.erase(0, kByteOrderMark.size());
            return bytes;
        }
        return repairUtf8(body);
    }
    case Encoding::Cp932:
        return decodeCp932Impl(bytes);
    }
    return bytes;
}

std::string decodeReleasing(PageBuffer& bytes, std::size_t length, Encoding encoding)
{
    // About a megabyte at a time, cut just after a byte below 0x40, which ends a character in
    // either reading: it is no second byte of code page 932 and no part of a UTF-8 sequence.
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    const std::string_view all = bytes.view().substr(0, length);
    std::size_t at = encoding == Encoding::Utf8Bom ? kByteOrderMark.size() : 0;
    const bool cp932 = encoding == Encoding::Cp932;
    const bool asIs = !cp932 && isValidUtf8(all.substr(at));
    std::string text;
    text.reserve(length + length / 2 + 16);
    detail::Cp932Stream stream;
    while (at < all.size()) {
        std::size_t end = std::min(all.size(), at + kPiece);
        while (end < all.size() && static_cast<unsigned char>(all[end - 1]) >= 0x40) {
            ++end;
        }
        const std::string_view piece = all.substr(at, end - at);
        if (cp932) {
            stream.decode(piece, text, true);
        } else if (asIs) {
            text += piece;
        } else {
            text += repairUtf8(piece);
        }
        bytes.releaseBefore(end);
        at = end;
    }
    return text;
}

DecodedText decodeText(std::string_view bytes)
{
    TextDecoder decoder;
    decoder.reserve(bytes.size());
    decoder.feed(bytes);
    return decoder.finish();
}

TextDecoder::TextDecoder() = default;
TextDecoder::~TextDecoder() = default;

void TextDecoder::reserve(std::size_t bytes)
{
    m_out.reserve(bytes);
}

void TextDecoder::feed(std::string_view bytes)
{
    if (m_carry.empty()) {
        process(bytes, false);
        return;
    }
    std::string joined = std::move(m_carry);
    m_carry.clear();
    joined.append(bytes);
    process(joined, false);
}

DecodedText TextDecoder::finish()
{
    const std::string rest = std::move(m_carry);
    m_carry.clear();
    process(rest, true);
    if (m_mode == Mode::Bom) {
        return {std::move(m_out), Encoding::Utf8Bom};
    }
    // Everything so far was copied as it came, so it is the file's bytes, and the reading is
    // settled on all of them, as decodeText settles it.
    const Encoding encoding = detectEncoding(m_out);
    return {decodeAs(std::move(m_out), encoding), encoding};
}

void TextDecoder::process(std::string_view bytes, bool final)
{
    if (m_mode == Mode::Start) {
        if (!final && bytes.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(bytes)) {
            m_carry.assign(bytes);
            return;
        }
        m_mode = bytes.starts_with(kByteOrderMark) ? Mode::Bom : Mode::Bytes;
        if (m_mode == Mode::Bom) {
            bytes.remove_prefix(kByteOrderMark.size());
        }
    }
    if (m_mode == Mode::Bom) {
        processRepair(bytes, final);
    } else {
        m_out.append(bytes);
    }
}

// After a byte-order mark: UTF-8 for certain, each byte that fits no sequence made U+FFFD.
void TextDecoder::processRepair(std::string_view bytes, bool final)
{
    std::size_t run = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::string_view rest = bytes.substr(i);
        if (const std::size_t length = utf8SequenceLength(rest)) {
            i += length;
            continue;
        }
        m_out.append(bytes.substr(run, i - run));
        if (!final && utf8CutOff(rest)) {
            m_carry.assign(rest);
            return;
        }
        m_out += kUtf8Replacement;
        run = ++i;
    }
    m_out.append(bytes.substr(run));
}

std::size_t countLines(std::string_view text)
{
    std::size_t lines = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t cr = text.find('\r', start);
        ++lines;
        if (cr == std::string_view::npos) {
            break;
        }
        start = cr + 1;
        if (start < text.size() && text[start] == '\n') {
            ++start;
        }
    }
    return lines;
}

std::vector<std::string_view> splitLines(std::string_view text, LineEnds ends)
{
    return splitLines(text, text.size(), ends);
}

std::vector<std::string_view> splitLines(std::string_view text, std::size_t maxLines, LineEnds ends)
{
    std::vector<std::string_view> lines;
    // Room for the most lines a limited split can give, so that the vector never moves. Only
    // what is used is touched, and a big reservation costs nothing more than a small one.
    if (maxLines < text.size()) {
        lines.reserve(std::min(maxLines + 1, text.size() / 2 + 1));
    }
    const bool any = ends == LineEnds::Any;
    std::size_t start = 0;
    while ((start < text.size() || (any && start == text.size())) && lines.size() <= maxLines) {
        const std::size_t end = any ? text.find_first_of("\r\n", start) : text.find('\r', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        if (start < text.size() && text[end] == '\r' && text[start] == '\n') {
            ++start;
        }
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines)
{
    std::size_t size = 0;
    for (const std::string& line : lines) {
        size += line.size() + 2;
    }
    std::string bytes;
    bytes.reserve(size);
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

void splitAtSpaces(std::string_view text, std::vector<std::string_view>& tokens)
{
    tokens.clear();
    if (text.empty()) {
        return;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t space = text.find(' ', start);
        if (space == std::string_view::npos) {
            tokens.push_back(text.substr(start));
            return;
        }
        tokens.push_back(text.substr(start, space - start));
        start = space + 1;
    }
}

std::vector<std::string_view> splitAtSpaces(std::string_view text)
{
    std::vector<std::string_view> tokens;
    splitAtSpaces(text, tokens);
    return tokens;
}

} // namespace utahako
