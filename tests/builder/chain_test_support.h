#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace utahako::builder::test {

// Every successor has a line of its own, and at every breadth from 0 to 10 every line can reach
// a line that lists "EOS". Returns the first fault found, or the empty text.
std::string findChainFault(const std::vector<std::string>& lines);

// Whether text is the concatenation of a walk: a start phrase, then successors in turn.
bool isWalk(std::string_view text, const std::vector<std::string>& lines);

} // namespace utahako::builder::test
