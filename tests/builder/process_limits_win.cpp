#include "process_limits.h"

namespace utahako::test {

// Windows has no bound on the size of the files a process writes.
FileSizeLimit::FileSizeLimit(std::uintmax_t) {}

FileSizeLimit::~FileSizeLimit() = default;

// A console's Ctrl+C reaches every process of the console, the test runner too.
std::string interruptWhileRegistered(const std::filesystem::path&, Interrupt, bool)
{
    return "unsupported";
}

} // namespace utahako::test
