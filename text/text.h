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
    Utf8,    // UTF-8 holding non-ASCII characters, perhaps with a few bytes that fit none
    Utf8Bom, // starts with a UTF-8 byte-order mark
};

struct DecodedText
{
    std::string text; // UTF-8
    Encoding encoding = Encoding::Ascii;
};

const char* encodingName(Encoding encoding);

bool isValidUtf8(std::string_view bytes);

// UTF-8 with every byte that fits no sequence made U+FFFD, one for each such byte.
std::string repairUtf8(std::string_view bytes);

// What a UTF-8 reading of the bytes meets: well-formed sequences beyond ASCII, and bytes that
// fit no sequence.
struct Utf8Scan
{
    std::size_t sequences = 0;
    std::size_t badBytes = 0;
    bool halfWidthKanaOnly = true; // every sequence is bytes code page 932 reads as half-width kana
};
Utf8Scan scanUtf8(std::string_view bytes);

// A text is UTF-8 when its well-formed sequences beyond ASCII are at least this many times its
// bytes that fit none.
inline constexpr std::size_t kUtf8SequencesPerBadByte = 4;

// Reads file bytes as UTF-8 when they carry a byte-order mark, or when they hold UTF-8
// sequences beyond ASCII and at most one byte that fits none for every kUtf8SequencesPerBadByte
// of them; as code page 932 otherwise. UTF-8 whose sequences are all bytes that code page 932
// reads as half-width katakana (ﾃｽ, C3 BD) is code page 932. Bytes that fit neither reading
// become U+FFFD, one for each byte; this never fails.
DecodedText decodeText(std::string_view bytes);

// Decodes a text handed over piece by piece, as a file is read, exactly as decodeText decodes
// the whole: the reading is settled once the last piece is in.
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
        Bytes, // held as they come; the reading is settled on the whole text
        Bom,   // after a byte-order mark
    };

    void process(std::string_view bytes, bool final);
    void processRepair(std::string_view bytes, bool final);

    Mode m_mode = Mode::Start;
    std::string m_out;
    std::string m_carry; // the start of a character that the piece cut off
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
