#include <algorithm>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "text/file_read.h"
#include "text/message.h"

namespace utahako {
namespace {

// Looks the templates up in a table and records what it was asked.
class TableTranslator : public Translator
{
public:
    // An unknown text comes back unchanged, so an empty table acts as a translator that knows
    // nothing. The request is recorded before the lookup, whether or not it succeeds.
    std::string translate(const char* context, const char* sourceText) const override
    {
        asked.emplace_back(context, sourceText);
        const auto found = texts.find(sourceText);
        return found == texts.end() ? sourceText : found->second;
    }

    // Keyed by the template with its placeholders still in it, not by the filled text.
    std::map<std::string, std::string> texts;
    // Mutable because translate() is const and still has to record its calls.
    mutable std::vector<std::pair<std::string, std::string>> asked;
};

TEST(MessageText, JapaneseTextsAsTheUserReadsThem)
{
    const struct
    {
        // Holds the id, then the arguments, then nested messages. The nested ones take the numbers
        // after the arguments: with one path and one part, %1 is the path and %2 the part's text.
        Message message;
        std::string text;
    } cases[] = {
        {{MessageId::RowCountNotNumber, {"abc"}}, "行数「abc」を数として読めません。"},
        {{MessageId::PhraseFileUnreadable, {"/data/phrase_m"}, {{MessageId::FileIsFolder}}},
         "フレーズファイル「/data/phrase_m」を読み込めません: ファイルではなくフォルダーです。"},
        {{MessageId::PhraseFileUnreadable, {"/p"}, {{MessageId::PhraseFileTooLarge, {"200"}}}},
         "フレーズファイル「/p」を読み込めません: ファイルが大きすぎます。読み込めるのは 200 MB "
         "までです。"},
        {{MessageId::PhraseFileTooManyLines, {"x", "40000", "32767"}},
         "フレーズファイル「x」は 40000 行あります。読み込める行数は 32767 行までです。"},
        {{MessageId::TextFileTooLarge, {"/t.txt", "2", "2097152"}},
         "テキストファイル「/t.txt」は大きすぎて開けません。開けるのは 2 MB (2097152 バイト) "
         "までです。"},
        {{MessageId::PoemTooLong, {"16"}},
         "詩が長くなりすぎたので、生成をやめました (16 MB まで)。行数を減らすか、フレーズファイル"
         "にとても長いフレーズが続いていないか確かめてください。"},
        {{MessageId::Verbatim, {"as it is: %1 %2"}}, "as it is: %1 %2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(messageText(c.message), c.text);
    }
}

// A name the user chose may hold what looks like a placeholder; it is put in once, as it is.
TEST(MessageText, ArgumentsAreNeverFilledInAgain)
{
    const Message message{
        MessageId::TextFileCannotOpen, {"100%2 %1.txt"}, {{MessageId::FileNotFound}}};
    EXPECT_EQ(messageText(message),
              "テキストファイル「100%2 %1.txt」を開けません: ファイルが見つかりません。");
    // The inserted "%2" and "%1" are not read again, and "%3" and the last "%" stay because
    // nothing fills them.
    EXPECT_EQ(fillTemplate("%1%2%3%", {"%2", "%1"}), "%2%1%3%");
    // Placeholders have one digit from 1 to 9: "%0" is plain text, and "%10" is "%1" followed by a
    // 0.
    EXPECT_EQ(fillTemplate("%0 %10", {"a"}), "%0 a0");
}

TEST(MessageText, TranslatorTranslatesTheTemplateAndEachPartInOneContext)
{
    TableTranslator english;
    // Puts %2 before %1, since a translation may need another word order.
    english.texts["フレーズファイル「%1」を読み込めません: %2"] = "%2 (in \"%1\")";
    english.texts["ファイルが見つかりません。"] = "not found";
    const Message message{MessageId::PhraseFileUnreadable, {"/p"}, {{MessageId::FileNotFound}}};

    EXPECT_EQ(messageText(message, &english), "not found (in \"/p\")");
    // Two lookups, one for the outer template and one for the nested message; the path is never
    // offered.
    ASSERT_EQ(english.asked.size(), 2u);
    for (const auto& [context, source] : english.asked) {
        EXPECT_EQ(context, kMessageContext);
    }
    // Without a translator, or with one that knows nothing, the text stays Japanese.
    const TableTranslator none;
    EXPECT_EQ(messageText(message, &none), messageText(message));
}

TEST(MessageText, VerbatimTextIsNotOfferedForTranslation)
{
    TableTranslator translator;
    // Would show up in the result if the text were looked up by a bare "%1" template.
    translator.texts["%1"] = "translated";
    EXPECT_EQ(messageText({MessageId::Verbatim, {"a text"}}, &translator), "a text");
    EXPECT_TRUE(translator.asked.empty());
}

// Each template numbers its placeholders from %1 with none left out, so that a translation can
// put every argument somewhere.
TEST(MessageCatalogue, EveryTemplateNumbersItsPlaceholdersFromOne)
{
    for (int i = 0; i <= static_cast<int>(MessageId::MecabOutOfMemory); ++i) {
        const std::string pattern = messageTemplate(static_cast<MessageId>(i));
        ASSERT_FALSE(pattern.empty()) << i;
        int highest = 0;
        std::vector<bool> seen(10, false);
        for (std::size_t at = pattern.find('%'); at != std::string::npos;
             at = pattern.find('%', at + 1)) {
            if (at + 1 < pattern.size() && pattern[at + 1] >= '1' && pattern[at + 1] <= '9') {
                const int n = pattern[at + 1] - '0';
                seen[static_cast<std::size_t>(n)] = true;
                highest = std::max(highest, n);
            }
        }
        for (int n = 1; n <= highest; ++n) {
            EXPECT_TRUE(seen[static_cast<std::size_t>(n)]) << i << ": " << pattern;
        }
    }
}

// The reasons users meet most come in Japanese whatever the locale; others in the system's words.
TEST(SystemErrorMessage, CommonReasonsComeFromTheCatalogue)
{
    const std::pair<int, const char*> cases[] = {
        {ENOENT, "ファイルが見つかりません。"},
        {EACCES, "書き込みの権限がないか、ほかのプログラムが使用中です。"},
        {ENOSPC, "ディスクの空きが足りません。"},
        {ENAMETOOLONG, "ファイルの名前が長すぎます。"},
        {EROFS, "読み取り専用のドライブ (ファイルシステム) です。"},
        {EMFILE, "開いているファイルが多すぎます。"},
        {ENFILE, "開いているファイルが多すぎます。"},
        {ENOMEM, "メモリーが足りません。"},
    };
    for (const auto& [error, text] : cases) {
        EXPECT_EQ(messageText(systemErrorMessage(error)), text) << error;
    }
    EXPECT_EQ(messageText(systemErrorMessage(EXDEV)), std::strerror(EXDEV));
    // Reading keeps its own sentences, and takes the rest from the same place.
    EXPECT_EQ(messageText(fileErrorMessage(EACCES)),
              "読み取りの権限がないか、ほかのプログラムが使用中です。");
    EXPECT_EQ(messageText(fileErrorMessage(EMFILE)), "開いているファイルが多すぎます。");
}

} // namespace
} // namespace utahako
