/*
 * Answers as a machine without a vector unit does, leaving the output arguments untouched.
 */
#include "text/utf8_vector.h"

namespace utahako {

std::optional<VectorUtf8> scanUtf8Vectors(std::string_view, CarriageReturns*)
{
    return std::nullopt;
}

bool findControlBlocks(std::string_view, const std::function<void(std::size_t)>&)
{
    return false;
}

} // namespace utahako
