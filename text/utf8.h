#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace utahako {

inline constexpr std::string_view kUtf8Replacement = "\xEF\xBF\xBD"; // U+FFFD
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The length of the well-formed UTF-8 sequence at p, a byte of 0x80 or more, or 0 when p
// starts none: no overlong form, surrogate or value past U+10FFFF. Inline, as detection runs it
// over whole files.
inline std::size_t utf8MultiByteLength(const unsigned char* p, const unsigned char* end)
{
    const unsigned c = p[0];
    const auto left = static_cast<std::size_t>(end - p);
    auto follows = [&](std::size_t i) {
        return (p[i] & 0xC0) == 0x80;
    };
    if (c >= 0xC2 && c <= 0xDF) {
        return left >= 2 && follows(1) ? 2 : 0;
    }
    if (c >= 0xE0 && c <= 0xEF) {
        // E0 below A0 is overlong, ED from A0 on a surrogate.
        if (left < 3 || !follows(1) || !follows(2) || (c == 0xE0 && p[1] < 0xA0) ||
            (c == 0xED && p[1] >= 0xA0)) {
            return 0;
        }
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        // F0 below 90 is overlong, F4 from 90 on past U+10FFFF.
        if (left < 4 || !follows(1) || !follows(2) || !follows(3) || (c == 0xF0 && p[1] < 0x90) ||
            (c == 0xF4 && p[1] >= 0x90)) {
            return 0;
        }
        return 4;
    }
    return 0;
}

// The same for any byte at p: 1 for ASCII.
inline std::size_t utf8SequenceLength(const unsigned char* p, const unsigned char* end)
{
    return p[0] < 0x80 ? 1 : utf8MultiByteLength(p, end);
}

// The same for the start of bytes, which must not be empty.
inline std::size_t utf8SequenceLength(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    return utf8SequenceLength(p, p + bytes.size());
}

// The length a lead byte announces: 2 to 4 for C2 to F4, 1 for anything else.
std::size_t utf8CharLength(unsigned char lead);

// What a reading takes from bytes that start no well-formed sequence. Each caller keeps the
// rule its results have always had.
enum class BrokenUtf8
{
    // One byte, read as U+FFFD: every byte that fits nothing keeps its own mark (file text).
    EachByte,
    // The lead and the continuation bytes after it, up to the length it announces, read as one
    // U+FFFD, which then gives way to what follows (UTF-16 for the Windows edge).
    WholeSequence,
    // As many bytes as the lead announces, whatever they are, read as U+FFFD (encoders, which
    // drop the lot).
    LeadLength,
    // A lead from C0 on with enough continuation bytes reads as the value of its bits, overlong
    // or not; anything else is one byte read as the character of its value. Only for measuring
    // prose, where nothing is written back.
    BitPattern,
};

struct Utf8Char
{
    char32_t code = 0;
    std::size_t length = 0; // bytes taken, at least 1
};

// The character at the start of bytes, which must not be empty.
Utf8Char readUtf8Char(std::string_view bytes, BrokenUtf8 broken);

// Whether non-empty bytes start with the lead of a sequence that their end cuts off, which more
// bytes may complete: a decoder fed in pieces waits for them.
bool utf8CutOff(std::string_view bytes);

void appendUtf8(std::string& out, char32_t code);

bool isValidUtf8(std::string_view bytes);

// UTF-8 with every byte that fits no sequence made U+FFFD, one for each such byte.
std::string repairUtf8(std::string_view bytes);
// The same appended to out; where marks is given, each U+FFFD made for a byte is noted there by
// its offset in out, so that it can be told from a U+FFFD the bytes held as a character.
void appendRepairedUtf8(std::string_view bytes, std::string& out,
                        std::vector<std::uint32_t>* marks = nullptr);

} // namespace utahako
