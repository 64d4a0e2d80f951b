#include "text/file_read.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <vector>

namespace utahako {
namespace {

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

// Opens a regular file for reading, with the errors readFileInPieces describes; its size, when
// the file system reports one, goes to size.
OpenFile openRegularFile(const std::filesystem::path& path, std::optional<std::uintmax_t>& size)
{
    errno = 0;
    OpenFile file(openForReading(path));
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
    size = status.size;
    return file;
}

void throwIfFailed(std::FILE* file)
{
    if (std::ferror(file)) {
        throw FileReadError{errno != 0 ? errno : EIO, true};
    }
}

// Opens the regular file, refuses it when its announced size is above maxBytes, and runs
// read(file, announced size or 0) on it; running out of memory fails with ENOMEM, a failed read
// with its error. Gives what read gives.
template <class Read>
std::size_t readRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                            const Read& read)
{
    std::optional<std::uintmax_t> announced;
    const OpenFile file = openRegularFile(path, announced);
    std::size_t result = 0;
    try {
        if (announced && *announced > maxBytes) {
            throw FileReadError{EFBIG, true};
        }
        result = read(file.get(), announced ? static_cast<std::size_t>(*announced) : 0);
    } catch (const std::bad_alloc&) {
        throw FileReadError{ENOMEM, true};
    }
    throwIfFailed(file.get());
    return result;
}

// Reads the rest of the file through buffer and hands each piece to piece: also for a file that
// grows while it is read, or whose size is not known. More than maxBytes in all, the done bytes
// read before included, fails with EFBIG.
void readRest(std::FILE* file, std::span<char> buffer, std::uintmax_t done, std::uintmax_t maxBytes,
              const std::function<void(std::string_view)>& piece)
{
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
        done += got;
        if (done > maxBytes) {
            throw FileReadError{EFBIG, true};
        }
        piece(std::string_view(buffer.data(), got));
    }
}

} // namespace

void readFileInPieces(const std::filesystem::path& path, std::uintmax_t maxBytes,
                      const std::function<void(std::size_t)>& size,
                      const std::function<void(std::string_view)>& piece)
{
    readRegularFile(path, maxBytes, [&](std::FILE* file, std::size_t announced) {
        size(announced);
        std::vector<char> buffer(std::size_t{1} << 16);
        readRest(file, buffer, 0, maxBytes, piece);
        return std::size_t{0};
    });
}

std::size_t readFileInto(const std::filesystem::path& path, std::uintmax_t maxBytes,
                         const std::function<char*(std::size_t)>& buffer,
                         const std::function<void(std::string_view)>& more)
{
    return readRegularFile(path, maxBytes, [&](std::FILE* file, std::size_t announced) {
        // The size the file system reports, read in one go: no piece is copied on.
        char* const to = buffer(announced);
        const std::size_t total = announced == 0 ? 0 : std::fread(to, 1, announced, file);
        // Then whatever the file grew by since, or all of it when no size was known.
        if (total == announced) {
            std::array<char, 4096> piece;
            readRest(file, piece, total, maxBytes, more);
        }
        return total;
    });
}

std::string readFileUpTo(const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    std::string bytes;
    std::size_t wanted = 0;
    const std::size_t got = readFileInto(
        path, maxBytes,
        [&](std::size_t size) {
            wanted = size;
            bytes.resize(size);
            return bytes.data();
        },
        [&](std::string_view piece) { bytes.append(piece); });
    // Fewer bytes than announced: the file shrank while it was read.
    if (got < wanted) {
        bytes.resize(got);
    }
    return bytes;
}

std::string readWholeFile(const std::filesystem::path& path)
{
    return readFileUpTo(path, std::numeric_limits<std::uintmax_t>::max());
}

Message fileErrorMessage(int error)
{
    // The reading side's own sentences; the rest are the system's reasons.
    switch (error) {
    case EACCES:
    case EPERM:
        return {MessageId::FileAccessDenied};
    case ENODEV:
        return {MessageId::FileNotRegular};
    case EFBIG:
        return {MessageId::FileTooLarge};
    case ENOMEM:
        return {MessageId::FileOutOfMemory};
    case EIO:
        return {MessageId::FileReadFailed};
    default:
        return systemErrorMessage(error);
    }
}

Message systemErrorMessage(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return {MessageId::FileNotFound};
    case EACCES:
    case EPERM:
        return {MessageId::SystemAccessDenied};
    case ENOSPC:
        return {MessageId::SystemNoSpace};
    case ENAMETOOLONG:
        return {MessageId::FileNameTooLong};
    case EROFS:
        return {MessageId::SystemReadOnlyDrive};
    case EMFILE:
    case ENFILE:
        return {MessageId::SystemTooManyOpenFiles};
    case ENOMEM:
        return {MessageId::SystemOutOfMemory};
    case EFBIG:
        return {MessageId::SystemFileSizeLimit};
    case EISDIR:
        return {MessageId::FileIsFolder};
    case ENXIO:
        return {MessageId::PipeWithoutReader};
    default:
        return {MessageId::Verbatim, {std::strerror(error)}};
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
