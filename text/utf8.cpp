/*
 * Reads, checks, repairs and writes UTF-8 one character at a time. Whether bytes are well formed
 * is decided by utf8SequenceLength, which gives 0 where no sequence starts: validation stops
 * there, repair writes U+FFFD for one byte and goes on, and readUtf8Char lets the caller's
 * BrokenUtf8 choose how much to take. The BitPattern reading bypasses that check. Nothing is kept
 * between calls.
 */
#include "text/utf8.h"

#include <algorithm>

namespace utahako {
namespace {

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The character of a sequence already known to be whole: the lead's bits, then six from each
// continuation byte.
char32_t codeOf(std::string_view sequence)
{
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1) {
        return lead;
    }
    // The shift leaves the lead's own bits: 0x1F for two bytes, 0x0F for three, 0x07 for four. E3
    // 81 82 gives 3, then 0xC1, then 0x3042.
    char32_t code = lead & (0x7F >> sequence.size());
    for (std::size_t i = 1; i < sequence.size(); ++i) {
        code = (code << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
    }
    return code;
}

Utf8Char readBitPattern(std::string_view bytes)
{
    const auto lead = static_cast<unsigned char>(bytes[0]);
    // A stray continuation byte counts as one byte. F5 to FF count as four, so the value can pass
    // U+10FFFF, and the overlong C0 80 reads as 0.
    const std::size_t length = lead < 0xC0 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (length > bytes.size()) {
        return {lead, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(static_cast<unsigned char>(bytes[i]))) {
            return {lead, 1};
        }
    }
    return {codeOf(bytes.substr(0, length)), length};
}

} // namespace

std::size_t utf8CharLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    return 1;
}

Utf8Char readUtf8Char(std::string_view bytes, BrokenUtf8 broken)
{
    if (broken == BrokenUtf8::BitPattern) {
        return readBitPattern(bytes);
    }
    if (const std::size_t length = utf8SequenceLength(bytes)) {
        return {codeOf(bytes.substr(0, length)), length};
    }
    // Held to what is left, so that a lead near the end never takes more bytes than there are.
    const std::size_t announced =
        std::min(utf8CharLength(static_cast<unsigned char>(bytes[0])), bytes.size());
    switch (broken) {
    case BrokenUtf8::EachByte:
    case BrokenUtf8::BitPattern:
        break;
    case BrokenUtf8::WholeSequence: {
        // E3 81 41 takes two bytes here and leaves the 41 for the next read; LeadLength takes all
        // three.
        std::size_t taken = 1;
        while (taken < announced && isContinuation(static_cast<unsigned char>(bytes[taken]))) {
            ++taken;
        }
        return {kReplacementCharacter, taken};
    }
    case BrokenUtf8::LeadLength:
        return {kReplacementCharacter, announced};
    }
    return {kReplacementCharacter, 1};
}

bool utf8CutOff(std::string_view bytes)
{
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    // Judged by the lead's high bits alone, so a lone C0 counts as cut off too. ASCII and
    // continuation bytes give 0, which no size is below.
    const std::size_t length = (b0 & 0xE0) == 0xC0   ? 2
                               : (b0 & 0xF0) == 0xE0 ? 3
                               : (b0 & 0xF8) == 0xF0 ? 4
                                                     : 0;
    return length > bytes.size();
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isValidUtf8(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        const std::size_t length = utf8SequenceLength(p, end);
        if (length == 0) {
            return false;
        }
        p += length;
    }
    return true;
}

std::string repairUtf8(std::string_view bytes)
{
    std::string out;
    // Exact when nothing is broken; each bad byte becomes three, so the string may still grow.
    out.reserve(bytes.size());
    appendRepairedUtf8(bytes, out);
    return out;
}

void appendRepairedUtf8(std::string_view bytes, std::string& out, std::vector<std::uint32_t>* marks)
{
    while (!bytes.empty()) {
        const std::size_t length = utf8SequenceLength(bytes);
        if (length == 0) {
            if (marks) {
                // Noted before the append, so that it points at the first byte of the U+FFFD,
                // counting whatever out already held.
                marks->push_back(static_cast<std::uint32_t>(out.size()));
            }
            out += kUtf8Replacement;
            // Only one byte goes, so the next is judged afresh: E3 81 41 becomes two U+FFFD and an
            // A.
            bytes.remove_prefix(1);
        } else {
            out.append(bytes.substr(0, length));
            bytes.remove_prefix(length);
        }
    }
}

} // namespace utahako
