/*
 * Supplies PageBuffer's memory through VirtualAlloc and VirtualFree: reserved and committed in one
 * call, decommitted in runs of whole pages, and released as one region.
 */
#include <windows.h>

#include "text/page_buffer.h"

namespace utahako::detail {

char* allocatePages(std::size_t size)
{
    return static_cast<char*>(
        ::VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
}

// Decommitted pages stay reserved until the whole is released.
void releasePages(char* start, std::size_t bytes)
{
    ::VirtualFree(start, bytes, MEM_DECOMMIT);
}

std::size_t pageSize()
{
    static const std::size_t size = [] {
        SYSTEM_INFO info;
        ::GetSystemInfo(&info);
        return static_cast<std::size_t>(info.dwPageSize);
    }();
    return size;
}

// MEM_RELEASE wants the region's base address and a size of 0, so neither count is used.
void freePages(char* data, std::size_t, std::size_t)
{
    ::VirtualFree(data, 0, MEM_RELEASE);
}

} // namespace utahako::detail
