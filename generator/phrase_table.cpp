#include "generator/phrase_table.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include "generator/errors.h"

namespace utahako {
namespace {

std::string reasonText(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "ファイルが見つかりません。";
    case EACCES:
    case EPERM:
        return "読み取りの権限がありません。";
    case EISDIR:
        return "ファイルではなくフォルダーです。";
    case ENOMEM:
        return "大きすぎて読み込めません。";
    default:
        return "読み込みに失敗しました。";
    }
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

std::string readFileBytes(const std::filesystem::path& path)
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
    std::string bytes;
    try {
        const auto size = std::filesystem::file_size(path, ec);
        if (!ec) {
            bytes.reserve(static_cast<std::size_t>(size));
        }
        char buffer[1 << 16];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
            bytes.append(buffer, got);
        }
    } catch (const std::bad_alloc&) {
        throwUnreadable(path, ENOMEM);
    }
    if (std::ferror(file.get())) {
        throwUnreadable(path, errno);
    }
    return bytes;
}

std::string shownPath(const std::filesystem::path& path)
{
    std::error_code ec;
    const auto full = std::filesystem::absolute(path, ec);
    return (ec ? path : full).lexically_normal().string();
}

std::filesystem::path defaultPhrasePath()
{
    std::error_code ec;
    auto dir = std::filesystem::current_path(ec);
    return dir / "phrase_m";
}

PhraseTable PhraseTable::load(const std::filesystem::path& path)
{
    std::string bytes = readFileBytes(path);
    const Encoding encoding = detectEncoding(bytes);
    return fromText(decodeAs(std::move(bytes), encoding), encoding, shownPath(path));
}

PhraseTable PhraseTable::fromBytes(std::string_view bytes, const std::string& name)
{
    DecodedText decoded = decodeText(bytes);
    return fromText(std::move(decoded.text), decoded.encoding, name);
}

PhraseTable PhraseTable::fromText(std::string text, Encoding encoding, const std::string& name)
{
    // Counted before the lines are cut out, so a huge file is refused without building them.
    const std::size_t lines = countLines(text);
    if (lines > kSlotCount) {
        throw GenerationError(GenerationError::Kind::TooManyLines,
                              "フレーズファイル「" + name + "」は " + std::to_string(lines) +
                                  " 行あります。読み込める行数は " + std::to_string(kSlotCount) +
                                  " 行までです。");
    }
    PhraseTable table;
    table.m_text = std::make_unique<const std::string>(std::move(text));
    table.m_encoding = encoding;
    table.m_lines = splitLines(*table.m_text);
    return table;
}

std::string_view PhraseTable::slot(std::size_t i) const
{
    return i < m_lines.size() ? m_lines[i] : std::string_view();
}

} // namespace utahako
