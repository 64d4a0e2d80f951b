#include "text/field_reader.h"

#include <cerrno>
#include <new>

#include "text/file_read.h"
#include "text/text.h"

namespace utahako {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimTrailingBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

[[noreturn]] void throwCannotOpen(const std::filesystem::path& path, int error)
{
    throw TextFileError(
        {MessageId::TextFileCannotOpen, {shownPath(path)}, {fileErrorMessage(error)}});
}

[[noreturn]] void throwCannotRead(const std::filesystem::path& path, int error)
{
    throw TextFileError(
        {MessageId::TextFileCannotRead, {shownPath(path)}, {fileErrorMessage(error)}});
}

std::string readBytes(const std::filesystem::path& path)
{
    std::string bytes;
    try {
        readFileInPieces(
            path, kMaxTextFileBytes, [&](std::size_t size) { bytes.reserve(size); },
            [&](std::string_view piece) { bytes.append(piece); });
    } catch (const FileReadError& failure) {
        // Tested before opened, so that a file over the limit gets the message that names the
        // limit, in MiB and in bytes.
        if (failure.error == EFBIG) {
            throw TextFileError(
                {MessageId::TextFileTooLarge,
                 {shownPath(path), std::to_string(kMaxTextFileBytes / (1024 * 1024)),
                  std::to_string(kMaxTextFileBytes)}});
        }
        if (failure.opened) {
            throwCannotRead(path, failure.error);
        }
        throwCannotOpen(path, failure.error);
    }
    return bytes;
}

} // namespace

void FieldReader::skipBlanks()
{
    while (m_pos < m_text.size() && isBlank(m_text[m_pos])) {
        ++m_pos;
    }
}

// Takes CR LF as one delimiter, since two would add an empty field between lines. At the end of
// the text it does nothing.
void FieldReader::consumeDelimiter()
{
    if (m_pos >= m_text.size()) {
        return;
    }
    const char c = m_text[m_pos++];
    if (c == '\r' && m_pos < m_text.size() && m_text[m_pos] == '\n') {
        ++m_pos;
    }
}

std::string_view FieldReader::next()
{
    skipBlanks();
    // An empty field gives an empty view as well, so callers must loop on atEnd, not on the
    // result.
    if (m_pos >= m_text.size()) {
        return {};
    }
    if (m_text[m_pos] == '"') {
        const std::size_t start = ++m_pos;
        // A line end closes a quoted field too, so a missing quote costs no more than its own
        // line.
        const std::size_t end = m_text.find_first_of("\"\r\n", start);
        if (end == std::string_view::npos) {
            m_pos = m_text.size();
            return m_text.substr(start);
        }
        const std::string_view field = m_text.substr(start, end - start);
        m_pos = end;
        if (m_text[end] == '"') {
            // Text between the closing quote and the delimiter is skipped: "ab" x,c gives ab, then
            // c.
            const std::size_t delimiter = m_text.find_first_of(",\r\n", end + 1);
            m_pos = delimiter == std::string_view::npos ? m_text.size() : delimiter;
        }
        consumeDelimiter();
        return field;
    }
    const std::size_t start = m_pos;
    const std::size_t end = m_text.find_first_of(",\r\n", start);
    m_pos = end == std::string_view::npos ? m_text.size() : end;
    // Blanks inside the field stay, those around it go. A quoted field keeps all of its own.
    const std::string_view field = trimTrailingBlanks(m_text.substr(start, m_pos - start));
    consumeDelimiter();
    return field;
}

// Delimiters leave no trace in the result: a, b and c on two lines become abc.
std::string joinFields(std::string_view text)
{
    std::string joined;
    joined.reserve(text.size());
    FieldReader reader(text);
    while (!reader.atEnd()) {
        joined.append(reader.next());
    }
    return joined;
}

std::string readFieldsFromFile(const std::filesystem::path& path)
{
    const std::string bytes = readBytes(path);
    if (looksLikeUtf16(bytes)) {
        throw TextFileError({MessageId::TextFileIsUtf16, {shownPath(path)}});
    }
    try {
        return joinFields(decodeText(bytes).text);
    } catch (const std::bad_alloc&) {
        throwCannotRead(path, ENOMEM);
    }
}

} // namespace utahako
