#include "text/text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace utahako {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool hasNonAscii(std::string_view bytes)
{
    for (unsigned char c : bytes) {
        if (c >= 0x80) {
            return true;
        }
    }
    return false;
}

// Length of the valid UTF-8 sequence at the start of bytes, or 0 when it is not one.
std::size_t utf8SequenceLength(std::string_view bytes)
{
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    if (b0 < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    char32_t minimum = 0;
    char32_t code = 0;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        minimum = 0x80;
        code = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        minimum = 0x800;
        code = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        minimum = 0x10000;
        code = b0 & 0x07;
    } else {
        return 0;
    }
    if (bytes.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if ((b & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

// The start of a sequence that the end of the bytes cuts off; more bytes may complete it.
bool cutOffUtf8(std::string_view bytes)
{
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    const std::size_t length = (b0 & 0xE0) == 0xC0   ? 2
                               : (b0 & 0xF0) == 0xE0 ? 3
                               : (b0 & 0xF8) == 0xF0 ? 4
                                                     : 0;
    return length > bytes.size();
}

std::string repairUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t length = utf8SequenceLength(bytes);
        if (length == 0) {
            out += kReplacement;
            bytes.remove_prefix(1);
        } else {
            out.append(bytes.substr(0, length));
            bytes.remove_prefix(length);
        }
    }
    return out;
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
#ifdef _WIN32
    std::string m_pending;
#else
    // Up to seven UTF-8 bytes above a length byte, so that a character is copied with one
    // eight-byte store. A length of 0 means no mapping.
    using MappedChar = std::uint64_t;
    using Row = std::array<MappedChar, 256>;

    int convert(std::string_view bytes, std::string& out) const;
    const Row& row(unsigned char lead)
    {
        return m_rows[lead] ? *m_rows[lead] : buildRow(lead);
    }
    const Row& buildRow(unsigned char lead);
    static void store(std::string_view utf8, MappedChar& c);

    iconv_t m_handle;
    bool m_asciiIsAscii = true;
    Row m_single{};
    std::array<bool, 256> m_lead{};
    std::array<std::unique_ptr<Row>, 256> m_rows;
#endif
};

#ifdef _WIN32

Cp932Stream::Cp932Stream() = default;
Cp932Stream::~Cp932Stream() = default;

// MultiByteToWideChar wants the whole text, so the pieces are gathered first.
std::size_t Cp932Stream::decode(std::string_view bytes, std::string& out, bool final)
{
    m_pending.append(bytes);
    if (!final || m_pending.empty()) {
        return bytes.size();
    }
    // Without MB_ERR_INVALID_CHARS the code page maps invalid bytes to U+FFFD or its own
    // default character, which is the best-effort reading we want.
    const int size = static_cast<int>(m_pending.size());
    const int wideLength = MultiByteToWideChar(932, 0, m_pending.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(932, 0, m_pending.data(), size, wide.data(), wideLength);
    const int utf8Length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    const std::size_t used = out.size();
    out.resize(used + static_cast<std::size_t>(utf8Length));
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, out.data() + used, utf8Length, nullptr,
                        nullptr);
    m_pending.clear();
    return bytes.size();
}

#else

// glibc's converter decides every mapping, but called over a whole file it costs as much as all
// the rest of a generation. So it is asked once for each single byte and, for each lead byte
// the text uses, about all 256 pairs; the text is then decoded from those answers. Code page
// 932 keeps no state between characters, so this reads every text exactly as one iconv call
// over it would, with each byte iconv refuses replaced by U+FFFD.
Cp932Stream::Cp932Stream()
    : m_handle(iconv_open("UTF-8", "CP932"))
{
    if (m_handle == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error("iconv cannot convert from CP932");
    }
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        std::string out;
        const int error = convert(std::string_view(&byte, 1), out);
        // A byte that is only the first half of a character is reported as cut off.
        m_lead[b] = error == EINVAL;
        if (error == 0) {
            store(out, m_single[b]);
        }
        if (b < 0x80 && m_single[b] != ((static_cast<MappedChar>(b) << 8) | 1)) {
            m_asciiIsAscii = false;
        }
    }
}

Cp932Stream::~Cp932Stream()
{
    iconv_close(m_handle);
}

// A code page 932 character is one code point of the basic plane: at most three bytes.
void Cp932Stream::store(std::string_view utf8, MappedChar& c)
{
    if (utf8.empty() || utf8.size() > 7) {
        return;
    }
    c = utf8.size();
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        c |= static_cast<MappedChar>(static_cast<unsigned char>(utf8[i])) << (8 * (i + 1));
    }
}

