#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace utahako {

// Short texts a word of eight bytes at a time: phrases and keys are a few characters long, and
// a call to the library's search, compare or hash would cost more than the work.

// The eight bytes at at, in the order the machine holds them.
inline std::uint64_t loadWord(const char* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The high bit of every byte of the word that is c, and nothing else.
inline std::uint64_t byteBits(std::uint64_t word, char c)
{
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    const std::uint64_t x = word ^ (0x0101010101010101u * static_cast<unsigned char>(c));
    return ~(((x & ~kHigh) + ~kHigh) | x) & kHigh;
}

inline std::uint64_t spaceBits(std::uint64_t word)
{
    return byteBits(word, ' ');
}

// Where the first byte that is a or b lies at or after from, or the text's size when there is
// none.
inline std::size_t findEither(std::string_view text, std::size_t from, char a, char b)
{
    std::size_t at = from;
    for (; at + 8 <= text.size(); at += 8) {
        const std::uint64_t word = loadWord(text.data() + at);
        const std::uint64_t bits = byteBits(word, a) | byteBits(word, b);
        if (bits != 0) {
            if constexpr (std::endian::native == std::endian::little) {
                return at + static_cast<std::size_t>(std::countr_zero(bits)) / 8;
            } else {
                return at + static_cast<std::size_t>(std::countl_zero(bits)) / 8;
            }
        }
    }
    for (; at < text.size(); ++at) {
        if (text[at] == a || text[at] == b) {
            return at;
        }
    }
    return text.size();
}

// Where the first space at or after from lies, or the text's size when there is none. Inline,
// as check cuts every phrase of a file with it.
inline std::size_t findSpace(std::string_view text, std::size_t from)
{
    return findEither(text, from, ' ', ' ');
}

// Equal texts, eight bytes at a time: phrases are short, and a call to memcmp would cost more.
inline bool sameShortText(std::string_view a, std::string_view b)
{
    const std::size_t size = a.size();
    if (size != b.size()) {
        return false;
    }
    if (size < 8) {
        for (std::size_t i = 0; i < size; ++i) {
            if (a[i] != b[i]) {
                return false;
            }
        }
        return true;
    }
    for (std::size_t at = 0; at + 8 < size; at += 8) {
        if (loadWord(a.data() + at) != loadWord(b.data() + at)) {
            return false;
        }
    }
    // The last eight bytes, which may go over some compared already.
    return loadWord(a.data() + size - 8) == loadWord(b.data() + size - 8);
}

// A hash of a short text in words of eight bytes, cheaper than the library's for phrases of a
// few characters: a text shorter than a word is read in two loads that may overlap, or in three
// bytes. Every bit reaches the low bits and the high ones alike.
inline std::uint64_t hashShortText(std::string_view text)
{
    constexpr std::uint64_t kMultiplier = 0xFF51AFD7ED558CCDu;
    const std::size_t size = text.size();
    const char* const p = text.data();
    std::uint64_t h = 0x9E3779B97F4A7C15u ^ size;
    if (size >= 8) {
        for (std::size_t at = 0; at + 8 < size; at += 8) {
            h = (h ^ loadWord(p + at)) * kMultiplier;
        }
        h = (h ^ loadWord(p + size - 8)) * kMultiplier;
    } else if (size >= 4) {
        std::uint32_t first;
        std::uint32_t last;
        std::memcpy(&first, p, sizeof first);
        std::memcpy(&last, p + size - 4, sizeof last);
        h = (h ^ (std::uint64_t{first} << 32 | last)) * kMultiplier;
    } else if (size > 0) {
        const auto byte = [p](std::size_t i) {
            return std::uint64_t{static_cast<unsigned char>(p[i])};
        };
        h = (h ^ (byte(0) << 16 | byte(size / 2) << 8 | byte(size - 1))) * kMultiplier;
    }
    h ^= h >> 32;
    h *= 0xC4CEB9FE1A85EC53u;
    return h ^ (h >> 29);
}

} // namespace utahako
