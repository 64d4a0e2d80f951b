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
#include "text/short_text.h"
#include "text/utf8.h"
#include "text/utf8_vector.h"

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

constexpr std::uint64_t kEachByte = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

std::uint64_t loadWord(const unsigned char* at)
{
    return utahako::loadWord(reinterpret_cast<const char*>(at));
}

// Eight bytes at a time, each worked on within its own eight bits so that nothing carries over:
// the high bit of each byte from 80 to BF, which continues a sequence.
std::uint64_t continuations(std::uint64_t word)
{
    return word & ~(word << 1) & kHighBits;
}

// The high bit of each byte below 0x80 that is 0.
std::uint64_t zeroBytes(std::uint64_t lowBits)
{
    return ~(lowBits + ~kHighBits) & kHighBits;
}

// What a UTF-8 reading meets in a run of bytes. A byte inside a well-formed sequence is a
// continuation byte and leads none, so every byte can be asked on its own whether it leads one:
// the answer needs no reading from the left, and a word of bytes is asked at once. The bytes
// that fit no sequence are then the bytes above ASCII that no sequence holds.
class Utf8Counts
{
public:
    std::size_t sequences() const { return m_sequences; }
    // The bytes that fit no sequence, or fewer while the text is read: a sequence at the end of
    // what was read may take bytes past it.
    std::size_t bad() const
    {
        return m_nonAscii > m_sequenceBytes ? m_nonAscii - m_sequenceBytes : 0;
    }
    bool halfWidthKanaOnly() const { return m_notKana == 0; }
    // The bytes from 0x80 on, once gathered.
    std::size_t nonAscii() const { return m_nonAscii; }

    // The sequences led by the eight bytes at p, which may look at the three after them. The
    // counts gather in the bytes of a word, added up at most every kWords words.
    static constexpr int kWords = 32;
    void countWord(const unsigned char* p)
    {
        const std::uint64_t lead = loadWord(p);
        const std::uint64_t high = lead & kHighBits;
        m_lanes.nonAscii += high >> 7;
        if (high != 0) {
            countLeads(p, lead, high);
        }
        if (++m_words == kWords) {
            gather();
        }
    }

    // The same for the byte at p, one at a time near the end.
    void countByte(const unsigned char* p, const unsigned char* end)
    {
        if (*p < 0x80) {
            return;
        }
        ++m_nonAscii;
        const std::size_t length = utf8MultiByteLength(p, end);
        if (length > 0) {
            ++m_sequences;
            m_sequenceBytes += length;
            if (length != 2 || p[1] < 0xA1) {
                m_notKana = 1;
            }
        }
    }

    // Adds up what the bytes of the words hold.
    void gather()
    {
        m_sequences += laneSum(m_lanes.sequences);
        m_sequenceBytes += laneSum(m_lanes.sequenceBytes);
        m_nonAscii += laneSum(m_lanes.nonAscii);
        m_lanes = {};
        m_words = 0;
    }

private:
    // Each byte counts to at most 4 a word, kWords words.
    static_assert(4 * kWords < 256);
    struct Lanes
    {
        std::uint64_t sequences = 0;
        std::uint64_t sequenceBytes = 0;
        std::uint64_t nonAscii = 0;
    };

    static std::size_t laneSum(std::uint64_t lanes)
    {
        const std::uint64_t pairs =
            (lanes & 0x00FF00FF00FF00FFu) + ((lanes >> 8) & 0x00FF00FF00FF00FFu);
        return static_cast<std::size_t>((pairs * 0x0001000100010001u) >> 48);
    }

