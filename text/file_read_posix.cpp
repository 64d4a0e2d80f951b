#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "text/file_read.h"
#include "text/stream_posix.h"

namespace utahako {

namespace detail {

// A stream over an open descriptor, which is closed when no stream can be made; nullptr with
// errno set when either fails.
std::FILE* streamOf(int descriptor, const char* mode)
{
    if (descriptor < 0) {
        return nullptr;
    }
    std::FILE* file = ::fdopen(descriptor, mode);
    if (!file) {
        const int error = errno;
        ::close(descriptor);
        errno = error;
    }
    return file;
}

} // namespace detail

std::FILE* openForReading(const std::filesystem::path& path)
{
    // A FIFO without a writer would hold open() for good; O_NONBLOCK lets it return, and a
    // regular file reads the same with it.
    return detail::streamOf(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC), "rb");
}

std::filesystem::path systemPath(const std::filesystem::path& path)
{
    return path;
}

OpenFileStatus openFileStatus(std::FILE* file)
{
    struct stat info
    {
    };
    if (::fstat(::fileno(file), &info) != 0) {
        return {};
    }
    OpenFileStatus status;
    status.directory = S_ISDIR(info.st_mode);
    status.regular = S_ISREG(info.st_mode);
    if (status.regular) {
        status.size = static_cast<std::uintmax_t>(info.st_size);
    }
    return status;
}

bool namesDevice(const std::filesystem::path&)
{
    return false;
}

bool isDirectory(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

} // namespace utahako
