#pragma once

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
// characters, and as code page 932 otherwise. Bytes that fit neither become U+FFFD; this never
// fails.
DecodedText decodeText(std::string_view bytes);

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

// The number of lines splitLines gives, without building them.
std::size_t countLines(std::string_view text);

// Cuts at every ASCII space and nowhere else: k spaces give k + 1 tokens, and the empty text
// gives none. Reuses the caller's vector so the walk allocates nothing per step.
void splitAtSpaces(std::string_view text, std::vector<std::string_view>& tokens);
std::vector<std::string_view> splitAtSpaces(std::string_view text);

} // namespace utahako
