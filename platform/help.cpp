/*
 * Passes ready text to the inherited Message constructor as Verbatim.
 */
#include "platform/help.h"

#include <utility>

namespace utahako::platform {

HelpError::HelpError(const std::string& description)
    : HelpError(Message{MessageId::Verbatim, {description}})
{
}

} // namespace utahako::platform
