#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "cli/language.h"
#include "test_support.h"
#include "text/message.h"

namespace utahako::cli {
namespace {

// Every message has its text in each language's table, written by the build from the .ts
// files, so that the command line never shows a Japanese text in another language.
TEST(Language, EveryMessageIsTranslated)
{
    ASSERT_NE(translatorFor("en"), nullptr);
    for (const LanguageTable& table : languageTables()) {
        const Translator* translator = translatorFor(table.language);
        for (int id = static_cast<int>(MessageId::Verbatim) + 1;
             id <= static_cast<int>(kLastMessageId); ++id) {
            const char* pattern = messageTemplate(static_cast<MessageId>(id));
            const std::string text = translator->translate(kMessageContext, pattern);
            EXPECT_FALSE(test::hasJapanese(text))
                << table.language << " " << id << ": " << pattern << "\n -> " << text;
            EXPECT_FALSE(text.empty()) << id;
        }
    }
}

// The tables are sorted as the lookup needs, each source once.
TEST(Language, TablesAreSortedBySource)
{
    for (const LanguageTable& table : languageTables()) {
        for (std::size_t i = 1; i < table.texts.size(); ++i) {
            EXPECT_LT(std::strcmp(table.texts[i - 1].source, table.texts[i].source), 0)
                << table.language << ": " << table.texts[i].source;
        }
    }
}

TEST(Language, JapaneseAndLanguagesWithoutATableKeepTheJapanese)
{
    EXPECT_EQ(translatorFor("ja"), nullptr);
    EXPECT_EQ(translatorFor("de"), nullptr);
    EXPECT_EQ(translatorFor(""), nullptr);
    // A template the table does not hold, as a translation left unfinished, stays Japanese.
    EXPECT_EQ(translatorFor("en")->translate(kMessageContext, "知らない文"), "知らない文");
}

} // namespace
} // namespace utahako::cli
