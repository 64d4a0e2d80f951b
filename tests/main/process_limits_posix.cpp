/*
 * Tells whether file permissions bind this user, and lowers the process's soft address-space limit
 * for the lifetime of an AddressSpaceLimit.
 */
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

#include "process_limits.h"

namespace utahako::test {
namespace {

// The address space the process holds now, in bytes.
rlim_t addressSpaceInUse()
{
    // The first field of statm is the total virtual size in pages, so 1000 pages of 4096 bytes
    // give 4096000.
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    return pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

} // namespace

QString unreadableFileUnavailable()
{
    return geteuid() == 0 ? QStringLiteral("root reads files whatever their permissions")
                          : QString();
}

QString addressSpaceLimitUnavailable()
{
    return {};
}

AddressSpaceLimit::AddressSpaceLimit(std::size_t extra)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0) {
        return;
    }
    m_saved = limit.rlim_cur;
    // Only the soft limit changes; the hard limit stays, so the destructor can raise it back
    // without privilege.
    limit.rlim_cur = addressSpaceInUse() + extra;
    m_ok = setrlimit(RLIMIT_AS, &limit) == 0;
}

AddressSpaceLimit::~AddressSpaceLimit()
{
    if (!m_ok) {
        return;
    }
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = static_cast<rlim_t>(m_saved);
    setrlimit(RLIMIT_AS, &limit);
}

} // namespace utahako::test
