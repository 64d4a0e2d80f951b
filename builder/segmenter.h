#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace utahako::builder {

// Cuts one sentence (UTF-8, without its final 。) into phrases, each a content word with the
// particles, auxiliaries and suffixes that follow it. The phrases come out as the text has them;
// the builder removes spaces and characters the output cannot hold afterwards.
class Segmenter
{
public:
    virtual ~Segmenter() = default;
    virtual std::vector<std::string> segment(std::string_view sentence) = 0;
};

} // namespace utahako::builder
