#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "text/file_read.h"

namespace utahako {
namespace {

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

} // namespace

std::FILE* openFile(const std::filesystem::path& path, OpenMode mode)
{
    switch (mode) {
    case OpenMode::Read: {
        // A FIFO without a writer would hold open() for good; O_NONBLOCK lets it return, and a
        // regular file reads the same with it.
        return streamOf(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC), "rb");
    }
    case OpenMode::Write: {
        // A FIFO without a reader would hold open() for good; with O_NONBLOCK it fails with
        // ENXIO instead, and once open the writes wait as usual.
        const int descriptor =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
        }
        return streamOf(descriptor, "wb");
    }
    case OpenMode::CreateNew:
        break;
    }
    return streamOf(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666), "wb");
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

bool isDirectory(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

} // namespace utahako