    void countLeads(const unsigned char* p, std::uint64_t lead, std::uint64_t high)
    {
        const std::uint64_t second = loadWord(p + 1);
        const std::uint64_t follows1 = continuations(second);
        const std::uint64_t follows2 = follows1 & continuations(loadWord(p + 2));
        // C0 to FF; of them C0 to DF, and E0 to EF.
        const std::uint64_t fromC0 = high & (lead << 1);
        const std::uint64_t upTo = fromC0 & ~(lead << 2);
        const std::uint64_t fromE0 = fromC0 & (lead << 2);
        const std::uint64_t e = fromE0 & ~(lead << 3);
        // C0 and C1 lead only overlong forms.
        const std::uint64_t two = upTo & ~zeroBytes(lead & (kEachByte * 0x1E)) & follows1;
        // Of a continuation byte, bit 5 is set from A0 on. E0 below A0 is overlong, ED from A0
        // on a surrogate.
        const std::uint64_t fromA0 = second << 2;
        const std::uint64_t e0 = zeroBytes(lead & (kEachByte * 0x0F));
        const std::uint64_t ed = zeroBytes((lead ^ (kEachByte * 0x0D)) & (kEachByte * 0x0F));
        const std::uint64_t three = e & follows2 & ~(e0 & ~fromA0) & ~(ed & fromA0);
        m_lanes.sequences += (two | three) >> 7;
        m_lanes.sequenceBytes += ((two | three) >> 6) + (three >> 7);
        // F0 and above, rare in either reading when three continuation bytes follow.
        if ((fromE0 & (lead << 3) & follows2) != 0) {
            countFours(p, lead, second, follows2);
        }
        // A lead of C2 to DF and a second byte of A1 to BF are two half-width katakana in code
        // page 932.
        const std::uint64_t kanaSecond = fromA0 & ~zeroBytes(second & (kEachByte * 0x1F));
        m_notKana |= three | (two & ~kanaSecond);
    }

    void countFours(const unsigned char* p, std::uint64_t lead, std::uint64_t second,
                    std::uint64_t follows2)
    {
        const std::uint64_t follows3 = follows2 & continuations(loadWord(p + 3));
        // F0 to F4: F5 to F7 would be past U+10FFFF, and F8 on leads nothing.
        const std::uint64_t f = lead & (lead << 1) & (lead << 2) & (lead << 3) & ~(lead << 4) &
                                ~((lead << 5) & ((lead << 6) | (lead << 7))) & kHighBits;
        // Of a continuation byte, bit 4 or 5 is set from 90 on. F0 below 90 is overlong, F4
        // from 90 on past U+10FFFF.
        const std::uint64_t from90 = (second << 2) | (second << 3);
        const std::uint64_t f0 = zeroBytes(lead & (kEachByte * 0x07));
        const std::uint64_t f4 = zeroBytes((lead ^ (kEachByte * 0x04)) & (kEachByte * 0x07));
        const std::uint64_t four = f & follows3 & ~(f0 & ~from90) & ~(f4 & from90);
        m_lanes.sequences += four >> 7;
        m_lanes.sequenceBytes += four >> 5;
        m_notKana |= four;
    }

    Lanes m_lanes;
    int m_words = 0;
    std::size_t m_sequences = 0;
    std::size_t m_sequenceBytes = 0;
    std::size_t m_nonAscii = 0;
    std::uint64_t m_notKana = 0; // not 0 once a sequence is no pair of half-width katakana
};

// Every byte counted, a word at a time near the end.
Utf8Counts countAll(std::string_view bytes)
{
    // A word read at p takes its own eight bytes and the three after them.
    constexpr std::size_t kLookAhead = 11;
    Utf8Counts counts;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    const auto* const wordsEnd = bytes.size() >= kLookAhead ? end - kLookAhead + 1 : p;
    for (; p < wordsEnd; p += 8) {
        counts.countWord(p);
    }
    counts.gather();
    for (; p < end; ++p) {
        counts.countByte(p, end);
    }
    return counts;
}

