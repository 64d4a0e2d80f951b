#include "text/utf8_vector.h"

namespace utahako {

std::optional<VectorUtf8> scanUtf8Vectors(std::string_view)
{
    return std::nullopt;
}

} // namespace utahako
