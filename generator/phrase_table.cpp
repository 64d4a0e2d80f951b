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
                          "フレーズファイル「" + path.string() + "」を読み込めません: " +
                              reasonText(error));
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

std::filesystem::path defaultPhrasePath()
{
    std::error_code ec;
    auto dir = std::filesystem::current_path(ec);
    return dir / "phrase_m";
}

PhraseTable PhraseTable::load(const std::filesystem::path& path)
{
    return fromBytes(readFileBytes(path), path.string());
}

PhraseTable PhraseTable::fromBytes(std::string_view bytes, const std::string& name)
{
    PhraseTable table;
    DecodedText decoded = decodeText(bytes);
    table.m_text = std::make_unique<const std::string>(std::move(decoded.text));
    table.m_encoding = decoded.encoding;
    table.m_lines = splitLines(*table.m_text);
    if (table.m_lines.size() > kSlotCount) {
        throw GenerationError(GenerationError::Kind::TooManyLines,
                              "フレーズファイル「" + name + "」は " +
                                  std::to_string(table.m_lines.size()) +
                                  " 行あります。読み込める行数は 30001 行までです。");
    }
    return table;
}

std::string_view PhraseTable::slot(std::size_t i) const
{
    return i < m_lines.size() ? m_lines[i] : std::string_view();
}

} // namespace utahako
