#pragma once

#include <cstddef>
#include <string_view>

namespace utahako {

// Bytes in whole pages of their own, taken from the system rather than the heap, so that the
// pages before a point can be given back while the rest is still read: a text decoded from them
// piece by piece is not held twice. The pages go back to the system when the buffer is freed,
// whatever its size, so that the cost of a buffer grows with its size alone and nothing of a
// large file is held after it.
class PageBuffer
{
public:
    PageBuffer() = default;
    // Throws std::bad_alloc when the system has no room.
    explicit PageBuffer(std::size_t size);
    ~PageBuffer();
    PageBuffer(PageBuffer&& other) noexcept;
    PageBuffer& operator=(PageBuffer&& other) noexcept;
    PageBuffer(const PageBuffer&) = delete;
    PageBuffer& operator=(const PageBuffer&) = delete;

    char* data() { return m_data; }
    const char* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    std::string_view view() const { return {m_data, m_size}; }

    // Gives back the whole pages before offset, which must not be read again.
    void releaseBefore(std::size_t offset);

private:
    void free();

    char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_released = 0; // bytes from the start given back: whole pages
};

namespace detail {

// The system's side: pages for size bytes (nullptr when it has none), and giving back a run of
// whole pages of them.
char* allocatePages(std::size_t size);
void releasePages(char* start, std::size_t bytes);
// The size of a page, which releaseBefore rounds down to.
std::size_t pageSize();
// Gives back everything allocatePages gave for size bytes but the released ones at its start.
void freePages(char* data, std::size_t size, std::size_t released);

} // namespace detail

} // namespace utahako
