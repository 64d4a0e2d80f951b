#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace utahako {

// What a vector unit finds in a whole text read as UTF-8, many bytes an instruction: whether
// every byte is ASCII or in a well-formed sequence, whether any is not ASCII, and whether any
// byte rules out a text of half-width katakana pairs alone (E0 and above, or 80 to A0, which no
// such pair holds). The scan stops at the first stretch that is not well formed, so that text
// in another encoding costs little. Nothing when the machine has no such unit; the word-at-a-time
// scan of text.cpp reads the same text then.
struct VectorUtf8
{
    bool wellFormed = true;
    bool nonAscii = false;
    bool notKana = false; // only meaningful when wellFormed
};
// Where returns is given, the offsets of the CRs go there as well, found in the same pass.
std::optional<VectorUtf8> scanUtf8Vectors(std::string_view bytes,
                                          CarriageReturns* returns = nullptr);

// The offsets of the blocks of 32 bytes that hold a byte below 0x20, 7F or C2 (a control
// character of ASCII, or the lead of U+0080 to U+009F) go to found, each block once, in order:
// a text without controls is passed over a vector at a time. False when the machine has no
// vector unit for it, and found is left alone.
bool findControlBlocks(std::string_view text, const std::function<void(std::size_t)>& found);

} // namespace utahako
