#include "text/page_buffer.h"

#include <mutex>
#include <new>
#include <utility>

namespace utahako {
namespace {

// The pages of the last buffer freed whole, kept for the next one of about its size: a program
// that reads the same file again and again reads it into memory that is present already, as the
// heap would give it back, rather than into fresh pages.
struct SparePages
{
    std::mutex mutex;
    char* data = nullptr;
    std::size_t capacity = 0;
};

SparePages& spare()
{
    static SparePages pages;
    return pages;
}

// The kept pages when they hold size bytes, and not many more, so that no big buffer is held
// for a small one; nullptr otherwise.
char* takeSpare(std::size_t size, std::size_t& capacity)
{
    SparePages& pages = spare();
    const std::lock_guard lock(pages.mutex);
    if (!pages.data || pages.capacity < size || pages.capacity / 2 > size) {
        return nullptr;
    }
    capacity = std::exchange(pages.capacity, 0);
    return std::exchange(pages.data, nullptr);
}

// Keeps these pages, giving back the ones kept before.
void keepSpare(char* data, std::size_t capacity)
{
    SparePages& pages = spare();
    char* old = nullptr;
    std::size_t oldCapacity = 0;
    {
        const std::lock_guard lock(pages.mutex);
        old = std::exchange(pages.data, data);
        oldCapacity = std::exchange(pages.capacity, capacity);
    }
    if (old) {
        detail::freePages(old, oldCapacity, 0);
    }
}

} // namespace

PageBuffer::PageBuffer(std::size_t size)
    : m_size(size)
{
    if (size == 0) {
        return;
    }
    m_data = takeSpare(size, m_capacity);
    if (m_data) {
        return;
    }
    m_data = detail::allocatePages(size);
    if (!m_data) {
        m_size = 0;
        throw std::bad_alloc();
    }
    m_capacity = size;
}

PageBuffer::~PageBuffer()
{
    free();
}

PageBuffer::PageBuffer(PageBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_size(std::exchange(other.m_size, 0))
    , m_capacity(std::exchange(other.m_capacity, 0))
    , m_released(std::exchange(other.m_released, 0))
{
}

PageBuffer& PageBuffer::operator=(PageBuffer&& other) noexcept
{
    if (this != &other) {
        free();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_released = std::exchange(other.m_released, 0);
    }
    return *this;
}

void PageBuffer::releaseBefore(std::size_t offset)
{
    if (!m_data) {
        return;
    }
    const std::size_t page = detail::pageSize();
    const std::size_t end = (offset < m_size ? offset : m_size) / page * page;
    if (end > m_released) {
        detail::releasePages(m_data + m_released, end - m_released);
        m_released = end;
    }
}

void PageBuffer::free()
{
    if (!m_data) {
        return;
    }
    // Up to the size the heap would keep, so that a huge file's pages are not held after it.
    constexpr std::size_t kMostKept = std::size_t{32} << 20;
    if (m_released == 0 && m_capacity <= kMostKept) {
        keepSpare(m_data, m_capacity);
    } else {
        detail::freePages(m_data, m_capacity, m_released);
    }
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
    m_released = 0;
}

} // namespace utahako
