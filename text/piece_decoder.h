#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "text/text.h"

namespace utahako {

namespace detail {
struct Cp932Chars;
}

// Decodes pieces of a file's bytes one at a time, each exactly as the same bytes read within
// decodeText of the whole file. A piece must be cut where no character is cut: at CR, LF, space
// or tab, which are characters of their own in every encoding read here. Code page 932 pieces are
// read through the same table as the whole text, whose rows are filled as pieces need them: a
// decoder belongs to one generation and one thread.
class PieceDecoder
{
public:
    // The reading decodeText would choose for these bytes, byte-order mark included; where
    // returns is given, the CRs that detection found on its way go there (readEncoding).
    explicit PieceDecoder(std::string_view fileBytes, CarriageReturns* returns = nullptr);
    ~PieceDecoder();
    PieceDecoder(PieceDecoder&&) noexcept;
    PieceDecoder& operator=(PieceDecoder&&) noexcept;
    // For text decoded already: the pieces are their own text.
    static PieceDecoder forDecodedText();

    Encoding encoding() const { return m_encoding; }
    // Where the text of the file begins: after its byte-order mark, if any.
    std::size_t bodyStart() const;
    // False when the bytes cannot be cut before decoding; the caller then decodes the whole text.
    bool cutsInBytes() const { return m_mode != Mode::Whole; }
    // Whether the pieces are UTF-8 with bytes that fit no character, each read as U+FFFD.
    bool repairsUtf8() const { return m_mode == Mode::Repair; }

    void append(std::string_view piece, std::string& out) const;
    std::string decode(std::string_view piece) const;
    // Equal for pieces whose texts are equal. A piece to hash holds no space.
    std::size_t hash(std::string_view piece) const;
    // The hash of a line's key, the text up to the first space or CR, and in length the number
    // of its bytes: found and hashed in one pass over its characters.
    std::size_t keyHash(std::string_view text, std::size_t& length) const;
    bool equal(std::string_view a, std::string_view b) const;
    // Whether the text holds needle, a text of ASCII letters.
    bool contains(std::string_view piece, std::string_view needle) const;

private:
    enum class Mode
    {
        Same,   // the bytes are the text
        Repair, // UTF-8 with bytes that fit no character
        Cp932,
        Whole,
    };

    PieceDecoder(Encoding encoding, Mode mode);

    Encoding m_encoding;
    Mode m_mode;
    std::unique_ptr<detail::Cp932Chars> m_chars; // rows are filled as they are used
};

} // namespace utahako
