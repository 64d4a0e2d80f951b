#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "text/file_write.h"
#include "text/stream_posix.h"

namespace utahako {
namespace {

// Written before the handler may read it and never freed, so that the handler needs nothing
// but unlink, which is safe in a signal handler.
char g_interruptPath[4096];
std::atomic<bool> g_interruptArmed{false};

extern "C" void removeAndReraise(int signal)
{
    if (g_interruptArmed.load()) {
        ::unlink(g_interruptPath);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

std::FILE* openForWriting(const std::filesystem::path& path, WriteMode mode)
{
    if (mode == WriteMode::CreateNew) {
        return detail::streamOf(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666),
                                "wb");
    }
    // A FIFO without a reader would hold open() for good; with O_NONBLOCK it fails with ENXIO
    // instead, and once open the writes wait as usual.
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    if (descriptor >= 0) {
        ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    }
    return detail::streamOf(descriptor, "wb");
}

std::optional<FileIdentity> fileIdentity(const std::filesystem::path& path)
{
    struct stat info
    {
    };
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                        static_cast<std::uint64_t>(info.st_ino),
                        static_cast<std::uint32_t>(info.st_nlink)};
}

bool syncToDisk(std::FILE* file)
{
    return std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
}

void takePermissions(std::FILE* file, const std::filesystem::path& replaced)
{
    struct stat info
    {
    };
    if (::stat(replaced.c_str(), &info) != 0) {
        return;
    }
    const int descriptor = ::fileno(file);
    // Only root may give a file away; for anyone else the file stays theirs.
    if (::fchown(descriptor, info.st_uid, info.st_gid) != 0) {
        // A group the writer is not in is refused too; the file then keeps the writer's.
        [[maybe_unused]] const int groupKept =
            ::fchown(descriptor, static_cast<uid_t>(-1), info.st_gid);
    }
    (void)::fchmod(descriptor, info.st_mode & 07777);
}

bool replaceWith(const std::filesystem::path& temporary, const std::filesystem::path& target)
{
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        return false;
    }
    // The new name, too, must survive a crash.
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        (void)::fsync(descriptor);
        ::close(descriptor);
    }
    return true;
}

void removeOnInterrupt(const std::filesystem::path& path)
{
    const std::string& name = path.native();
    if (name.size() >= sizeof g_interruptPath) {
        return;
    }
    g_interruptArmed.store(false);
    std::memcpy(g_interruptPath, name.c_str(), name.size() + 1);
    g_interruptArmed.store(true);
    static const bool installed = [] {
        struct sigaction action
        {
        };
        action.sa_handler = removeAndReraise;
        sigemptyset(&action.sa_mask);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            struct sigaction previous
            {
            };
            // A signal the caller chose to ignore stays ignored, as nohup expects.
            if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN) {
                ::sigaction(signal, &action, nullptr);
            }
        }
        return true;
    }();
    (void)installed;
}

void keepOnInterrupt()
{
    g_interruptArmed.store(false);
}

} // namespace utahako
