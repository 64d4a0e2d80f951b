#include "text/message.h"

namespace utahako {

const char* messageTemplate(MessageId id)
{
    switch (id) {
    case MessageId::Verbatim:
        return "%1";
    case MessageId::FileNotFound:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "ファイルが見つかりません。");
    case MessageId::FileAccessDenied:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "読み取りの権限がないか、ほかのプログラムが使用中です。");
    case MessageId::FileIsFolder:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "ファイルではなくフォルダーです。");
    case MessageId::FileNotRegular:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message", "ふつうのファイルではありません (パイプ、ソケット、デバイスなど)。"
                                "読めるのはふつうのファイルだけです。");
    case MessageId::FileTooLarge:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "ファイルが大きすぎます。");
    case MessageId::FileOutOfMemory:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "大きすぎて読み込めません。");
    case MessageId::FileNameTooLong:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "ファイルの名前が長すぎます。");
    case MessageId::FileReadFailed:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "読み込みに失敗しました。");
    case MessageId::PhraseFileTooLarge:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "ファイルが大きすぎます。読み込めるのは %1 MB までです。");
    case MessageId::PhraseFileUnreadable:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "フレーズファイル「%1」を読み込めません: %2");
    case MessageId::PhraseFileTooManyLines:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "フレーズファイル「%1」は %2 行あります。読み込める行数は %3 行までです。");
    case MessageId::PhraseFileMissingBundledAt:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "%1インストールされたフレーズファイルは「%2」にあります。");
    case MessageId::NoStartPhrases:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "フレーズファイルに開始フレーズがありません。"
                                      "EOS の行に、行の始めに置くフレーズを並べてください。");
    case MessageId::RowCountNotNumber:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "行数「%1」を数として読めません。");
    case MessageId::RowCountOutOfRange:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "行数「%1」は扱える範囲を超えています。-2147483648 から "
                                      "2147483647 までの数にしてください。");
    case MessageId::PoemTooLong:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "詩が長くなりすぎたので、生成をやめました (%1 MB まで)。"
            "行数を減らすか、フレーズファイルにとても長いフレーズが続いていないか"
            "確かめてください。");
    case MessageId::NoMatchingStart:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "「%1」という開始フレーズも、「%1」を含む開始フレーズも"
                                      "ありません。近いものもありません。");
    case MessageId::NoMatchingStartNearest:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "「%1」という開始フレーズも、「%1」を含む開始フレーズも"
                                      "ありません。近いもの: %2");
    case MessageId::VerseNotFound:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message", "%1 行目に %2の行を作れませんでした (%3 回引いても合いません)。"
                                "このフレーズファイルではこの形は作れないようです。");
    case MessageId::TextFileCannotOpen:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "テキストファイル「%1」を開けません: %2");
    case MessageId::TextFileCannotRead:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "テキストファイル「%1」を読み込めません: %2");
    case MessageId::TextFileTooLarge:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "テキストファイル「%1」は大きすぎて開けません。開けるのは %2 MB (%3 バイト) "
            "までです。");
    case MessageId::TextFileTooLargeForBox:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "テキストファイル「%1」は大きすぎて、テキストボックスに入りきりません。"
            "テキストボックスは前の内容のままです。");
    case MessageId::HelpViewerUnavailable:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "ヘルプファイル「%1」を表示するプログラムを起動できません。");
    case MessageId::HelpEngineUnavailable:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "ヘルプエンジン (%1) を呼び出せません。");
    case MessageId::RegistryValueUnterminated:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "レジストリの値が NUL で終わっていません");
    case MessageId::PhraseFileCannotWrite:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "フレーズファイル「%1」に書き込めません: %2");
    case MessageId::PipeWithoutReader:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "読み出す側のいないパイプです。");
    case MessageId::NewContentsKeptIn:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "%2 新しい内容は「%1」に残っています。");
    case MessageId::BuildTextTooLarge:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "テキストファイル「%1」を読み込めません: 大きすぎます。"
                                      "読み込めるのは合わせて %2 MB (%3 バイト) までです。");
    case MessageId::BuildTextUnreadable:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "テキストファイル「%1」を読み込めません: %2");
    case MessageId::BuildTextHasNul:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "テキストファイル「%1」はテキストではないようです (NUL バイトがあります)。");
    case MessageId::BuildTextNotText:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message", "テキストファイル「%1」はテキストではないようです (%2 文字のうち "
                                "%3 文字が、読めないバイトか制御文字です)。");
    case MessageId::BuildTextIsUtf16:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "テキストファイル「%1」は UTF-16 です。UTF-8 かコードページ 932 で保存してください。");
    case MessageId::BuildNoPhrases:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "テキストにフレーズが一つもありません。");
    case MessageId::BuildCp932ReadsAsUtf8:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "コードページ 932 で書いたフレーズファイルが UTF-8 として読まれてしまい"
            "ます。--utf8 を付けて UTF-8 で書いてください。");
    case MessageId::MecabNotBuiltIn:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "この utahako-cli は MeCab なしで作られたため、build は使えません。");
    case MessageId::MecabDictionaryUnreadable:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "MeCab の辞書を読み込めません: %1");
    case MessageId::MecabDictionaryFromInstaller:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "%1\n辞書は、インストーラーで「MeCab の辞書」を選んでインストールすると入ります。");
    case MessageId::MecabDictionaryFromPackage:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "%1\n辞書は Debian の mecab-ipadic-utf8 パッケージにあります "
                                      "(sudo apt install mecab-ipadic-utf8 で入ります)。");
    case MessageId::MecabDictionaryNotUtf8:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "MeCab の辞書が UTF-8 ではありません (%1)。mecab-ipadic-utf8 を使ってください。");
    case MessageId::MecabNotReady:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "MeCab を準備できません。");
    case MessageId::BuildOutputIsInput:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "書き込み先「%1」は、読み込むテキストファイル「%2」と同じファイルです。"
            "-o で別のファイルを指定してください。");
    case MessageId::SystemNoSpace:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "ディスクの空きが足りません。");
    case MessageId::SystemReadOnlyDrive:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "読み取り専用のドライブ (ファイルシステム) です。");
    case MessageId::SystemTooManyOpenFiles:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "開いているファイルが多すぎます。");
    case MessageId::SystemOutOfMemory:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "メモリーが足りません。");
    case MessageId::SystemAccessDenied:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "書き込みの権限がないか、ほかのプログラムが使用中です。");
    case MessageId::SystemFileSizeLimit:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "ファイルの大きさの上限を超えます (ulimit -f などで制限されています)。");
    case MessageId::WriteFolderNotFound:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "フォルダー「%1」がありません。");
    case MessageId::WriteFolderAccessDenied:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "フォルダー「%1」にファイルを作る権限がありません。");
    case MessageId::WriteDanglingLink:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "シンボリックリンクの行き先「%1」がありません。リンクの先には書き込みません。");
    case MessageId::WriteDeviceName:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "「%1」は Windows のデバイス名 (NUL、CON、COM1 など) "
                                      "で、ファイルの名前には使えません。");
    case MessageId::WriteProtected:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "書き込み禁止のファイルです (読み取り専用)。置き換えるには、先に書き込みを許可して"
            "ください。");
    case MessageId::WriteOldContentsKept:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message", "%2 もとの内容はそのままです。新しい内容は「%1」にあります。");
    case MessageId::WriteTemporaryRemoved:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "%1 書きかけの一時ファイルは消しました。");
    case MessageId::MecabOutOfMemory:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "メモリーが足りず、MeCab の辞書を読み込めません (ulimit -v "
                                      "などで制限されていませんか)。");
    }
    return "%1";
}

std::string fillTemplate(std::string_view pattern, const std::vector<std::string>& args)
{
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < args.size()) {
                text += args[n];
                ++i;
                continue;
            }
        }
        text += pattern[i];
    }
    return text;
}

std::string messageText(const Message& message, const Translator* translator)
{
    std::vector<std::string> args = message.args;
    for (const Message& part : message.parts) {
        args.push_back(messageText(part, translator));
    }
    const char* pattern = messageTemplate(message.id);
    // The verbatim text is nobody's to translate.
    if (translator && message.id != MessageId::Verbatim) {
        return fillTemplate(translator->translate(kMessageContext, pattern), args);
    }
    return fillTemplate(pattern, args);
}

} // namespace utahako
