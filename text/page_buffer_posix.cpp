#include <sys/mman.h>
#include <unistd.h>

#include "text/page_buffer.h"

namespace utahako::detail {

char* allocatePages(std::size_t size)
{
    // The pages are all written at once, by a read of the whole file: made present in one go
    // rather than one fault at a time.
#ifdef MAP_POPULATE
    constexpr int kPresent = MAP_POPULATE;
#else
    constexpr int kPresent = 0;
#endif
    void* pages = ::mmap(nullptr, size, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | kPresent, -1, 0);
    return pages == MAP_FAILED ? nullptr : static_cast<char*>(pages);
}

void releasePages(char* start, std::size_t bytes)
{
    ::munmap(start, bytes);
}

std::size_t pageSize()
{
    static const std::size_t size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

void freePages(char* data, std::size_t size, std::size_t released)
{
    if (released < size) {
        ::munmap(data + released, size - released);
    }
}

} // namespace utahako::detail
