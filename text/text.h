#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace utahako {

// How the bytes of a text file were read.
enum class Encoding
{
    Ascii,   // nothing above 0x7F: every reading agrees
    Cp932,   // the Japanese Windows code page
    Utf8,    // valid UTF-8 holding non-ASCII characters
    Utf8Bom, // starts with a UTF-8 byte-order mark
};

struct DecodedText
{
    std::string text; // UTF-8
    Encoding encoding = Encoding::Ascii;
};

const char* encodingName(Encoding encoding);

bool isValidUtf8(std::string_view bytes);

// Reads file bytes as UTF-8 when they carry a byte-order mark or are valid UTF-8 with non-ASCII
// characters, and as code page 932 otherwise. Valid UTF-8 whose non-ASCII bytes code page 932
// reads as half-width katakana alone (ﾃｽ, C3 BD) is code page 932. Bytes that fit neither
// become U+FFFD; this never fails.
DecodedText decodeText(std::string_view bytes);

namespace detail {
class Cp932Stream;
}

// Decodes a text handed over piece by piece, as a file is read, and settles its encoding as
// decodeText does; the file's bytes need never be held whole beside their text.
class TextDecoder
{
public:
    TextDecoder();
    ~TextDecoder();
    TextDecoder(const TextDecoder&) = delete;
    TextDecoder& operator=(const TextDecoder&) = delete;

    // The size of the whole text, when known, so that the result is allocated once.
    void reserve(std::size_t bytes);
    void feed(std::string_view bytes);
    DecodedText finish();

private:
    enum class Mode
    {
        Start, // too few bytes yet to tell a byte-order mark
        Utf8,  // valid UTF-8 so far
        Bom,   // after a byte-order mark
        Cp932,
    };

    void process(std::string_view bytes, bool final);
    void processUtf8(std::string_view bytes, bool final);
    void processRepair(std::string_view bytes, bool final);
    void processCp932(std::string_view bytes, bool final);

    Mode m_mode = Mode::Start;
    bool m_nonAscii = false;
    bool m_halfWidthKanaOnly = true; // valid UTF-8 that code page 932 reads as half-width kana
    std::size_t m_expected = 0;
    std::string m_out;
    std::string m_carry; // the start of a character that the piece cut off
    std::unique_ptr<detail::Cp932Stream> m_cp932;
};

// The encoding decodeText settles on.
Encoding detectEncoding(std::string_view bytes);

// Decodes bytes known to be in this encoding. Takes the buffer so that a text needing no
// conversion is not copied: a phrase file is held once, not twice.
std::string decodeAs(std::string bytes, Encoding encoding);

// Code page 932 only, for callers that already know the encoding.
std::string decodeCp932(std::string_view bytes);

// A line ends at CR or CRLF; a bare LF is an ordinary character. The last line needs no
// terminator, so "a\r" is one line and "a\rb" two. The empty text has no lines.
std::vector<std::string_view> splitLines(std::string_view text);

// The same, but stops once it has more than maxLines lines.
std::vector<std::string_view> splitLines(std::string_view text, std::size_t maxLines);

// The number of lines splitLines gives, without building them.
std::size_t countLines(std::string_view text);

// Cuts at every ASCII space and nowhere else: k spaces give k + 1 tokens, and the empty text
// gives none. Reuses the caller's vector so the walk allocates nothing per step.
void splitAtSpaces(std::string_view text, std::vector<std::string_view>& tokens);
std::vector<std::string_view> splitAtSpaces(std::string_view text);

} // namespace utahako
