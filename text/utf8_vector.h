#pragma once

#include <optional>
#include <string_view>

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
std::optional<VectorUtf8> scanUtf8Vectors(std::string_view bytes);

} // namespace utahako
