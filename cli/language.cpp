/*
 * Turns message ids and their arguments into text in the user's language. translatorFor finds a
 * language among translators built once from the build's tables, commandLineTranslator keeps the
 * one for this run, and say hands it to messageText. An unknown context or template gives back the
 * source text, and an unknown language a null translator, so neither is an error.
 */
#include "cli/language.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/user_language.h"

namespace utahako::cli {
namespace {

class TableTranslator : public Translator
{
public:
    explicit TableTranslator(std::span<const TranslatedText> texts)
        : m_texts(texts)
    {
    }

    std::string translate(const char* context, const char* sourceText) const override
    {
        // The tables hold the messages' context only.
        if (std::strcmp(context, kMessageContext) != 0) {
            return sourceText;
        }
        // The binary search needs the texts sorted in strcmp's byte order; in any other order it
        // would miss entries and their source text would be shown. It stops at the first source
        // not less than the wanted one, which may be a different text, hence the equality test
        // below.
        const auto found = std::lower_bound(m_texts.begin(), m_texts.end(), sourceText,
                                            [](const TranslatedText& text, const char* source) {
                                                return std::strcmp(text.source, source) < 0;
                                            });
        if (found == m_texts.end() || std::strcmp(found->source, sourceText) != 0) {
            return sourceText;
        }
        return found->translation;
    }

private:
    std::span<const TranslatedText> m_texts;
};

} // namespace

const Translator* translatorFor(std::string_view language)
{
    // Built at the first call and const from then on, so the pointers handed out into the vector
    // stay good for the rest of the run.
    static const std::vector<std::pair<std::string_view, TableTranslator>> translators = [] {
        std::vector<std::pair<std::string_view, TableTranslator>> all;
        for (const LanguageTable& table : languageTables()) {
            all.emplace_back(table.language, TableTranslator(table.texts));
        }
        return all;
    }();
    for (const auto& [name, translator] : translators) {
        if (name == language) {
            return &translator;
        }
    }
    return nullptr;
}

const Translator* commandLineTranslator()
{
    static const Translator* const translator = translatorFor(platform::userLanguage());
    return translator;
}

std::string say(const Message& message)
{
    return messageText(message, commandLineTranslator());
}

std::string say(MessageId id, std::vector<std::string> args)
{
    return say(Message(id, std::move(args)));
}

} // namespace utahako::cli
