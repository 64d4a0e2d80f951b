#include "platform/help.h"

namespace utahako::platform {
HelpError::HelpError(const std::string& description)
    : std::runtime_error(description)
{
}

} // namespace utahako::platform
