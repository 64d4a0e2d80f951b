#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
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

// The interrupts that remove the registered file; SIGQUIT (Ctrl+\\) and SIGPIPE end the program
// as the others do.
constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
sigset_t g_heldMask;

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
    if (mode == WriteMode::InPlace) {
        return detail::streamOf(::open(path.c_str(), O_WRONLY | O_CLOEXEC), "wb");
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

bool reserveSpace(std::FILE* file, std::uintmax_t size)
{
    if (size == 0) {
        return true;
    }
    if (std::fflush(file) != 0) {
        return false;
    }
    const int error = ::posix_fallocate(::fileno(file), 0, static_cast<off_t>(size));
    if (error != 0) {
        errno = error;
        return false;
    }
    return true;
}

bool setFileSize(std::FILE* file, std::uintmax_t size)
{
    return std::fflush(file) == 0 && ::ftruncate(::fileno(file), static_cast<off_t>(size)) == 0;
}

int writeRefusal(const std::filesystem::path& path)
{
    struct stat info
    {
    };
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return 0;
    }
    // No write bit at all marks a file read-only for everyone, as rm and editors take it; root
    // would pass access() regardless.
    if ((info.st_mode & 0222) == 0) {
        return EACCES;
    }
    if (::access(path.c_str(), W_OK) != 0 &&
        (errno == EACCES || errno == EPERM || errno == EROFS)) {
        return errno == EROFS ? EROFS : EACCES;
    }
    return 0;
}

int folderRefusal(const std::filesystem::path& folder)
{
    struct stat info
    {
    };
    if (::stat(folder.c_str(), &info) != 0) {
        return errno;
    }
    if (!S_ISDIR(info.st_mode)) {
        return ENOTDIR;
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return errno;
    }
    return 0;
}

std::size_t longestFileName(const std::filesystem::path& folder)
{
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : std::size_t{NAME_MAX};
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

namespace {

void installInterruptHandlers()
{
    static const bool installed = [] {
        struct sigaction action
        {
        };
        action.sa_handler = removeAndReraise;
        sigemptyset(&action.sa_mask);
        for (const int signal : kInterrupts) {
            struct sigaction previous
            {
            };
            // A signal the caller chose to ignore stays ignored, as nohup expects.
            if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN) {
                ::sigaction(signal, &action, nullptr);
            }
        }
        // Past a file-size limit a write then fails with EFBIG and is reported.
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)installed;
}

} // namespace

void removeOnInterrupt(const std::filesystem::path& path)
{
    const std::string& name = path.native();
    if (name.size() >= sizeof g_interruptPath) {
        return;
    }
    installInterruptHandlers();
    g_interruptArmed.store(false);
    std::memcpy(g_interruptPath, name.c_str(), name.size() + 1);
    g_interruptArmed.store(true);
}

void keepOnInterrupt()
{
    g_interruptArmed.store(false);
}

void holdInterrupts()
{
    installInterruptHandlers();
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kInterrupts) {
        sigaddset(&held, signal);
    }
    ::pthread_sigmask(SIG_BLOCK, &held, &g_heldMask);
}

void releaseInterrupts()
{
    ::pthread_sigmask(SIG_SETMASK, &g_heldMask, nullptr);
}

} // namespace utahako
