#include "platform/help.h"

#include <utility>

namespace utahako::platform {

HelpError::HelpError(Message message)
    : std::runtime_error(messageText(message))
    , m_message(std::move(message))
{
}

HelpError::HelpError(const std::string& description)
    : HelpError(Message{MessageId::Verbatim, {description}})
{
}

} // namespace utahako::platform
