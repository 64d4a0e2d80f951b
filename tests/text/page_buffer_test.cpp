/*
 * Fills page buffers of sizes around a page boundary, gives their start back step by step, and
 * checks the bytes that must survive, also across moves and for an empty buffer.
 */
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
        // An own copy, since the buffer's bytes cannot serve as the reference once pages are given
        // back.
        const std::string written(buffer.view());
        for (const std::size_t offset :
             {std::size_t{0}, page / 2, page, page + 1, 3 * page, size, size + page}) {
            buffer.releaseBefore(offset);
            // Only whole pages before the offset go: with 4096-byte pages and size 20603, offset
            // 4097 keeps from 4096, offset 24699 from 20480.
            const std::size_t kept = std::min(offset, size) / page * page;
            EXPECT_EQ(buffer.view().substr(kept), std::string_view(written).substr(kept))
                << size << " after " << offset;
        }
        PageBuffer moved(std::move(buffer));
        EXPECT_EQ(buffer.size(), 0u);
        EXPECT_EQ(moved.size(), size);
        buffer = std::move(moved);
        // The last offset lay past the end, so just the partial last page is compared.
        EXPECT_EQ(buffer.view().substr(size / page * page),
                  std::string_view(written).substr(size / page * page));
    }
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
