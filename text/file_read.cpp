#include "text/file_read.h"

#include <cerrno>
#include <cstdio>
#include <limits>
#include <memory>
#include <new>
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
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(openForReading(path));
    if (!file) {
        int error = errno != 0 ? errno : ENOENT;
        // A socket cannot be opened at all; it is no file as a pipe is none.
        if (error == ENXIO) {
            error = ENODEV;
        }
        // Windows refuses to open a folder as a file; say what it is.
        throw FileReadError{isDirectory(path) ? EISDIR : error, false};
    }
    // Opening a folder succeeds on some systems and only the read fails.
    const OpenFileStatus status = openFileStatus(file.get());
    if (status.directory) {
        throw FileReadError{EISDIR, false};
    }
    if (!status.regular) {
        throw FileReadError{ENODEV, false};
    }
    try {
        if (status.size && *status.size > maxBytes) {
            throw FileReadError{EFBIG, true};
        }
        size(status.size ? static_cast<std::size_t>(*status.size) : 0);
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

std::string readWholeFile(const std::filesystem::path& path)
{
    std::string bytes;
    readFileInPieces(
        path, std::numeric_limits<std::uintmax_t>::max(),
        [&](std::size_t size) { bytes.reserve(size); },
        [&](std::string_view piece) { bytes.append(piece); });
    return bytes;
}

Message fileErrorMessage(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return {MessageId::FileNotFound};
    case EACCES:
    case EPERM:
        return {MessageId::FileAccessDenied};
    case EISDIR:
        return {MessageId::FileIsFolder};
    case ENODEV:
        return {MessageId::FileNotRegular};
    case EFBIG:
        return {MessageId::FileTooLarge};
    case ENOMEM:
        return {MessageId::FileOutOfMemory};
    case ENAMETOOLONG:
        return {MessageId::FileNameTooLong};
    default:
        return {MessageId::FileReadFailed};
    }
}

std::string fileErrorReason(int error)
{
    return messageText(fileErrorMessage(error));
}

std::filesystem::path pathFromUtf8(std::string_view text)
{
    return std::filesystem::path(
        std::u8string_view(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

std::string utf8Path(const std::filesystem::path& path)
{
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

std::string shownPath(const std::filesystem::path& path)
{
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return utf8Path((ec ? path : full).lexically_normal());
}

} // namespace utahako
