#include "generator/walk_rules.h"

#include <algorithm>
#include <cmath>

#include "generator/poem.h"

namespace utahako {

std::optional<Composite> splitComposite(std::string_view phrase)
{
    const std::size_t tab = phrase.find('\t');
    if (tab == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view rest = phrase.substr(tab + 1);
    return Composite{phrase.substr(0, tab), rest.substr(0, rest.find('\t'))};
}

std::size_t drawPosition(std::size_t successorCount, int breadth, float r)
{
    const double m = static_cast<double>(successorCount);
    const double t =
        m * (std::clamp(breadth, kMinBreadth, kMaxBreadth) / static_cast<double>(kMaxBreadth));
    const auto k = static_cast<std::size_t>(std::floor(t * r)) + 1;
    // t * r stays below m, but a list of many millions could round up to it.
    return std::min(k, successorCount);
}

std::size_t widestPosition(std::size_t successorCount, int breadth)
{
    // The largest single-precision value below 1.
    return drawPosition(successorCount, breadth, 1.0f - 0x1p-24f);
}

} // namespace utahako
