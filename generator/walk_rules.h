#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace utahako {

// The key of the start line, and the end marker as a successor.
inline constexpr std::string_view kEndMarker = "EOS";

// A phrase holding a tab: the text before the first tab is written, the text up to a second tab
// becomes the current phrase.
struct Composite
{
    std::string_view first;
    std::string_view second;
};

std::optional<Composite> splitComposite(std::string_view phrase);

// Position (1 to m) of the successor a draw r in [0, 1) takes from a list of m at a breadth from
// kMinBreadth to kMaxBreadth: only the first m * breadth / kMaxBreadth positions can come up.
std::size_t drawPosition(std::size_t successorCount, int breadth, float r);

// The largest position any draw can give at this breadth.
std::size_t widestPosition(std::size_t successorCount, int breadth);

} // namespace utahako
