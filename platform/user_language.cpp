#include "platform/user_language.h"

#include <cstdlib>

namespace utahako::platform {

std::string languageOfLocale(std::string_view locale)
{
    std::string language;
    for (const char c : locale) {
        if (c >= 'A' && c <= 'Z') {
            language += static_cast<char>(c - 'A' + 'a');
        } else if (c >= 'a' && c <= 'z') {
            language += c;
        } else {
            break;
        }
    }
    return language == "c" || language == "posix" ? std::string() : language;
}

std::string userLanguage()
{
    // The one choice tests and users share on both systems; Wine, say, gives a program started
    // from another the first one's interface language whatever its environment says.
    const char* chosen = std::getenv("UTAHAKO_LANGUAGE");
    if (chosen && *chosen) {
        return languageOfLocale(chosen);
    }
    return systemLanguage();
}

} // namespace utahako::platform
