/*
 * Owns a run of system pages whose front can be given back early; m_data keeps the original start,
 * and m_released tells free() where the remaining pages begin.
 */
#include "text/page_buffer.h"

#include <new>
#include <utility>

namespace utahako {

PageBuffer::PageBuffer(std::size_t size)
    : m_size(size)
{
    // mmap refuses a zero length, so an empty buffer keeps m_data null instead.
    if (size == 0) {
        return;
    }
    m_data = detail::allocatePages(size);
    if (!m_data) {
        m_size = 0;
        throw std::bad_alloc();
    }
}

PageBuffer::~PageBuffer()
{
    free();
}

PageBuffer::PageBuffer(PageBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_size(std::exchange(other.m_size, 0))
    , m_released(std::exchange(other.m_released, 0))
{
}

PageBuffer& PageBuffer::operator=(PageBuffer&& other) noexcept
{
    if (this != &other) {
        free();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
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
    // With 4096-byte pages and m_size 10000, an offset of 8192 or more gives 8192: the partly
    // filled last page waits for free().
    const std::size_t end = (offset < m_size ? offset : m_size) / page * page;
    // An offset below an earlier one releases nothing, so no page is given back twice.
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
    detail::freePages(m_data, m_size, m_released);
    m_data = nullptr;
    m_size = 0;
    m_released = 0;
}

} // namespace utahako
