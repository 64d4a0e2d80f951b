#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace utahako {

// Characters that the output encoding cannot hold, counted each time one is left out.
struct DroppedCharacters
{
    static constexpr std::size_t kExampleCount = 10;

    std::size_t count = 0;
    std::vector<std::string> examples; // the first distinct ones, UTF-8, for the summary

    void add(std::string_view character);
};

// Turns UTF-8 text into the bytes of another encoding: a phrase file's, or the registry's
// ANSI strings.
class TextEncoder
{
public:
    virtual ~TextEncoder() = default;
    // Leaves out, and counts, every character the encoding cannot hold.
    virtual std::string encode(std::string_view utf8, DroppedCharacters& dropped) = 0;
};

// Code page 932, the encoding the program reads on the Japanese Windows systems it is made for.
// 𠮷, emoji and the like have no place in it.
std::unique_ptr<TextEncoder> createCp932Encoder();

// UTF-8 as it is. Only U+FFFD goes: it marks bytes of the input that could not be read.
std::unique_ptr<TextEncoder> createUtf8Encoder();

} // namespace utahako
