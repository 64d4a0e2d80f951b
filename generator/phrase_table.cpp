#include "generator/phrase_table.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <system_error>

#include "generator/errors.h"
#include "text/file_read.h"
#include "text/page_buffer.h"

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

// A file saved as UTF-16 would read as nonsense, or as a bare LF and undecodable bytes.
void refuseUtf16(std::string_view bytes, const std::string& name)
{
    if (looksLikeUtf16(bytes)) {
        throw GenerationError(GenerationError::Kind::Utf16File,
                              {MessageId::PhraseFileIsUtf16, {name}});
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

namespace {

// A phrase file read straight into memory of its size; a file that grew while it was read has
// the rest in beyond.
struct ReadBytes
{
    std::shared_ptr<PageBuffer> buffer = std::make_shared<PageBuffer>();
    std::size_t size = 0;
    std::string beyond;

    std::string_view view() const { return std::string_view(buffer->data(), size); }
    // All of it in one string, when it did not fit.
    std::string whole() const { return std::string(view()) + beyond; }
};

ReadBytes readInto(const std::filesystem::path& path)
{
    ReadBytes bytes;
    try {
        bytes.size = readFileInto(
            path, PhraseTable::kMaxFileBytes,
            [&](std::size_t size) {
                *bytes.buffer = PageBuffer(size);
                return bytes.buffer->data();
            },
            [&](std::string_view piece) { bytes.beyond.append(piece); });
    } catch (const FileReadError& failure) {
        throwUnreadable(path, failure.error);
    }
    return bytes;
}

} // namespace

PhraseTable PhraseTable::load(const std::filesystem::path& path)
{
    // Pages of their own, which can be given back while the text is made.
    ReadBytes bytes = readInto(path);
    if (!bytes.beyond.empty()) {
        const std::string whole = bytes.whole();
        refuseUtf16(whole, shownPath(path));
        return fromBytes(whole, shownPath(path));
    }
    // Text that is its own bytes stays in their pages. Other text is made piece by piece while
    // the pages read are given back: the file's bytes are never held whole beside their text.
    const std::string_view view = bytes.view();
    refuseUtf16(view, shownPath(path));
    const TextReading reading = readEncoding(view);
    const Encoding encoding = reading.encoding;
    const std::string_view body =
        view.substr(encoding == Encoding::Utf8Bom ? std::min<std::size_t>(view.size(), 3) : 0);
    if (reading.wellFormedUtf8) {
        return fromText(std::move(bytes.buffer), body, encoding, shownPath(path));
    }
    std::vector<std::uint32_t> marks;
    auto text = std::make_shared<const std::string>(
        decodeReleasing(*bytes.buffer, bytes.size, encoding, marks));
    bytes.buffer.reset();
    PhraseTable table = fromText(text, *text, encoding, shownPath(path));
    table.m_badBytes = std::move(marks);
    return table;
}

PhraseTable PhraseTable::fromBytes(std::string_view bytes, const std::string& name)
{
    const TextReading reading = readEncoding(bytes);
    if (reading.wellFormedUtf8 || reading.encoding == Encoding::Cp932) {
        DecodedText decoded = decodeText(bytes);
        auto text = std::make_shared<const std::string>(std::move(decoded.text));
        return fromText(text, *text, decoded.encoding, name);
    }
    // UTF-8 with bytes that fit no sequence: each U+FFFD made for one is noted.
    std::vector<std::uint32_t> marks;
    std::string repaired;
    repaired.reserve(bytes.size() + bytes.size() / 8);
    appendRepairedUtf8(bytes.substr(reading.encoding == Encoding::Utf8Bom ? 3 : 0), repaired,
                       &marks);
    auto text = std::make_shared<const std::string>(std::move(repaired));
    PhraseTable table = fromText(text, *text, reading.encoding, name);
    table.m_badBytes = std::move(marks);
    return table;
}

std::size_t PhraseTable::undecodableBytes(std::size_t i) const
{
    const std::string_view line = slot(i);
    if (m_encoding == Encoding::Cp932) {
        // Code page 932 has no U+FFFD of its own: each is a byte it could not read.
        std::size_t count = 0;
        for (std::size_t at = line.find(kUtf8Replacement); at != std::string_view::npos;
             at = line.find(kUtf8Replacement, at + kUtf8Replacement.size())) {
            ++count;
        }
        return count;
    }
    if (m_badBytes.empty() || line.empty()) {
        return 0;
    }
    const auto start = static_cast<std::uint32_t>(line.data() - m_textStart);
    const auto end = static_cast<std::uint32_t>(start + line.size());
    const auto first = std::lower_bound(m_badBytes.begin(), m_badBytes.end(), start);
    return static_cast<std::size_t>(std::lower_bound(first, m_badBytes.end(), end) - first);
}

PhraseTable PhraseTable::fromText(std::shared_ptr<const void> owner, std::string_view text,
                                  Encoding encoding, const std::string& name)
{
    PhraseTable table;
    table.m_owner = std::move(owner);
    table.m_encoding = encoding;
    table.m_textStart = text.data();
    // Cutting stops past the limit, so a huge file is refused without building all its lines.
    table.m_lines = splitLines(text, kSlotCount);
    if (table.m_lines.size() > kSlotCount) {
        throwTooManyLines(name, text);
    }
    return table;
}

PhraseBytes PhraseBytes::load(const std::filesystem::path& path)
{
    ReadBytes bytes = readInto(path);
    return fromRead(std::move(bytes.buffer), bytes.size, std::move(bytes.beyond), shownPath(path));
}

std::optional<PhraseBytes> PhraseBytes::loadIfChanged(const std::filesystem::path& path,
                                                      const PhraseBytes& kept)
{
    if (!kept.m_holdsFileBytes) {
        return load(path);
    }
    // Read in pieces and compared with the kept bytes as they come, so that a file that has not
    // changed costs no second copy of it. From the first difference on the file is gathered,
    // after the kept bytes before it.
    const std::string_view old = kept.m_fileBytes;
    ReadBytes bytes;
    std::size_t announced = 0;
    std::size_t done = 0; // bytes read and found the same
    bool same = true;
    auto gather = [&](std::size_t size) {
        same = false;
        *bytes.buffer = PageBuffer(size);
        if (done > 0) {
            std::memcpy(bytes.buffer->data(), old.data(), done);
        }
        bytes.size = done;
    };
    try {
        readFileInPieces(
            path, PhraseTable::kMaxFileBytes, [&](std::size_t size) { announced = size; },
            [&](std::string_view piece) {
                if (same) {
                    if (piece.size() <= old.size() - done &&
                        std::memcmp(old.data() + done, piece.data(), piece.size()) == 0) {
                        done += piece.size();
                        return;
                    }
                    gather(std::max(announced, done));
                }
                if (bytes.beyond.empty()) {
                    const std::size_t into =
                        std::min(bytes.buffer->size() - bytes.size, piece.size());
                    if (into > 0) {
                        std::memcpy(bytes.buffer->data() + bytes.size, piece.data(), into);
                        bytes.size += into;
                        piece.remove_prefix(into);
                    }
                }
                bytes.beyond.append(piece);
            });
    } catch (const FileReadError& failure) {
        throwUnreadable(path, failure.error);
    }
    if (same) {
        if (done == old.size()) {
            return std::nullopt;
        }
        gather(done); // the file shrank to the start of the kept bytes
    }
    return fromRead(std::move(bytes.buffer), bytes.size, std::move(bytes.beyond), shownPath(path));
}

PhraseBytes PhraseBytes::fromRead(std::shared_ptr<PageBuffer> buffer, std::size_t size,
                                  std::string beyond, const std::string& name)
{
    const std::string_view view(buffer->data(), size);
    if (!beyond.empty()) {
        std::string whole = std::string(view) + beyond;
        refuseUtf16(whole, name);
        return fromBytes(std::move(whole), name);
    }
    refuseUtf16(view, name);
    // Up to one CR past the last line a file may have: a file with more is refused anyway.
    CarriageReturns returns{PhraseTable::kSlotCount + 1, false, {}};
    PieceDecoder decoder(view, &returns);
    if (!decoder.cutsInBytes()) {
        return fromBytes(std::string(view), name);
    }
    return cut(std::move(buffer), view, std::move(decoder), name, &returns);
}

PhraseBytes PhraseBytes::fromBytes(std::string bytes, const std::string& name)
{
    PieceDecoder decoder(bytes);
    if (!decoder.cutsInBytes()) {
        bytes = decodeAs(std::move(bytes), decoder.encoding());
        const Encoding encoding = decoder.encoding();
        auto text = std::make_shared<const std::string>(std::move(bytes));
        PhraseBytes table = cut(text, *text, PieceDecoder::forDecodedText(), name);
        table.m_encoding = encoding;
        table.m_holdsFileBytes = false; // it holds their text
        return table;
    }
    auto owned = std::make_shared<const std::string>(std::move(bytes));
    return cut(owned, *owned, std::move(decoder), name);
}

PhraseBytes PhraseBytes::cut(std::shared_ptr<const void> owner, std::string_view bytes,
                             PieceDecoder decoder, const std::string& name,
                             const CarriageReturns* returns)
{
    PhraseBytes table;
    table.m_owner = std::move(owner);
    table.m_fileBytes = bytes;
    table.m_holdsFileBytes = true;
    table.m_encoding = decoder.encoding();
    table.m_text = bytes.substr(decoder.bodyStart());
    table.m_decoder = std::move(decoder);

    // A CR ends a line, and an LF right after it belongs to the terminator.
    const std::string_view text = table.m_text;
    table.m_lines.reserve(std::min(PhraseTable::kSlotCount, text.size() / 2 + 1));
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* at = begin;
    // The CRs found already, in order, when detection found them; else each is searched for.
    const bool listed = returns && returns->found;
    std::size_t nextReturn = 0;
    while (at < end) {
        if (table.m_lines.size() == PhraseTable::kSlotCount) {
            throwTooManyLines(name, text);
        }
        // The key first, then the rest of the line: the key's bytes are read once, while they
        // are at hand, and the search for the line's end goes on from the key's.
        std::size_t keyLength = 0;
        const std::size_t hash = table.m_decoder.keyHash(
            std::string_view(at, static_cast<std::size_t>(end - at)), keyLength);
        const char* cr = at + keyLength;
        if (listed) {
            // The lines to come are known, and their keys are asked for ahead: each lies far
            // from the last in a file of long lines.
            constexpr std::size_t kAhead = 8;
            if (nextReturn + kAhead < returns->offsets.size()) {
                __builtin_prefetch(begin + returns->offsets[nextReturn + kAhead] + 2);
            }
            // No CR lies before the key's end: the key stops at the first.
            cr =
                nextReturn < returns->offsets.size() ? begin + returns->offsets[nextReturn++] : end;
        } else if (cr < end && *cr != '\r') {
            const void* found = std::memchr(cr, '\r', static_cast<std::size_t>(end - cr));
            cr = found ? static_cast<const char*>(found) : end;
        }
        table.m_lines.push_back({static_cast<std::uint32_t>(at - begin),
                                 static_cast<std::uint32_t>(cr - begin),
                                 static_cast<std::uint32_t>(hash)});
        at = cr + 1;
        if (at < end && *at == '\n') {
            ++at;
        }
    }
    return table;
}

} // namespace utahako
