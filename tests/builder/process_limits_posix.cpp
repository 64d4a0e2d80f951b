#include <csignal>
#include <cstdio>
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
    if (!WIFSIGNALED(status) || WTERMSIG(status) != signal) {
        return "the child did not end by the signal";
    }
    return {};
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
