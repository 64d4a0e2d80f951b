/*
 * Picks the language from the environment: the first non-empty variable decides, so LC_ALL=C gives
 * empty even beside LANG=ja_JP.UTF-8.
 */
#include <cstdlib>

#include "platform/user_language.h"

namespace utahako::platform {

std::string systemLanguage()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            return languageOfLocale(value);
        }
    }
    return {};
}

} // namespace utahako::platform
