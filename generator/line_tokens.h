#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/short_text.h"

namespace utahako {

// The tokens of the lines a walk visits, as splitAtSpaces would cut them, without cutting a whole
// line at every step: a line of many megabytes would otherwise be cut again at each phrase drawn
// from it. A short line is read afresh each time; a long one is counted once, when first visited,
// and keeps only the space count at each block of its bytes, so that its k-th token is found
// within one block. Lines the walk never reaches cost nothing.
class LineTokens
{
public:
    // Lines shorter than this are read afresh at every step: that costs less than looking up
    // what was kept.
    static constexpr std::size_t kLongLine = 1024;
    // A step on a long line reads at most one block; the counts take 4 bytes a block.
    static constexpr std::size_t kBlock = 256;

    // Other sizes only for tests, which hold short lines as long ones.
    explicit LineTokens(std::size_t longLine = kLongLine, std::size_t block = kBlock);

    bool isLong(std::string_view text) const { return text.size() >= m_longLine; }

    // The number of tokens of line (the key included), 0 for the empty text.
    std::size_t count(std::size_t line, std::string_view text);
    // Token k, from 0 to count - 1.
    std::string_view token(std::size_t line, std::string_view text, std::size_t k);
    // Which token holds the byte at offset, read from the nearest kept count on a long line.
    std::size_t tokenAt(std::size_t line, std::string_view text, std::size_t offset);

private:
    struct Counted
    {
        std::size_t tokens = 0;
        std::vector<std::uint32_t> spacesBefore; // spaces before each block
    };

    const Counted& counted(std::size_t line, std::string_view text);

    std::size_t m_longLine;
    std::size_t m_block;
    std::unordered_map<std::size_t, Counted> m_long;
};

// How many ASCII spaces the text holds.
std::size_t countSpaces(std::string_view text);

} // namespace utahako
