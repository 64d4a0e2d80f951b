#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "text/message.h"

namespace utahako {

// Reads a text field by field: fields end at a comma or a line end, and a field that begins
// with a double quote may hold commas. The rules, field by field:
//
// - Blanks (ASCII spaces and tabs) in front of a field are skipped.
// - A field that then begins with a double quote holds the text up to the next double quote,
//   without the quotes. Whatever stands between the closing quote and the next comma or line
//   end is dropped. A line end before the closing quote ends the field there, so a stray quote
//   costs at most the rest of its own line and never swallows the lines after it. A quote still
//   open at the end of the text ends there.
// - Any other field is the text up to the next comma, line end or the end of the text, without
//   the blanks at its end. A double quote inside it is ordinary text.
// - A line end is CR LF, CR or LF; a bare LF ends a field as CR does. The comma or line end
//   after a field is consumed and belongs to no field.
// - Blanks after the last delimiter make one more, empty, field. Reading always stops at the
//   end of the text; nothing in the text can make it fail.
//
// No field holds a line end, so the joined fields are always a single line.
class FieldReader
{
public:
    explicit FieldReader(std::string_view text)
        : m_text(text)
    {
    }

    bool atEnd() const { return m_pos >= m_text.size(); }
    // The next field; the empty field once atEnd().
    std::string_view next();

private:
    void skipBlanks();
    // Consumes the comma or line end at m_pos, if there is one.
    void consumeDelimiter();

    std::string_view m_text;
    std::size_t m_pos = 0;
};

// Every field of text, joined with nothing between them.
std::string joinFields(std::string_view text);

// A text file that could not be opened or read. message() names the file and the reason; what()
// is its Japanese text, in UTF-8.
class TextFileError : public MessageError
{
public:
    using MessageError::MessageError;
};

// The largest file readFieldsFromFile opens: a long novel. Its fields arrive as one line, which a
// text box lays out in about three seconds at 2 MiB of ASCII and ever slower beyond.
inline constexpr std::uintmax_t kMaxTextFileBytes = 2 * 1024 * 1024;

// Reads the file, decodes it (code page 932, or UTF-8 when it is UTF-8) and joins its fields.
// Only a regular file of at most kMaxTextFileBytes is read. The file is closed again before this
// returns or throws.
std::string readFieldsFromFile(const std::filesystem::path& path);

} // namespace utahako