// 0, or the errno of a conversion that stopped.
int Cp932Stream::convert(std::string_view bytes, std::string& out) const
{
    char buffer[16];
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* to = buffer;
    std::size_t toLeft = sizeof buffer;
    iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
    const std::size_t result = iconv(m_handle, &in, &inLeft, &to, &toLeft);
    out.assign(buffer, static_cast<std::size_t>(to - buffer));
    if (result == static_cast<std::size_t>(-1)) {
        return errno;
    }
    return inLeft == 0 ? 0 : EILSEQ;
}

// All pairs with this lead byte go through iconv at once, each followed by an LF so that the
// answers can be told apart; a pair iconv refuses stops it at the pair's first byte. Should it
// ever answer otherwise, the row is asked pair by pair instead.
const Cp932Stream::Row& Cp932Stream::buildRow(unsigned char lead)
{
    auto built = std::make_unique<Row>(Row{});
    std::string input;
    for (int trail = 0; trail < 256; ++trail) {
        input += static_cast<char>(lead);
        input += static_cast<char>(trail);
        input += '\n';
    }
    std::string output(256 * 8, '\0');
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* to = output.data();
    std::size_t toLeft = output.size();
    std::size_t trail = 0;
    std::size_t segment = 0;
    bool expected = true;
    iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
    while (expected) {
        const std::size_t result = iconv(m_handle, &in, &inLeft, &to, &toLeft);
        const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
        for (auto at = segment; at < static_cast<std::size_t>(to - output.data()); ++at) {
            if (output[at] == '\n') {
                const std::string_view utf8(output.data() + segment, at - segment);
                expected = expected && trail < 256 && utf8SequenceLength(utf8) == utf8.size();
                if (expected) {
                    store(utf8, (*built)[trail++]);
                }
                segment = at + 1;
            }
        }
        if (error == 0 || !expected) {
            break;
        }
        if (error != EILSEQ || in != input.data() + 3 * trail) {
            expected = false;
            break;
        }
        ++trail; // no mapping
        in += 3;
        inLeft -= 3;
        iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
    }
    if (!expected || trail != 256 || inLeft != 0) {
        built = std::make_unique<Row>(Row{});
        for (int t = 0; t < 256; ++t) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(t)};
            std::string utf8;
            if (convert(std::string_view(pair, 2), utf8) == 0) {
                store(utf8, (*built)[static_cast<std::size_t>(t)]);
            }
        }
    }
    m_rows[lead] = std::move(built);
    return *m_rows[lead];
}

std::size_t Cp932Stream::decode(std::string_view bytes, std::string& out, bool final)
{
    static constexpr MappedChar kReplacementChar = 3 | 0xEFu << 8 | 0xBFu << 16 | 0xBDu << 24;

    const auto* const first = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const last = first + bytes.size();
    const auto* from = first;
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
            if (b < 0x80 && m_asciiIsAscii) {
                *to++ = static_cast<char>(b);
                ++from;
                continue;
            }
            MappedChar c = m_single[b];
            std::size_t step = 1;
            if (m_lead[b]) {
                if (from + 1 < last) {
                    c = row(b)[from[1]];
                    step = (c & 0xFF) != 0 ? 2 : 1;
                } else if (!final) {
                    break; // waits for its partner in the next piece
                }
            }
            if ((c & 0xFF) == 0) {
                c = kReplacementChar;
            }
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
        if (from + 1 == last && !final && m_lead[*from]) {
            break;
        }
    }
    out.resize(used);
    return static_cast<std::size_t>(from - first);
}

