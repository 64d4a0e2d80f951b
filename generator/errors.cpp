#include "generator/errors.h"

#include <utility>

namespace utahako {

GenerationError::GenerationError(Kind kind, Message message)
    : MessageError(std::move(message))
    , m_kind(kind)
{
}

} // namespace utahako
