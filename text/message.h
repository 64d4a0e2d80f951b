#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Marks a message template for lupdate without translating it here, where no Qt is linked.
// lupdate reads it as QT_TRANSLATE_NOOP when told so:
//   lupdate -tr-function-alias QT_TRANSLATE_NOOP+=UTAHAKO_TRANSLATE_NOOP ...
#define UTAHAKO_TRANSLATE_NOOP(context, text) text

namespace utahako {

// What went wrong, as the libraries report it; messageText turns it into the user's text.
enum class MessageId
{
    // Any text given as it is, for a caller that has nothing but the text.
    Verbatim,
    // Why a file could not be opened or read (the reasons below stand in another message).
    FileNotFound,
    FileAccessDenied,
    FileIsFolder,
    FileNotRegular,
    FileTooLarge,
    FileOutOfMemory,
    FileNameTooLong,
    FileReadFailed,
    // The phrase file and the poem.
    PhraseFileTooLarge,
    PhraseFileUnreadable,
    PhraseFileTooManyLines,
    PhraseFileMissingBundledAt,
    NoStartPhrases,
    RowCountNotNumber,
    RowCountOutOfRange,
    PoemTooLong,
    NoMatchingStart,
    NoMatchingStartNearest,
    QuotedPhrase,
    QuotedPhraseAfter,
    VerseNotFound,
    MoraCount,
    // File > Open.
    TextFileCannotOpen,
    TextFileCannotRead,
    TextFileTooLarge,
    TextFileTooLargeForBox,
    // The help viewer and the registry.
    HelpViewerUnavailable,
    HelpEngineUnavailable,
    RegistryValueUnterminated,
    // Writing a phrase file.
    PhraseFileCannotWrite,
    PipeWithoutReader,
    NewContentsKeptIn,
    // Building a phrase file from texts.
    BuildTextTooLarge,
    BuildTextUnreadable,
    BuildTextHasNul,
    BuildTextNotText,
    BuildTextIsUtf16,
    BuildNoPhrases,
    BuildCp932ReadsAsUtf8,
    BuildOutputIsInput,
    // MeCab, which build cuts the texts with.
    MecabNotBuiltIn,
    MecabDictionaryUnreadable,
    MecabDictionaryFromInstaller,
    MecabDictionaryFromPackage,
    MecabDictionaryNotUtf8,
    MecabNotReady,
    // The system's common reasons, and what writing a file and starting MeCab say of their own.
    SystemNoSpace,
    SystemReadOnlyDrive,
    SystemTooManyOpenFiles,
    SystemOutOfMemory,
    SystemAccessDenied,
    SystemFileSizeLimit,
    WriteFolderNotFound,
    WriteFolderAccessDenied,
    WriteDanglingLink,
    WriteDeviceName,
    WriteProtected,
    WriteOldContentsKept,
    WriteTemporaryRemoved,
    MecabOutOfMemory,
    // Files saved as UTF-16, which neither reading can take.
    PhraseFileIsUtf16,
    TextFileIsUtf16,
    // The command line's usage, usage errors, reports and notes.
    CliUsageHeading,
    CliPoemSynopsis,
    CliPoemCommandSummary,
    CliCheckSynopsis,
    CliCheckCommandSummary,
    CliBuildSynopsis,
    CliBuildCommandSummary,
    CliCommandNeedsMecab,
    CliPoemOptionsHead,
    CliOptionBreadth,
    CliOptionRows,
    CliOptionMin,
    CliOptionMax,
    CliListSeparator,
    CliOptionForm,
    CliOptionFormNoMecab,
    CliOptionStart,
    CliPoemOptionsTail,
    CliFormNotes,
    CliCheckNotes,
    CliNoHomeFolder,
    CliNotInstalled,
    CliBuildUsage,
    CliBuildNeedsMecab,
    CliBuildHelp,
    CliMissingValue,
    CliValueNotTaken,
    CliExtraArgument,
    CliUnknownOption,
    CliSeeHelp,
    CliOutputFailed,
    CliCheckOneFile,
    CliCheckNoStart,
    CliBreadthOutOfRange,
    CliSeedInvalid,
    CliCountInvalid,
    CliEncodingInvalid,
    CliFormatInvalid,
    CliFormInvalid,
    CliStartEmpty,
    CliFormWithRows,
    CliFormNeedsMecab,
    CliBuildNoText,
    CliBuildEmptyOutput,
    CliBuildWrote,
    CliUsingOwnPhraseFile,
    CliUsingBundledPhraseFile,
    CliMecabAdvicePosix,
    CliMecabAdviceWindows,
    CliBuildLeftOutMarkup,
    CliBuildLeftOutAddresses,
    CliBuildLeftOutOptions,
    CliBuildLeftOutLatin,
    CliBuildLeftOut,
    CliBuildSummary,
    CliBuildLongSentences,
    CliBuildMarksRemoved,
    CliBuildDroppedPhrases,
    CliBuildDroppedUnreadable,
    CliBuildDroppedNotCp932,
    CliBuildEndsAdded,
    CliBuildProgress,
    CliCheckLineList,
    CliCheckMoreLines,
    CliCheckRange,
    CliCheckFile,
    CliCheckEncoding,
    CliCheckLineCount,
    CliCheckKeyCount,
    CliCheckStartLine,
    CliCheckNoStartLine,
    CliCheckNoStartPhrases,
    CliCheckMorePhrases,
    CliCheckStartPhrases,
    CliCheckNoRepeatedKeys,
    CliCheckRepeatedKeys,
    CliCheckRepeatedKey,
    CliCheckNoMissingLines,
    CliCheckMissingLines,
    CliCheckMissingLine,
    CliCheckNoTrailingSpace,
    CliCheckTrailingSpace,
    CliCheckEmptyPhrases,
    CliCheckOneLine,
    CliCheckBareLineFeeds,
    CliCheckLineEndsFine,
    CliCheckTabText,
    CliCheckUndecodable,
    CliCheckNul,
    CliCheckControl,
    CliCheckNoEndless,
    CliCheckEndless,
    CliCheckExample,
    CliCheckUsable,
    CliCheckSuspicious,
    CliCheckUnusable,
    CliCheckWhyOneLine,
    CliCheckWhyBareLineFeed,
    CliCheckWhyTabText,
    CliCheckWhyUndecodable,
    CliCheckWhyNul,
    CliCheckWhyControl,
    CliCheckWhyTrailingSpace,
    CliCheckArrow,
};

// The last id above, moved along with it, so that the catalogue's tests reach every template.
inline constexpr MessageId kLastMessageId = MessageId::CliCheckArrow;

// A message and what fills its template: %1, %2, ... are args first, then the nested messages,
// which are turned into text in their turn (a file's name and then the reason, say).
struct Message
{
    Message() = default;
    Message(MessageId messageId, std::vector<std::string> messageArgs = {},
            std::vector<Message> messageParts = {})
        : id(messageId)
        , args(std::move(messageArgs))
        , parts(std::move(messageParts))
    {
    }

    MessageId id = MessageId::Verbatim;
    std::vector<std::string> args;
    std::vector<Message> parts;
};

// Turns a template into another language's. The templates are UTF-8; so must the result be.
class Translator
{
public:
    virtual ~Translator() = default;
    virtual std::string translate(const char* context, const char* sourceText) const = 0;
};

// The one context every template is translated in.
inline constexpr const char* kMessageContext = "utahako::Message";

// The Japanese template of id, with its %1, %2, ...
const char* messageTemplate(MessageId id);

// The text of message: its template, translated when a translator is given, with each %n
// replaced once by its argument (an argument's own % signs are left alone).
std::string messageText(const Message& message, const Translator* translator = nullptr);

// Fills %1 to %9 of pattern in one pass; a %n with no argument stays as it is.
std::string fillTemplate(std::string_view pattern, const std::vector<std::string>& args);

// An error the user is told of: message() says what went wrong, what() is its Japanese text.
class MessageError : public std::runtime_error
{
public:
    explicit MessageError(Message message)
        : std::runtime_error(messageText(message))
        , m_message(std::move(message))
    {
    }

    const Message& message() const { return m_message; }

private:
    Message m_message;
};

} // namespace utahako
