#include <windows.h>

// After windows.h, which it needs.
#include <psapi.h>

#include "process_state.h"

namespace utahako::test {

std::uint64_t peakMemory()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) {
        return 0;
    }
    return counters.PeakWorkingSetSize;
}

std::string unreadableFileUnavailable()
{
    // std::filesystem::permissions only sets the read-only attribute, which leaves reading alone.
    return "Windows has no read permission that std::filesystem can take away";
}

bool readsEveryFile()
{
    return false;
}

bool becomeOrdinaryUser()
{
    return false;
}

} // namespace utahako::test
