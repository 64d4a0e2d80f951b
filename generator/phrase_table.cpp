#include "generator/phrase_table.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <system_error>

#include "generator/errors.h"
#include "text/file_read.h"

namespace utahako {
namespace {

Message reason(int error)
{
    if (error == EFBIG) {
        return {MessageId::PhraseFileTooLarge,
                {std::to_string(PhraseTable::kMaxFileBytes / (1024 * 1024))}};
    }
    return fileErrorMessage(error);
}

[[noreturn]] void throwUnreadable(const std::filesystem::path& path, int error)
{
    throw GenerationError(GenerationError::Kind::FileUnreadable,
                          {MessageId::PhraseFileUnreadable, {shownPath(path)}, {reason(error)}});
}

// A phrase file in pieces, up to the size a phrase file may have.
void readPhraseFile(const std::filesystem::path& path, const std::function<void(std::size_t)>& size,
                    const std::function<void(std::string_view)>& piece)
{
    try {
        readFileInPieces(path, PhraseTable::kMaxFileBytes, size, piece);
    } catch (const FileReadError& failure) {
        throwUnreadable(path, failure.error);
    }
}

[[noreturn]] void throwTooManyLines(const std::string& name, std::string_view text)
{
    throw GenerationError(
        GenerationError::Kind::TooManyLines,
        {MessageId::PhraseFileTooManyLines,
         {name, std::to_string(countLines(text)), std::to_string(PhraseTable::kSlotCount)}});
}

} // namespace

std::string readFileBytes(const std::filesystem::path& path)
{
    try {
        return readFileUpTo(path, PhraseTable::kMaxFileBytes);
    } catch (const FileReadError& failure) {
        throwUnreadable(path, failure.error);
    }
}

std::filesystem::path defaultPhrasePath()
{
    std::error_code ec;
    auto dir = std::filesystem::current_path(ec);
    return dir / "phrase_m";
}

PhraseTable PhraseTable::load(const std::filesystem::path& path)
{
    // Decoded as it is read: the file's bytes are never held whole beside their text.
    TextDecoder decoder;
    readPhraseFile(
        path, [&](std::size_t size) { decoder.reserve(size); },
        [&](std::string_view piece) { decoder.feed(piece); });
    DecodedText decoded = decoder.finish();
    return fromText(std::move(decoded.text), decoded.encoding, shownPath(path));
}

PhraseTable PhraseTable::fromBytes(std::string_view bytes, const std::string& name)
{
    DecodedText decoded = decodeText(bytes);
    return fromText(std::move(decoded.text), decoded.encoding, name);
}

PhraseTable PhraseTable::fromText(std::string text, Encoding encoding, const std::string& name)
{
    PhraseTable table;
    table.m_text = std::make_unique<const std::string>(std::move(text));
    table.m_encoding = encoding;
    // Cutting stops past the limit, so a huge file is refused without building all its lines.
    table.m_lines = splitLines(*table.m_text, kSlotCount);
    if (table.m_lines.size() > kSlotCount) {
        throwTooManyLines(name, *table.m_text);
    }
    return table;
}

std::string_view PhraseTable::slot(std::size_t i) const
{
    return i < m_lines.size() ? m_lines[i] : std::string_view();
}

PhraseBytes PhraseBytes::load(const std::filesystem::path& path)
{
    return fromBytes(readFileBytes(path), shownPath(path));
}

PhraseBytes PhraseBytes::fromBytes(std::string bytes, const std::string& name)
{
    PhraseBytes table;
    table.m_decoder = PieceDecoder(bytes);
    table.m_encoding = table.m_decoder.encoding();
    if (!table.m_decoder.cutsInBytes()) {
        bytes = decodeAs(std::move(bytes), table.m_encoding);
        table.m_decoder = PieceDecoder::forDecodedText();
    }
    table.m_bytes = std::make_unique<const std::string>(std::move(bytes));
    table.m_text = std::string_view(*table.m_bytes).substr(table.m_decoder.bodyStart());

    // A CR ends a line, and an LF right after it belongs to the terminator.
    const std::string_view text = table.m_text;
    table.m_lines.reserve(std::min(PhraseTable::kSlotCount, text.size() / 2 + 1));
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* at = begin;
    while (at < end) {
        if (table.m_lines.size() == PhraseTable::kSlotCount) {
            throwTooManyLines(name, text);
        }
        const void* found = std::memchr(at, '\r', static_cast<std::size_t>(end - at));
        const char* const cr = found ? static_cast<const char*>(found) : end;
        table.m_lines.push_back(
            {static_cast<std::uint32_t>(at - begin), static_cast<std::uint32_t>(cr - begin)});
        at = cr + 1;
        if (at < end && *at == '\n') {
            ++at;
        }
    }
    return table;
}

} // namespace utahako
