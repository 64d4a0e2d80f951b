#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/program_start.h"
#include "platform/spawn_posix.h"

namespace utahako::platform {
namespace {

void closeDescriptor(int fd)
{
    while (::close(fd) == -1 && errno == EINTR) {
    }
}

} // namespace

bool startDetachedProcess(const std::string& program, const std::vector<std::string>& arguments)
{
    // Everything the children need is made before forking: after fork only async-signal-safe
    // calls are allowed, and the window has threads of its own.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) == -1) {
        return false;
    }
    const pid_t child = ::fork();
    if (child == -1) {
        closeDescriptor(report[0]);
        closeDescriptor(report[1]);
        return false;
    }
    if (child == 0) {
        // The middle process ends at once, so the program belongs to init and leaves no zombie
        // behind in this one.
        ::setsid();
        const pid_t started = ::fork();
        if (started == 0) {
            // execv searches nothing and splits nothing: the path is the program.
            ::execv(program.c_str(), argv.data());
            const int error = errno;
            [[maybe_unused]] const auto written = ::write(report[1], &error, sizeof error);
            ::_exit(127);
        }
        if (started == -1) {
            const int error = errno;
            [[maybe_unused]] const auto written = ::write(report[1], &error, sizeof error);
        }
        ::_exit(0);
    }
    closeDescriptor(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) == -1 && errno == EINTR) {
    }
    // The pipe closes without a word when exec succeeds; otherwise it carries errno.
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got == -1 && errno == EINTR);
    closeDescriptor(report[0]);
    return got == 0;
}

std::string findOnPath(const std::string& name)
{
    const char* const path = std::getenv("PATH");
    const std::string_view folders = path ? path : "";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string_view::npos) {
            end = folders.size();
        }
        // An empty entry is the current folder, as the shell reads PATH.
        const std::string folder(end > start ? folders.substr(start, end - start) : ".");
        const std::string candidate = folder + '/' + name;
        struct stat info
        {
        };
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return {};
}

bool DetachedProgramStarter::start(const std::string& path)
{
    return !path.empty() && startDetachedProcess(path, {path});
}

bool isOrdinaryFile(const std::string& path)
{
    if (path.empty()) {
        return false;
    }
    struct stat info
    {
    };
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    // POSIX marks no file as a system file; a hidden one is one whose name starts with a dot.
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    return nameStart >= path.size() || path[nameStart] != '.';
}

} // namespace utahako::platform
