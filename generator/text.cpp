/*
 * Turns file bytes into UTF-8 and cuts the text into lines and tokens. decodeText asks
 * detectEncoding for the encoding and then runs the matching decoder. One check,
 * utf8SequenceLength, serves both detection and repair, so whatever detection accepts, repair
 * leaves unchanged. Code page 932 goes through the Windows API or iconv, depending on the
 * platform. The splitting functions return views into the caller's text, which must outlive them
 * and stay unmodified.
 */
#include "generator/text.h"

#include <cerrno>
#include <cstring>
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
    // Reads the first byte unchecked, so bytes must not be empty; both callers loop only while
    // some are left.
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    if (b0 < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    // The smallest code point that needs this length. C0 AF decodes to 0x2F, below 0x80, so it is
    // refused as overlong.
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
        // A continuation byte standing alone (80 to BF) or a byte from F8 up cannot start a
        // sequence.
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
        // Each continuation byte adds six bits: E3 81 82 goes from 0x3 to 0xC1 to 0x3042.
        code = (code << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

std::string repairUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t length = utf8SequenceLength(bytes);
        if (length == 0) {
            out += kReplacement;
            // Only one byte is given up, so a sound character right after a broken lead survives:
            // E3 41 becomes U+FFFD and then "A".
            bytes.remove_prefix(1);
        } else {
            out.append(bytes.substr(0, length));
            bytes.remove_prefix(length);
        }
    }
    return out;
}

#ifdef _WIN32

std::string decodeCp932Impl(std::string_view bytes)
{
    // MultiByteToWideChar treats a length of zero as an error, so empty input never reaches it.
    if (bytes.empty()) {
        return {};
    }
    // Without MB_ERR_INVALID_CHARS the code page maps invalid bytes to U+FFFD or its own
    // default character, which is the best-effort reading we want.
    const int size = static_cast<int>(bytes.size());
    // With no output buffer the call only measures. The explicit length means no terminating NUL
    // is needed or counted.
    const int wideLength = MultiByteToWideChar(932, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(932, 0, bytes.data(), size, wide.data(), wideLength);
    const int utf8Length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(utf8Length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, out.data(), utf8Length, nullptr,
                        nullptr);
    return out;
}

#else

class Converter
{
public:
    Converter()
        : m_handle(iconv_open("UTF-8", "CP932"))
    {
        // iconv_open signals failure with -1, not null. Throwing here also keeps the destructor
        // from running, so iconv_close never gets the bad handle.
        if (m_handle == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error("iconv cannot convert from CP932");
        }
    }
    ~Converter() { iconv_close(m_handle); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    iconv_t handle() const { return m_handle; }

private:
    iconv_t m_handle;
};

std::string decodeCp932Impl(std::string_view bytes)
{
    Converter converter;
    // A CP932 character is one or two bytes and becomes at most three UTF-8 bytes.
    std::string out(bytes.size() * 3 / 2 + 16, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();

    auto grow = [&](std::size_t needed) {
        const std::size_t used = static_cast<std::size_t>(outPtr - out.data());
        if (outLeft < needed) {
            // Resizing may move the buffer, so the write pointer is rebuilt from its offset; the
            // old outPtr would dangle.
            out.resize(out.size() * 2 + needed);
            outPtr = out.data() + used;
            outLeft = out.size() - used;
        }
    };

    while (inLeft > 0) {
        const std::size_t result = iconv(converter.handle(), &in, &inLeft, &outPtr, &outLeft);
        if (result != static_cast<std::size_t>(-1)) {
            break;
        }
        if (errno == E2BIG) {
            // Half-width katakana grow from one byte to three, so the first size can run short:
            // 100 of them need 300 bytes and get 166. iconv has already advanced in and outPtr, so
            // the next round resumes where it stopped.
            grow(inLeft * 3 + 16);
        } else {
            // EILSEQ or EINVAL (a lead byte cut off at the end): replace one byte, go on.
            grow(kReplacement.size());
            std::memcpy(outPtr, kReplacement.data(), kReplacement.size());
            outPtr += kReplacement.size();
            outLeft -= kReplacement.size();
            ++in;
            --inLeft;
            // Puts the converter back in its initial state, so the failed sequence cannot affect
            // the bytes after it.
            iconv(converter.handle(), nullptr, nullptr, nullptr, nullptr);
        }
    }
    out.resize(static_cast<std::size_t>(outPtr - out.data()));
    return out;
}

#endif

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
    // The mark is tested first and decides alone, even when the rest is plain ASCII or broken
    // UTF-8. ASCII comes next because it would also pass as valid UTF-8.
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
        // Expects bytes that really start with the mark: three bytes are cut unchecked, and substr
        // throws on anything shorter.
        const std::string_view body = std::string_view(bytes).substr(kByteOrderMark.size());
        if (isValidUtf8(body)) {
            // Shifts the text within its own buffer instead of copying it. body views that buffer
            // and must not be used after this.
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
    const Encoding encoding = detectEncoding(bytes);
    // Decoded straight from the view; going through decodeAs would first copy all the bytes into a
    // string.
    if (encoding == Encoding::Cp932) {
        return {decodeCp932Impl(bytes), encoding};
    }
    return {decodeAs(std::string(bytes), encoding), encoding};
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
        // In "a\r\nb" the CR is at 1 and the LF is skipped, so the next line starts at 3. After a
        // final CR, start equals the size and the loop ends without an extra empty line.
        start = cr + 1;
        if (start < text.size() && text[start] == '\n') {
            ++start;
        }
    }
    return lines;
}

std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    // Costs a second pass over the text, but the vector never has to reallocate while it fills.
    lines.reserve(countLines(text));
    std::size_t start = 0;
    while (start < text.size()) {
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
            // After a trailing space start equals the size, so this adds an empty token: "a "
            // gives "a" and "".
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