#endif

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

bool isValidUtf8(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t length = utf8SequenceLength(bytes);
        if (length == 0) {
            return false;
        }
        bytes.remove_prefix(length);
    }
    return true;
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
    return isValidUtf8(bytes) ? Encoding::Utf8 : Encoding::Cp932;
}

std::string decodeAs(std::string bytes, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Ascii:
    case Encoding::Utf8:
        return bytes;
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
    m_expected = bytes;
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
    Encoding encoding = Encoding::Ascii;
    switch (m_mode) {
    case Mode::Start:
    case Mode::Utf8:
        encoding = m_nonAscii ? Encoding::Utf8 : Encoding::Ascii;
        break;
    case Mode::Bom:
        encoding = Encoding::Utf8Bom;
        break;
    case Mode::Cp932:
        encoding = Encoding::Cp932;
        break;
    }
    return {std::move(m_out), encoding};
}

void TextDecoder::process(std::string_view bytes, bool final)
{
    if (m_mode == Mode::Start) {
        if (!final && bytes.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(bytes)) {
            m_carry.assign(bytes);
            return;
        }
        m_mode = bytes.starts_with(kByteOrderMark) ? Mode::Bom : Mode::Utf8;
        if (m_mode == Mode::Bom) {
            bytes.remove_prefix(kByteOrderMark.size());
        }
    }
    switch (m_mode) {
    case Mode::Start:
    case Mode::Utf8:
        processUtf8(bytes, final);
        break;
    case Mode::Bom:
        processRepair(bytes, final);
        break;
    case Mode::Cp932:
        processCp932(bytes, final);
        break;
    }
}

// Copied as it is while it stays valid UTF-8. At the first byte that is not, everything so far
// turns out to be code page 932 and is read again as that.
void TextDecoder::processUtf8(std::string_view bytes, bool final)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        m_nonAscii = true;
        const std::string_view rest = bytes.substr(i);
        if (const std::size_t length = utf8SequenceLength(rest)) {
            i += length;
            continue;
        }
        if (!final && cutOffUtf8(rest)) {
            m_out.append(bytes.substr(0, i));
            m_carry.assign(rest);
            return;
        }
        std::string all = std::move(m_out);
        all.append(bytes);
        m_out = std::string();
        m_out.reserve(std::max(m_expected, all.size()) * 3 / 2 + 16);
        m_mode = Mode::Cp932;
        m_cp932 = std::make_unique<detail::Cp932Stream>();
        processCp932(all, final);
        return;
    }
    m_out.append(bytes);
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
        if (!final && cutOffUtf8(rest)) {
            m_carry.assign(rest);
            return;
        }
        m_out += kReplacement;
        run = ++i;
    }
    m_out.append(bytes.substr(run));
}

void TextDecoder::processCp932(std::string_view bytes, bool final)
{
    const std::size_t used = m_cp932->decode(bytes, m_out, final);
    m_carry.assign(bytes.substr(used));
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

std::vector<std::string_view> splitLines(std::string_view text)
{
    return splitLines(text, text.size());
}

std::vector<std::string_view> splitLines(std::string_view text, std::size_t maxLines)
{
    std::vector<std::string_view> lines;
    // Room for the most lines a limited split can give, so that the vector never moves. Only
    // what is used is touched, and a big reservation costs nothing more than a small one.
    if (maxLines < text.size()) {
        lines.reserve(std::min(maxLines + 1, text.size() / 2 + 1));
    }
    std::size_t start = 0;
    while (start < text.size() && lines.size() <= maxLines) {
        const std::size_t cr = text.find('\r', start);
        if (cr == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, cr - start));
        start = cr + 1;
        if (start < text.size() && text[start] == '\n') {
            ++start;
        }
    }
    return lines;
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
