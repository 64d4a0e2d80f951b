#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/message.h"

namespace utahako::cli {

// One translated template of a language, as the build takes it from ui/translations/.
struct TranslatedText
{
    const char* source;
    const char* translation;
};

// A language's catalogue, its texts sorted by source (byte order).
struct LanguageTable
{
    std::string_view language; // ISO 639, as platform::userLanguage gives it
    std::span<const TranslatedText> texts;
};

// Every language the build found a translation of; written at build time from the .ts files
// (make_language_tables.py), so that the window and the command line share one source.
std::span<const LanguageTable> languageTables();

// The translator of a language, or null for Japanese and a language with no table.
const Translator* translatorFor(std::string_view language);

// The translator of the user's language (platform::userLanguage), chosen once.
const Translator* commandLineTranslator();

// A message's text in the user's language.
std::string say(const Message& message);
std::string say(MessageId id, std::vector<std::string> args = {});

} // namespace utahako::cli