// Code page 932 text meets UTF-8 sequences by chance, but far fewer than bytes that fit none:
// over whole files one to four at most, in no line of real text more than one to one. UTF-8
// with a damaged byte or a character cut off has hundreds of sequences per bad byte. The scan
// stops once the bytes left could no longer make up for the bad ones, which it asks after each
// block: the answer is the same whenever it is asked, as bad bytes only grow and the bytes left
// hold at most one sequence for every two. Bytes read as UTF-8 have been counted to the end, so
// whether any of them fits no sequence is known as well.
TextReading readWithoutMark(std::string_view bytes, CarriageReturns* returns = nullptr)
{
    // Well-formed UTF-8, which a vector unit tells at once; anything else is counted.
    if (const auto vectors = scanUtf8Vectors(bytes, returns); vectors && vectors->wellFormed) {
        if (!vectors->nonAscii) {
            return {Encoding::Ascii, true};
        }
        return vectors->notKana ? TextReading{Encoding::Utf8, true}
                                : TextReading{Encoding::Cp932, false};
    }
    constexpr std::size_t kBlock = 4096;
    constexpr std::size_t kLookAhead = 11;
    constexpr TextReading kCp932{Encoding::Cp932, false};
    Utf8Counts counts;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    const auto* const wordsEnd = bytes.size() >= kLookAhead ? end - kLookAhead + 1 : p;
    while (p < end) {
        const auto* const blockEnd = p + std::min(kBlock, static_cast<std::size_t>(end - p));
        for (; p < blockEnd && p < wordsEnd; p += 8) {
            counts.countWord(p);
        }
        counts.gather();
        for (; p < blockEnd; ++p) {
            counts.countByte(p, end);
        }
        if (counts.bad() * kUtf8SequencesPerBadByte >
            counts.sequences() + static_cast<std::size_t>(end - p) / 2) {
            return kCp932;
        }
    }
    if (counts.nonAscii() == 0) {
        return {Encoding::Ascii, true};
    }
    if (counts.sequences() > 0 && !counts.halfWidthKanaOnly() &&
        counts.bad() * kUtf8SequencesPerBadByte <= counts.sequences()) {
        return {Encoding::Utf8, counts.bad() == 0};
    }
    return kCp932;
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

bool looksLikeUtf16(std::string_view bytes)
{
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        return true;
    }
    if (bytes.empty() || bytes.size() % 2 != 0) {
        return false;
    }
    // The start tells: UTF-16 text holds an ASCII space or line end every few characters.
    bytes = bytes.substr(0, std::min<std::size_t>(bytes.size(), kUtf16Evidence));
    if (std::memchr(bytes.data(), 0, bytes.size()) == nullptr) {
        return false;
    }
    // ASCII spaces and line ends as UTF-16 writes them: a NUL after the byte (little-endian)
    // or before it (big-endian).
    auto separator = [](char c) {
        return c == ' ' || c == '\r' || c == '\n';
    };
    std::size_t little = 0;
    std::size_t big = 0;
    for (std::size_t at = 0; at < bytes.size(); at += 2) {
        little += bytes[at + 1] == '\0' && separator(bytes[at]);
        big += bytes[at] == '\0' && separator(bytes[at + 1]);
    }
    const std::size_t most = std::max(little, big);
    return most >= 2 && most >= 4 * std::min(little, big);
}

Encoding detectEncoding(std::string_view bytes)
{
    if (bytes.starts_with(kByteOrderMark)) {
        return Encoding::Utf8Bom;
    }
    return readWithoutMark(bytes).encoding;
}

TextReading readEncoding(std::string_view bytes, CarriageReturns* returns)
{
    if (bytes.starts_with(kByteOrderMark)) {
        const std::string_view body = bytes.substr(kByteOrderMark.size());
        const auto vectors = scanUtf8Vectors(body, returns);
        return {Encoding::Utf8Bom, vectors ? vectors->wellFormed : countAll(body).bad() == 0};
    }
    return readWithoutMark(bytes, returns);
}

std::string decodeAs(std::string bytes, TextReading reading)
{
    if (!reading.wellFormedUtf8) {
        return decodeAs(std::move(bytes), reading.encoding);
    }
    if (reading.encoding == Encoding::Utf8Bom) {
        bytes.erase(0, kByteOrderMark.size());
    }
    return bytes;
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
    std::vector<std::uint32_t> marks;
    return decodeReleasing(bytes, length, encoding, marks);
}

std::string decodeReleasing(PageBuffer& bytes, std::size_t length, Encoding encoding,
                            std::vector<std::uint32_t>& marks)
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
            appendRepairedUtf8(piece, text, &marks);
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
    const TextReading reading = readEncoding(m_out);
    return {decodeAs(std::move(m_out), reading), reading.encoding};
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
