#include "generator/phrase_table.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>
#include <vector>

#include "generator/errors.h"
#include "generator/file_errors.h"

namespace utahako {
namespace {

std::string reasonText(int error)
{
    if (error == EFBIG) {
        return "ファイルが大きすぎます。読み込めるのは " +
               std::to_string(PhraseTable::kMaxFileBytes / (1024 * 1024)) + " MB までです。";
    }
    return fileErrorReason(error);
}

[[noreturn]] void throwUnreadable(const std::filesystem::path& path, int error)
{
    throw GenerationError(GenerationError::Kind::FileUnreadable,
                          "フレーズファイル「" + shownPath(path) +
                              "」を読み込めません: " + reasonText(error));
}

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

namespace {

// Hands the file to sink in pieces; the size, when the file system knows it, goes first.
template <typename Sink> void readFile(const std::filesystem::path& path, Sink&& sink)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        throwUnreadable(path, EISDIR);
    }
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.string().c_str(), "rb"));
    if (!file) {
        throwUnreadable(path, errno);
    }
    try {
        const auto size = std::filesystem::file_size(path, ec);
        if (!ec && size > PhraseTable::kMaxFileBytes) {
            throwUnreadable(path, EFBIG);
        }
        sink.size(ec ? 0 : static_cast<std::size_t>(size));
        std::vector<char> buffer(std::size_t{1} << 16);
        std::size_t got = 0;
        std::uintmax_t total = 0;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0) {
            // Also for a file that grows while it is read, or whose size is not known.
            total += got;
            if (total > PhraseTable::kMaxFileBytes) {
                throwUnreadable(path, EFBIG);
            }
            sink.piece(std::string_view(buffer.data(), got));
        }
    } catch (const std::bad_alloc&) {
        throwUnreadable(path, ENOMEM);
    }
    if (std::ferror(file.get())) {
        throwUnreadable(path, errno);
    }
}

} // namespace

std::string readFileBytes(const std::filesystem::path& path)
{
    struct Collect
    {
        std::string bytes;
        void size(std::size_t size) { bytes.reserve(size); }
        void piece(std::string_view piece) { bytes.append(piece); }
    } collect;
    readFile(path, collect);
    return std::move(collect.bytes);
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
    struct Decode
    {
        TextDecoder decoder;
        void size(std::size_t size) { decoder.reserve(size); }
        void piece(std::string_view piece) { decoder.feed(piece); }
    } decode;
    readFile(path, decode);
    DecodedText decoded = decode.decoder.finish();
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
        throw GenerationError(
            GenerationError::Kind::TooManyLines,
            "フレーズファイル「" + name + "」は " + std::to_string(countLines(*table.m_text)) +
                " 行あります。読み込める行数は " + std::to_string(kSlotCount) + " 行までです。");
    }
    return table;
}

std::string_view PhraseTable::slot(std::size_t i) const
{
    return i < m_lines.size() ? m_lines[i] : std::string_view();
}

} // namespace utahako
