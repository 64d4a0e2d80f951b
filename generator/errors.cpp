#include "generator/errors.h"

#include <utility>

namespace utahako {

GenerationError::GenerationError(Kind kind, Message message)
    : std::runtime_error(messageText(message))
    , m_kind(kind)
    , m_message(std::move(message))
{
}

} // namespace utahako
