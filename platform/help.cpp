#include "platform/help.h"

#include <system_error>
#include <utility>

namespace utahako::platform {

HelpError::HelpError(const std::string& description)
    : HelpError(Message{MessageId::Verbatim, {description}})
{
}

std::optional<std::filesystem::path> installedHelpPage()
{
    std::error_code ec;
    for (const std::filesystem::path& page : helpPageLocations()) {
        if (std::filesystem::is_regular_file(page, ec)) {
            return page.lexically_normal();
        }
    }
    return std::nullopt;
}

} // namespace utahako::platform
