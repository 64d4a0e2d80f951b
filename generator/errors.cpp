#include "generator/errors.h"

namespace utahako {

GenerationError::GenerationError(Kind kind, const std::string& message)
    : std::runtime_error(message)
    , m_kind(kind)
{
}

} // namespace utahako
