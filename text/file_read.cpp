#include "text/file_read.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <system_error>
#include <vector>

namespace utahako {
namespace {

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

void readFileInPieces(const std::filesystem::path& path, std::uintmax_t maxBytes,
                      const std::function<void(std::size_t)>& size,
                      const std::function<void(std::string_view)>& piece)
{
    std::error_code ec;
    // Opening a folder succeeds on some systems and only the read fails; say what it is.
    if (std::filesystem::is_directory(path, ec)) {
        throw FileReadError{EISDIR, false};
    }
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.string().c_str(), "rb"));
    if (!file) {
        throw FileReadError{errno != 0 ? errno : ENOENT, false};
    }
    try {
        const auto announced = std::filesystem::file_size(path, ec);
        if (!ec && announced > maxBytes) {
            throw FileReadError{EFBIG, true};
        }
        size(ec ? 0 : static_cast<std::size_t>(announced));
        std::vector<char> buffer(std::size_t{1} << 16);
        std::size_t got = 0;
        std::uintmax_t total = 0;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0) {
            // Also for a file that grows while it is read, or whose size is not known.
            total += got;
            if (total > maxBytes) {
                throw FileReadError{EFBIG, true};
            }
            piece(std::string_view(buffer.data(), got));
        }
    } catch (const std::bad_alloc&) {
        throw FileReadError{ENOMEM, true};
    }
    if (std::ferror(file.get())) {
        throw FileReadError{errno != 0 ? errno : EIO, true};
    }
}

std::string fileErrorReason(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "ファイルが見つかりません。";
    case EACCES:
    case EPERM:
        return "読み取りの権限がないか、ほかのプログラムが使用中です。";
    case EISDIR:
        return "ファイルではなくフォルダーです。";
    case ENOMEM:
        return "大きすぎて読み込めません。";
    default:
        return "読み込みに失敗しました。";
    }
}

std::string shownPath(const std::filesystem::path& path)
{
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    const std::u8string name = (ec ? path : full).lexically_normal().u8string();
    return std::string(name.begin(), name.end());
}

} // namespace utahako
