/*
 * Makes writes fail and interrupts strike on POSIX. The size bound acts on the test process itself
 * until the destructor restores it, while interrupts and the small file system belong to forked
 * children, so that the test process lives on and keeps its own mounts. A child leaves by _exit,
 * which skips the exit handlers inherited from the test runner, and the parent learns the outcome
 * from the wait status or through a pipe.
 */
#include <csignal>
#include <cstdio>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "process_limits.h"
#include "text/file_write.h"

namespace utahako::test {

FileSizeLimit::FileSizeLimit(std::uintmax_t bytes)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) {
        return;
    }
    // The soft limit alone is lowered: with the hard one untouched, an unprivileged process may
    // raise it back.
    m_saved = limit.rlim_cur;
    // The write then fails with EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    m_ok = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (m_ok) {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = static_cast<rlim_t>(m_saved);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::signal(SIGXFSZ, SIG_DFL);
}

std::string interruptWhileRegistered(const std::filesystem::path& path, Interrupt interrupt,
                                     bool held)
{
    const int signal = interrupt == Interrupt::Int    ? SIGINT
                       : interrupt == Interrupt::Term ? SIGTERM
                       : interrupt == Interrupt::Quit ? SIGQUIT
                                                      : SIGPIPE;
    const pid_t pid = ::fork();
    if (pid < 0) {
        return "fork failed";
    }
    if (pid == 0) {
        if (held) {
            // The signal is raised before path is registered, so a child that ended there would
            // leave the file behind.
            holdInterrupts();
            std::fclose(std::fopen(path.c_str(), "wb"));
            ::raise(signal);
            removeOnInterrupt(path);
            releaseInterrupts();
        } else {
            removeOnInterrupt(path);
            ::raise(signal);
        }
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) {
        return "waitpid failed";
    }
    // A child that survives the signal reaches _exit(0) and counts as a failure here.
    if (!WIFSIGNALED(status) || WTERMSIG(status) != signal) {
        return "the child did not end by the signal";
    }
    return {};
}

std::string onSmallDisk(const std::filesystem::path& folder, std::uintmax_t bytes,
                        const std::function<std::string()>& body)
{
    int pipe[2];
    if (::pipe(pipe) != 0) {
        return "pipe failed";
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        return "fork failed";
    }
    if (pid == 0) {
        ::close(pipe[0]);
        std::string result = "unsupported";
        const std::string size = "size=" + std::to_string(bytes);
        // The order matters: without a namespace of its own and private propagation, the tmpfs
        // would show up outside the child. If a step fails, body is not run and "unsupported"
        // stays.
        if (::unshare(CLONE_NEWNS) == 0 &&
            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) == 0) {
            result = body();
        }
        (void)!::write(pipe[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(pipe[1]);
    // Reading to the end comes before waitpid, since a child with more text than the pipe holds
    // would block in write.
    std::string result;
    char buffer[512];
    ssize_t got = 0;
    while ((got = ::read(pipe[0], buffer, sizeof buffer)) > 0) {
        result.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) {
        return "the child ended by a signal";
    }
    return result;
}

bool hide(const std::filesystem::path&)
{
    return false;
}

bool isHidden(const std::filesystem::path&)
{
    return false;
}

} // namespace utahako::test
