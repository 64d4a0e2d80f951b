/*
 * Answers questions about the process's memory and rights through POSIX calls.
 */
#include <sys/resource.h>
#include <unistd.h>

#include "process_state.h"

namespace utahako::test {

std::uint64_t peakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes.
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
}

std::string unreadableFileUnavailable()
{
    return {};
}

bool readsEveryFile()
{
    return geteuid() == 0;
}

bool becomeOrdinaryUser()
{
    constexpr uid_t kNobody = 65534;
    // The group goes first: without root, setgid would be refused.
    return setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

} // namespace utahako::test
