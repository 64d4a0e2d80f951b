#include <algorithm>
#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <utility>

#include "text/page_buffer.h"

namespace utahako {
namespace {

// What the pages not given back hold stays as written, whatever is given back before it, and a
// buffer moved keeps its pages.
TEST(PageBuffer, TheRestKeepsItsBytesAsTheStartIsGivenBack)
{
    const std::size_t page = detail::pageSize();
    for (const std::size_t size : {std::size_t{1}, page - 1, page, page + 1, 5 * page + 123}) {
        PageBuffer buffer(size);
        ASSERT_EQ(buffer.size(), size);
        for (std::size_t i = 0; i < size; ++i) {
            buffer.data()[i] = static_cast<char>('a' + i % 26);
        }
        const std::string written(buffer.view());
        for (const std::size_t offset :
             {std::size_t{0}, page / 2, page, page + 1, 3 * page, size, size + page}) {
            buffer.releaseBefore(offset);
            const std::size_t kept = std::min(offset, size) / page * page;
            EXPECT_EQ(buffer.view().substr(kept), std::string_view(written).substr(kept))
                << size << " after " << offset;
        }
        PageBuffer moved(std::move(buffer));
        EXPECT_EQ(buffer.size(), 0u);
        EXPECT_EQ(moved.size(), size);
        buffer = std::move(moved);
        EXPECT_EQ(buffer.view().substr(size / page * page),
                  std::string_view(written).substr(size / page * page));
    }
}

// A buffer freed whole lends its pages to the next of about its size, and only to such a one.
TEST(PageBuffer, PagesFreedWholeAreUsedAgain)
{
    const std::size_t size = 64 * detail::pageSize();
    const char* first = nullptr;
    {
        PageBuffer buffer(size);
        first = buffer.data();
        buffer.data()[size - 1] = 'x';
    }
    {
        PageBuffer again(size - 100);
        EXPECT_EQ(again.data(), first);
        again.data()[size - 101] = 'y'; // all of it can be written
        PageBuffer small(size / 4);     // the pages are taken; and too many for this one anyway
        EXPECT_NE(small.data(), first);
    }
    // Given back in part, they are not kept.
    PageBuffer released(size);
    released.releaseBefore(size / 2);
}

TEST(PageBuffer, EmptyHoldsNothing)
{
    PageBuffer buffer(0);
    EXPECT_EQ(buffer.size(), 0u);
    EXPECT_TRUE(buffer.view().empty());
    buffer.releaseBefore(10);
    EXPECT_TRUE(PageBuffer().view().empty());
}

} // namespace
} // namespace utahako
