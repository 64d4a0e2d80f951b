#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/utf8.h"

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

// Whether the bytes are UTF-16, as Windows editors save "Unicode": a UTF-16 byte-order mark, or
// an even size and the ASCII spaces and line ends of UTF-16 in one byte order (20, 0D or 0A with
// a NUL on the same side of its byte pair) at least twice, and at least four times as often as
// in the other order. Neither reading here can take such a file; a text with a stray NUL byte is
// not UTF-16. Only the first kUtf16Evidence bytes are looked at, where a phrase file or a text
// has spaces and line ends enough.
inline constexpr std::size_t kUtf16Evidence = 64 * 1024;
bool looksLikeUtf16(std::string_view bytes);

// The same, and whether the text after a byte-order mark is well-formed UTF-8 throughout, so
// that it can be used as it is: found in the one pass that detection makes.
struct TextReading
{
    Encoding encoding = Encoding::Ascii;
    bool wellFormedUtf8 = true; // false for code page 932
};
// Where the CRs of a text lie, by their offsets from the start of the text (after a byte-order
// mark): found while detection reads the bytes, when a vector unit reads them all as UTF-8 and
// there are at most limit of them, so that the text need not be searched for them again.
struct CarriageReturns
{
    std::size_t limit = 0;
    bool found = false;
    std::vector<std::uint32_t> offsets;
};
TextReading readEncoding(std::string_view bytes, CarriageReturns* returns = nullptr);

// Decodes bytes known to be in this encoding. Takes the buffer so that a text needing no
// conversion is not copied: a phrase file is held once, not twice.
std::string decodeAs(std::string bytes, Encoding encoding);
std::string decodeAs(std::string bytes, TextReading reading);

class PageBuffer;

// The same for the first length bytes of a buffer, whose pages are given back as the text is
// made, so that the bytes and their whole text are never held at once.
std::string decodeReleasing(PageBuffer& bytes, std::size_t length, Encoding encoding);
// The same; for UTF-8, the offset in the text of each U+FFFD made for a byte that fits no
// sequence goes to marks.
std::string decodeReleasing(PageBuffer& bytes, std::size_t length, Encoding encoding,
                            std::vector<std::uint32_t>& marks);

// Code page 932 only, for callers that already know the encoding.
std::string decodeCp932(std::string_view bytes);

// Where lines end.
enum class LineEnds
{
    // Phrase files: a line ends at CR or CRLF; a bare LF is an ordinary character. The last
    // line needs no terminator, so "a\r" is one line and "a\rb" two. The empty text has no
    // lines.
    CrOrCrLf,
    // Text from anywhere: a line ends at LF, CR or CRLF, and what follows the last end is a
    // line too, even when empty, so "a\n" is two lines and the empty text one.
    Any,
};

std::vector<std::string_view> splitLines(std::string_view text, LineEnds ends = LineEnds::CrOrCrLf);

// The same, but stops once it has more than maxLines lines.
std::vector<std::string_view> splitLines(std::string_view text, std::size_t maxLines,
                                         LineEnds ends = LineEnds::CrOrCrLf);

// The lines as a file's bytes: every line, the last one too, ends with CRLF, which the program
// reads as a line end whatever the encoding.
std::string joinLines(const std::vector<std::string>& lines);

// The number of lines splitLines gives at CR or CRLF, without building them.
std::size_t countLines(std::string_view text);

// Cuts at every ASCII space and nowhere else: k spaces give k + 1 tokens, and the empty text
// gives none. Reuses the caller's vector so the walk allocates nothing per step.
void splitAtSpaces(std::string_view text, std::vector<std::string_view>& tokens);
std::vector<std::string_view> splitAtSpaces(std::string_view text);

} // namespace utahako
