/*
 * Asks Windows for the language code of the user's interface language; a failed lookup gives
 * empty.
 */
#include <windows.h>

#include "platform/user_language.h"

namespace utahako::platform {

std::string systemLanguage()
{
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
    if (GetLocaleInfoW(locale, LOCALE_SISO639LANGNAME, name, LOCALE_NAME_MAX_LENGTH) == 0) {
        return {};
    }
    std::string ascii;
    for (const wchar_t* c = name; *c; ++c) {
        // languageOfLocale stops at the '?' that stands in for a non-ASCII character.
        ascii += static_cast<char>(*c < 0x80 ? *c : '?');
    }
    return languageOfLocale(ascii);
}

} // namespace utahako::platform
