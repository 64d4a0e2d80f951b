/*
 * Gives the reasons why neither restriction is available on Windows, with an AddressSpaceLimit
 * that bounds nothing.
 */
#include "process_limits.h"

namespace utahako::test {

QString unreadableFileUnavailable()
{
    return QStringLiteral("Windows keeps no owner read permission for Qt to take away; "
                          "it sets the read-only attribute alone");
}

QString addressSpaceLimitUnavailable()
{
    return QStringLiteral("Windows has no address-space limit a process can set on itself, "
                          "and Wine does not enforce a job object's memory limit");
}

// m_ok keeps its initial false, so ok() tells the caller that no bound was set.
AddressSpaceLimit::AddressSpaceLimit(std::size_t) {}

AddressSpaceLimit::~AddressSpaceLimit() = default;

} // namespace utahako::test
