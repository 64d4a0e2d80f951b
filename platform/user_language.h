#pragma once

#include <string>
#include <string_view>

namespace utahako::platform {

// The language the user reads the program's texts in, as a lower-case ISO 639 code ("en",
// "ja"), or empty when nothing names one. UTAHAKO_LANGUAGE, when set, chooses for both systems;
// otherwise the system decides (systemLanguage). Japanese is the texts' own language and the
// one shown for every language no translation is installed for.
std::string userLanguage();

// The system's choice: on POSIX the first of LC_ALL, LC_MESSAGES and LANG that is set, as the C
// library reads a locale's messages; on Windows the user's interface language.
std::string systemLanguage();

// The language of a locale's name ("en_US.UTF-8", "ja-JP", "de"); empty for C and POSIX, which
// name no language.
std::string languageOfLocale(std::string_view locale);

} // namespace utahako::platform
