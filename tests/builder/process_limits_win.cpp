#include <windows.h>

#include "process_limits.h"
#include "text/file_read.h"

namespace utahako::test {

// Windows has no bound on the size of the files a process writes.
FileSizeLimit::FileSizeLimit(std::uintmax_t) {}

FileSizeLimit::~FileSizeLimit() = default;

// A console's Ctrl+C reaches every process of the console, the test runner too.
std::string interruptWhileRegistered(const std::filesystem::path&, Interrupt, bool)
{
    return "unsupported";
}

std::string onSmallDisk(const std::filesystem::path&, std::uintmax_t,
                        const std::function<std::string()>&)
{
    return "unsupported";
}

bool hide(const std::filesystem::path& path)
{
    const std::wstring name = systemPath(path).native();
    const DWORD attributes = GetFileAttributesW(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           SetFileAttributesW(name.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN) != 0;
}

bool isHidden(const std::filesystem::path& path)
{
    const DWORD attributes = GetFileAttributesW(systemPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
}

} // namespace utahako::test
