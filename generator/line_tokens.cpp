#include "generator/line_tokens.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace utahako {
namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101u;

// The spaces a word of spaceBits holds, without a popcount instruction the target may lack.
std::size_t countBits(std::uint64_t bits)
{
    // Relies on bits holding nothing but the top bit of each byte. The shift makes those ones and
    // the product sums all eight bytes into the highest: three spaces give 3.
    return static_cast<std::size_t>(((bits >> 7) * kOnes) >> 56);
}

// Where the n-th space (from 1) after from lies, the text holding at least n of them there.
std::size_t nthSpace(std::string_view text, std::size_t from, std::size_t n)
{
    std::size_t at = from;
    for (; at + 8 <= text.size(); at += 8) {
        const std::uint64_t bits = spaceBits(loadWord(text.data() + at));
        const std::size_t here = countBits(bits);
        // Stops at the word that holds the n-th space, so n stays at least 1: for n = 5 and words
        // with 3 and 4 spaces, the second is scanned with n = 2.
        if (here >= n) {
            break;
        }
        n -= here;
    }
    for (;; ++at) {
        if (text[at] == ' ' && --n == 0) {
            return at;
        }
    }
}

} // namespace

std::size_t countSpaces(std::string_view text)
{
    std::size_t count = 0;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        count += countBits(spaceBits(loadWord(text.data() + at)));
    }
    for (; at < text.size(); ++at) {
        count += text[at] == ' ' ? 1 : 0;
    }
    return count;
}

LineTokens::LineTokens(std::size_t longLine, std::size_t block)
    : m_longLine(std::max<std::size_t>(longLine, 1))
    , m_block(std::max<std::size_t>(block, 1))
{
}

const LineTokens::Counted& LineTokens::counted(std::size_t line, std::string_view text)
{
    // The line number alone is the key, so a line must keep the same text while this object lives.
    const auto found = m_long.find(line);
    if (found != m_long.end()) {
        return found->second;
    }
    Counted counted;
    counted.spacesBefore.reserve(text.size() / m_block + 1);
    std::size_t spaces = 0;
    for (std::size_t at = 0; at < text.size(); at += m_block) {
        counted.spacesBefore.push_back(static_cast<std::uint32_t>(spaces));
        spaces += countSpaces(text.substr(at, m_block));
    }
    counted.tokens = spaces + 1;
    return m_long.emplace(line, std::move(counted)).first->second;
}

std::size_t LineTokens::count(std::size_t line, std::string_view text)
{
    if (text.empty()) {
        return 0;
    }
    if (!isLong(text)) {
        return countSpaces(text) + 1;
    }
    return counted(line, text).tokens;
}

std::string_view LineTokens::token(std::size_t line, std::string_view text, std::size_t k)
{
    std::size_t start = 0;
    if (k > 0) {
        std::size_t from = 0;
        std::size_t n = k;
        if (isLong(text)) {
            // The last block with fewer than k spaces before it holds the k-th.
            const std::vector<std::uint32_t>& before = counted(line, text).spacesBefore;
            // The first entry is 0 and k is at least 1, so block cannot go below 0. With before =
            // {0, 3, 3, 7} and k = 4, block is 2 and n is 1.
            const auto block = static_cast<std::size_t>(
                std::lower_bound(before.begin(), before.end(), k) - before.begin() - 1);
            from = block * m_block;
            n = k - before[block];
        }
        start = nthSpace(text, from, n) + 1;
    }
    const std::size_t end = text.find(' ', start);
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::size_t LineTokens::tokenAt(std::size_t line, std::string_view text, std::size_t offset)
{
    std::size_t from = 0;
    std::size_t before = 0;
    if (isLong(text)) {
        const std::size_t block = offset / m_block;
        from = block * m_block;
        before = counted(line, text).spacesBefore[block];
    }
    return before + countSpaces(text.substr(from, offset - from));
}

} // namespace utahako
