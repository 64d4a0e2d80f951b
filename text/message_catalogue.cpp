/*
 * Turns a message id with its arguments into the text a user reads, for file errors, poem
 * generation, the phrase-file builder and the command line. The id selects a Japanese template
 * with numbered placeholders, an optional translator swaps that template for another language's
 * wording, and one pass puts the arguments in. A message may carry other messages as parts; these
 * are rendered first, with the same translator, and become further arguments of the outer one.
 * Nothing here keeps state between calls, so the result depends only on the message and the
 * translator.
 */
#include "text/message.h"

namespace utahako {

// The Japanese literal is both the text shown without a translator and the key handed to one, so
// rewording it here also changes what the translator is asked for. The macro names the context
// beside each text, while messageText passes kMessageContext; the two have to agree for a lookup
// to match. Placeholder numbers are a contract with whoever builds the message: renumbering one
// here silently swaps values in the output.
const char* messageTemplate(MessageId id)
{
    // The switch has no default, so a compiler that checks enum switches can point out an id that
    // was added without a text.
    switch (id) {
    // The finished text travels as argument 1 and comes out unchanged. The template is left out of
    // the translation macro because it holds no words, and messageText skips the translator for
    // this id.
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
    // The limit is an argument, already counted in MB. The templates do no arithmetic, so a caller
    // has to convert bytes before it builds the message.
    case MessageId::PhraseFileTooLarge:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "ファイルが大きすぎます。読み込めるのは %1 MB までです。");
    // Takes the file name first and the reason second. The reason can be a whole sentence with its
    // own 。, which is why nothing follows %2.
    case MessageId::PhraseFileUnreadable:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "フレーズファイル「%1」を読み込めません: %2");
    // The order is name, lines found, lines allowed. Both counts are plain text by the time they
    // get here, so swapping them would go unnoticed except by the reader.
    case MessageId::PhraseFileTooManyLines:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "フレーズファイル「%1」は %2 行あります。読み込める行数は %3 行までです。");
    // Nothing separates %1 from the words after it, so the first argument has to bring its own
    // ending, as a sentence closing with 。 does.
    case MessageId::PhraseFileMissingBundledAt:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "%1インストールされたフレーズファイルは「%2」にあります。");
    case MessageId::NoStartPhrases:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "フレーズファイルに開始フレーズがありません。"
                                      "EOS の行に、行の始めに置くフレーズを並べてください。");
    case MessageId::RowCountNotNumber:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "行数「%1」を数として読めません。");
    // The bounds are those of a signed 32-bit integer and are written into the sentence rather
    // than passed in. If the range accepted for rows changes, this text and its translations have
    // to change with it.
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
    // The phrase appears twice but is passed once, since fillTemplate replaces each occurrence of
    // %1. This id is for when there is nothing close to suggest; the next one adds the suggestions
    // as %2, so that no sentence ends in an empty list.
    case MessageId::NoMatchingStart:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "「%1」という開始フレーズも、「%1」を含む開始フレーズも"
                                      "ありません。近いものもありません。");
    case MessageId::NoMatchingStartNearest:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "「%1」という開始フレーズも、「%1」を含む開始フレーズも"
                                      "ありません。近いもの: %2");
    // Builds a list by nesting. With argument b and a QuotedPhrase part holding a, the part
    // renders as 「a」 and becomes %2, giving 「a」、「b」. Passing that message on as the part of
    // another one adds the next phrase at the end.
    case MessageId::QuotedPhraseAfter: // %2 the list so far
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "%2、「%1」");
    case MessageId::VerseNotFound: // %3 what the line must be
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message", "%1 行目に %3の行を作れませんでした (%2 回引いても合いません)。"
                                "このフレーズファイルではこの形は作れないようです。");
    case MessageId::MoraCount:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "%1 音");
    case MessageId::TextFileCannotOpen:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "テキストファイル「%1」を開けません: %2");
    case MessageId::TextFileCannotRead:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "テキストファイル「%1」を読み込めません: %2");
    // The limit is given twice, in MB and in bytes, as separate arguments. They have to be derived
    // from the same number, because nothing here checks that they agree.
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
    // The path is %1 although it is printed last, and the sentence before it is %2. That numbering
    // lets the path be a plain argument and the leading error a part, since parts are numbered
    // after the arguments.
    case MessageId::NewContentsKeptIn:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "%2 新しい内容は「%1」に残っています。");
    // The limit covers all the input texts together, so the file named here may be small itself
    // and merely be the one that passed the total.
    case MessageId::BuildTextTooLarge:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "テキストファイル「%1」を読み込めません: 大きすぎます。"
                                      "読み込めるのは合わせて %2 MB (%3 バイト) までです。");
    // This wording is identical to that of TextFileCannotRead, and BuildTextIsUtf16 likewise
    // matches TextFileIsUtf16. The translator gets the same context and text for both ids of a
    // pair and cannot tell them apart, so a different translation for one needs different Japanese
    // here.
    case MessageId::BuildTextUnreadable:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "テキストファイル「%1」を読み込めません: %2");
    case MessageId::BuildTextHasNul:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "テキストファイル「%1」はテキストではないようです (NUL バイトがあります)。");
    // The total number of characters comes before the number of bad ones. The count covers both
    // undecodable bytes and control characters.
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
    // Puts advice on a second line under an earlier error, which arrives whole as %1. The package
    // variant below has the same shape, so either can wrap the same error, whichever way the
    // dictionary is supplied.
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
    case MessageId::PhraseFileIsUtf16:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "フレーズファイル「%1」は UTF-16 です。UTF-8 かコードページ 932 で保存してください。");
    case MessageId::TextFileIsUtf16:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "テキストファイル「%1」は UTF-16 です。UTF-8 かコードページ 932 で保存してください。");
    // The output path is %1 and the input path %2. They can be spelled differently and still be
    // the same file, so both are shown.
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
    // Speaks of permission to write, where FileAccessDenied speaks of permission to read. Using
    // one for the other would send the user to check the wrong right.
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
    // Tells the user that two copies exist: the old contents in place and the new ones at %1. The
    // cause is %2 and is printed first, numbered as in NewContentsKeptIn. Choose this id only when
    // the original is known to be untouched.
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
    case MessageId::CliUsageHeading:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "使い方:");
    case MessageId::CliPoemSynopsis:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "[オプション]");
    case MessageId::CliPoemCommandSummary:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "フレーズファイルから詩を作ります");
    case MessageId::CliCheckSynopsis:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "check [FILE]");
    case MessageId::CliCheckCommandSummary:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message", "フレーズファイルを調べます (既定: 今のフォルダーの phrase_m)");
    case MessageId::CliBuildSynopsis:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "build ...");
    case MessageId::CliBuildCommandSummary:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "文章からフレーズファイルを作ります");
    case MessageId::CliCommandNeedsMecab:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "  (この utahako-cli は MeCab なしで作られたため、%1 は使えません)");
    // From here to CliPoemOptionsTail the texts are pieces of one help screen. Each brings its own
    // line breaks, and the descriptions start after 23 columns, so a longer option name or a
    // translation has to keep that padding. The three places mentioned for -f are the numbered
    // list in the tail piece.
    case MessageId::CliPoemOptionsHead:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "\n"
            "オプション:\n"
            "  -f, --phrases FILE   フレーズファイル (既定: 下の三つのうち最初にあるもの)\n");
    // Here the range is %1 to %2 and the default is %3. In CliBreadthOutOfRange the rejected value
    // takes %1 and the range moves to %2 and %3, so the two argument lists cannot be shared.
    case MessageId::CliOptionBreadth:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message", "  -b, --breadth N      選ぶ幅、%1 から %2 まで (既定: %3)\n");
    case MessageId::CliOptionRows:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "  -r, --rows TEXT      行数 (既定: %1)\n");
    case MessageId::CliOptionMin:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "      --min TEXT       1 行のフレーズ数の最小 (既定: %1)\n");
    case MessageId::CliOptionMax:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "      --max TEXT       1 行のフレーズ数の最大 (既定: %1)\n");
    case MessageId::CliListSeparator:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "、");
    // The list of form names fills the end of the first line, and the second line continues the
    // same sentence. The names therefore have to arrive already joined, for instance with
    // CliListSeparator.
    case MessageId::CliOptionForm:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "      --form FORM      各行の音の数をそろえます: %1\n"
                                      "                       か、7-7 のように - でつないだ数\n");
    case MessageId::CliOptionFormNoMecab:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "                       (この utahako-cli は MeCab なしで作られたため、使えません)\n");
    case MessageId::CliOptionStart:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "      --start TEXT     最初の行を TEXT で始めます\n");
    // Neighbouring literals are joined by the language, so a line of help ends only where \n
    // stands, not where the source line breaks. The arguments are the path in the user's own
    // phrase folder and then the installed path. The search order and defaults stated here
    // describe behaviour decided elsewhere and have to be kept in step with it.
    case MessageId::CliPoemOptionsTail:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "  -s, --seed N         乱数の種。同じ種なら毎回同じ詩になります\n"
            "  -n, --count K        K 編続けて作ります。2 行以上の詩は空行で区切ります (既定: 1)\n"
            "      --crlf           行末を CR+LF のまま出力します (既定: Linux では LF。Windows "
            "の\n"
            "                       ファイルやパイプへはいつも CR+LF)\n"
            "      --encoding CODE  ファイルやパイプに書く文字コード、utf-8 か cp932 (既定: Linux "
            "では\n"
            "                       utf-8。Windows では起動したコンソールのコードページが 932 "
            "なら\n"
            "                       cp932、65001 のときとコンソールがないときは utf-8)\n"
            "      --format FORMAT  出力の形式、text か html (既定: text)。html "
            "は詩を縦書きにした\n"
            "                       1 枚のページです。-n "
            "の詩も同じページに並べ、下に値と種を記します\n"
            "  -h, --help           この説明を表示します\n"
            "  -V, --version        バージョンを表示します\n"
            "\n"
            "-f "
            "がないときのフレーズファイルは、次の順に探して最初にあるものです。二つ目か三つ目を\n"
            "使うときは、どれを使うかを標準エラー出力に書きます。\n"
            "  1. 今のフォルダーの phrase_m\n"
            "  2. 自分のフレーズフォルダーの phrase_m: %1\n"
            "  3. インストールされた phrase_m: %2\n"
            "\n"
            "行数、最小、最大は、ウィンドウの入力欄と同じように数として読みます "
            "(全角数字も使えます)。\n"
            "最小か最大が数でないときは、ウィンドウと同じく各行の上限が 0 になります。\n"
            "幅、種、回数も全角数字で書けます。\n"
            "Linux では、--crlf がなければ行末は LF で、--encoding は端末への出力にも効きます。\n"
            "Windows では、ファイルやパイプへの行末はいつも CR+LF で、文字コードは type や more "
            "で\n"
            "読めるように、起動したコンソールに合わせます。コンソールには --encoding "
            "にかかわらず、\n"
            "文字をそのまま表示します。\n");
    // The number of draws is an argument, but the exit code and the rule against combining --form
    // with --rows are written out in words. Those parts need an edit by hand if the behaviour
    // changes.
    case MessageId::CliFormNotes:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "--form の音は MeCab の読みで数えます。かな 1 字が 1 音、小さい ゃゅょぁぃぅぇぉゎ は\n"
            "前のかなと合わせて 1 音、っ ん ー も 1 音で、句読点や記号は数えません。MeCab が\n"
            "読めない語を含む行は使いません。行は合うまで引き直し、%1 回引いても合わなければ\n"
            "終了コード 1 で終わります。行数は --form の数の個数なので、--rows "
            "とは一緒に使えません。\n"
            "--start は、TEXT そのものの開始フレーズがなければ TEXT "
            "を含むものから等しく選びます。\n"
            "どれもないときは、近いものを示して終了コード 1 で終わります。\n");
    // The verdict words are repeated from CliCheckUsable, CliCheckSuspicious and CliCheckUnusable,
    // so a reader can match the output to its explanation. Reword them together. Exit code 3 lets
    // a script tell a file that is usable but probably misread from one that gives no poem at all.
    case MessageId::CliCheckNotes:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "check の行番号は 1 から数えます。最後の「判定」は次の 3 つのどれかです:\n"
            "  使えます        問題は見つかりません (終了コード 0)\n"
            "  使えますが、書いた人の思ったとおりには読まれていないようです\n"
            "                  詩は作れますが、LF だけの改行、文字のままの <TAB>、行末の空白、\n"
            "                  読めないバイトのどれかがあります。理由は判定の下に並びます "
            "(終了コード 3)\n"
            "  使えません      開始フレーズがなく、詩を作れません (終了コード 1)\n"
            "\n"
            "終了コード: 0 成功、1 フレーズファイルか値が使えない、2 使い方の誤り、\n"
            "  3 check でフレーズファイルは使えるが、思ったとおりには読まれていないようす\n");
    // A bracketed remark with no 。 and no line break, as is CliNotInstalled below, so either can
    // stand where a path would, such as in the numbered list of the poem help.
    case MessageId::CliNoHomeFolder:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "(ホームフォルダーがわからないため、ありません)");
    case MessageId::CliNotInstalled:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message", "(この utahako-cli はインストールされていないため、ありません)");
    case MessageId::CliBuildUsage:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "使い方: utahako-cli build TEXT... [-o FILE] [--utf8]\n");
    // Opens with the same sentence as MecabNotBuiltIn, then leaves room for advice and ends the
    // line. CliMecabAdvicePosix and CliMecabAdviceWindows are complete sentences that fit %1.
    case MessageId::CliBuildNeedsMecab:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "この utahako-cli は MeCab なしで作られたため、build は使えません。%1\n");
    // Four limits are passed in: how often a follower may be repeated, how many are borrowed from
    // phrases with a similar ending, the number of lines, and the total input in MB. All are bare
    // numbers, so a wrong order would still read as a plausible sentence.
    case MessageId::CliBuildHelp:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "日本語のテキストファイル (UTF-8 またはコードページ 932) "
            "からフレーズファイルを作ります。\n"
            "  -o, --output FILE  書き込むファイル (既定: 今のフォルダーの phrase_m)\n"
            "      --utf8         コードページ 932 ではなく UTF-8 で書きます\n"
            "  -h, --help         この説明を表示します\n"
            "\n"
            "文は 。！？、引用の終わりの 」 と空行で区切ります。幅をそろえて折り返した行や\n"
            "マニュアルページ (roff) の行は続けて一つの文として読みます。マークアップや変数、\n"
            "URL、パス、コマンドのオプションを含む文と、ほとんどラテン文字の文は外して数を\n"
            "知らせます。文は MeCab で文節ごとのフレーズに分けます。続きのフレーズは、\n"
            "そのフレーズのあとに続いたものを多いものから (続いた回数だけ、%1 回まで) 並べ、\n"
            "そのあとに、同じ助詞や助動詞で終わるフレーズに続いたものを %2 個まで並べます。\n"
            "EOS はそのあとで文が終わったフレーズにだけ入れます。行数は %3 行までで、\n"
            "収まらないときはまれなフレーズから外します。フレーズの中の空白、タブ、全角空白、\n"
            "かっこは取り除き、コードページ 932 にない文字は落として数を知らせます。\n"
            "読む文章は合わせて %4 MB "
            "までで、テキストでないものと、書き込み先と同じファイルは断ります。\n");
    case MessageId::CliMissingValue:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "%1 には値が要ります。");
    case MessageId::CliValueNotTaken:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "%1 は値を取りません。");
    case MessageId::CliExtraArgument:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "余分な引数です: %1");
    case MessageId::CliUnknownOption:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "知らないオプションです: %1");
    // Ends with a line break of its own, while the argument errors around it do not. Code that
    // prints them has to add the break for those and not for this one.
    case MessageId::CliSeeHelp:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "詳しくは utahako-cli --help を見てください。\n");
    case MessageId::CliOutputFailed:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "出力に失敗しました: %1");
    case MessageId::CliCheckOneFile:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "check に渡せるファイルは 1 つです: %1");
    case MessageId::CliCheckNoStart:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "フレーズファイルに開始フレーズがありません。");
    case MessageId::CliBreadthOutOfRange:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "幅「%1」は %2 から %3 までの整数にしてください。");
    case MessageId::CliSeedInvalid:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "種「%1」は 0 以上の整数にしてください。");
    case MessageId::CliCountInvalid:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "回数「%1」は 1 以上の整数にしてください。");
    case MessageId::CliEncodingInvalid:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "文字コード「%1」は utf-8 か cp932 にしてください。");
    case MessageId::CliFormatInvalid:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "形式「%1」は text か html にしてください。");
    // The rejected value is %1, the list of named forms %2 and the largest count allowed per line
    // %3. The 5-7-5 is a fixed example of the syntax, not a value taken from the code.
    case MessageId::CliFormInvalid:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "形「%1」は %2 か、5-7-5 のように 1 行の音の数 (1 から %3 "
                                      "まで) を - でつないだものにしてください。");
    case MessageId::CliStartEmpty:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "--start には最初の行を始める言葉を指定してください。");
    case MessageId::CliFormWithRows:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "--form と --rows は一緒に使えません。行数は --form の数の個数です。");
    case MessageId::CliFormNeedsMecab:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "この utahako-cli は MeCab なしで作られたため、--form "
                                      "は使えません。音の数は MeCab の読みで数えます。");
    case MessageId::CliBuildNoText:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "テキストファイルを一つ以上指定してください。");
    case MessageId::CliBuildEmptyOutput:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "書き込むファイルの名前が空です。");
    case MessageId::CliBuildWrote:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "書き込み先: %1 (%2)");
    case MessageId::CliUsingOwnPhraseFile:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "今のフォルダーに phrase_m がないため、自分のフレーズフォルダーの「%1」を使います。");
    case MessageId::CliUsingBundledPhraseFile:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message", "今のフォルダーに phrase_m "
                                "がないため、インストールされたフレーズファイル「%1」を使います。");
    case MessageId::CliMecabAdvicePosix:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "build を使うには、libmecab-dev と mecab-ipadic-utf8 "
                                      "を入れてから scripts/run で作り直してください。");
    case MessageId::CliMecabAdviceWindows:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message", "build を使うには、ソースの隣の ../shared/mecab-windows に Windows "
                                "用の MeCab を置いてから Windows 版を作り直してください。");
    // This and the next three are noun phrases without 。, so they can be listed as reasons after
    // CliBuildLeftOut, which ends in a colon.
    case MessageId::CliBuildLeftOutMarkup:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "マークアップや変数、プログラム");
    case MessageId::CliBuildLeftOutAddresses:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "URL やパス");
    case MessageId::CliBuildLeftOutOptions:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "コマンドのオプション");
    case MessageId::CliBuildLeftOutLatin:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "ほとんどラテン文字か記号");
    case MessageId::CliBuildLeftOut:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "文章でない %1 文を外しました:");
    // Six values in fixed order: sentences read, sentences used, phrases, distinct phrases, lines,
    // dropped characters. No template here goes higher than %6, which leaves room below the limit
    // of nine that fillTemplate can address.
    case MessageId::CliBuildSummary:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "文 %1 を読み、%2 文からフレーズ %3（%4 種類）、行 %5、落とした文字 %6");
    case MessageId::CliBuildLongSentences:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "長い文 (%1 バイトを超える) %2 文は、区切って読みました。");
    case MessageId::CliBuildMarksRemoved:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "注の印や顔文字を %1 文から除きました。");
    case MessageId::CliBuildDroppedPhrases:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message", "行数の上限 %1 行に収まらない %2 種類のフレーズを外しました。");
    case MessageId::CliBuildDroppedUnreadable:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "読めなかった文字 %1 個を落としました:");
    case MessageId::CliBuildDroppedNotCp932:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "コードページ 932 にない文字 %1 個を落としました:");
    case MessageId::CliBuildEndsAdded:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "どの幅でも行が終わるよう、%1 行に EOS を加えました。");
    // The last % is a real percent sign. With argument 42, %1 becomes 42 and the final % has no
    // digit after it, so fillTemplate copies it and the text ends in 42%.
    case MessageId::CliBuildProgress:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "解析中… %1%");
    case MessageId::QuotedPhrase: // English puts its space before, for a list without commas
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "「%1」");
    case MessageId::CliCheckLineList:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "%1 行目");
    // The leading space is part of the text, as it is in CliCheckMorePhrases, because it is
    // attached to a list that has already been written. Trimming it would run the two together.
    case MessageId::CliCheckMoreLines:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", " ほか %1 行");
    case MessageId::CliCheckRange:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "%1〜%2");
    case MessageId::CliCheckFile:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "ファイル: %1");
    case MessageId::CliCheckEncoding:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "文字コード: %1");
    case MessageId::CliCheckLineCount:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "行数: %1");
    case MessageId::CliCheckKeyCount:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "キー数: %1");
    case MessageId::CliCheckStartLine:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "開始行: %1 行目");
    case MessageId::CliCheckNoStartLine:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "開始行: キーが EOS の行がないため、1 行目を開始行にします");
    case MessageId::CliCheckNoStartPhrases:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "開始フレーズ: なし");
    case MessageId::CliCheckMorePhrases:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", " ほか %1 個");
    case MessageId::CliCheckStartPhrases:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "開始フレーズ: %1 個 %2");
    case MessageId::CliCheckNoRepeatedKeys:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "重複したキー: なし");
    case MessageId::CliCheckRepeatedKeys:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "重複したキー: %1 個 (後の行は使われません)");
    // The values are the key, the line that is used, and the lines that are ignored. The earlier
    // line wins, as the heading above says, so the third value lists later lines.
    case MessageId::CliCheckRepeatedKey:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "  %1 %2 行目を使い、使われない行は %3");
    case MessageId::CliCheckNoMissingLines:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "自分の行がないフレーズ: なし");
    case MessageId::CliCheckMissingLines:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message", "自分の行がないフレーズ: %1 個 (続きは 1 行目から選ばれます)");
    case MessageId::CliCheckMissingLine:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "  %1 %2 行目など");
    case MessageId::CliCheckNoTrailingSpace:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "行末が空白の行: なし");
    case MessageId::CliCheckTrailingSpace:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "行末が空白の行 (最後が空のフレーズになります): %1");
    case MessageId::CliCheckEmptyPhrases:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "空のフレーズがある行 (行頭の空白か、続いた空白): %1");
    // Kept apart from CliCheckBareLineFeeds: with LF as the only line ending the whole file counts
    // as one line, and a list of affected lines would tell the user nothing. The other id is for a
    // file where some LF lacks its CR, and there the list helps.
    case MessageId::CliCheckOneLine:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "改行: LF だけの改行です。ファイル全体が 1 "
                                      "行として読まれます (改行は CR+LF か CR にしてください)");
    case MessageId::CliCheckBareLineFeeds:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "CR のない LF を含む行 (LF は行の一部になります): %1");
    case MessageId::CliCheckLineEndsFine:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "改行: 問題なし");
    case MessageId::CliCheckTabText:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "「<TAB>」と書かれた行 (タブのつもりなら、本物のタブ文字にしてください): %1");
    case MessageId::CliCheckUndecodable:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "読めないバイト (� として読みます): %1 個、%2");
    // The doubled backslash prints \x00 as visible characters. A single one would put a real NUL
    // into the literal, and since the template is returned as const char*, the text would stop
    // there. The same doubling in the next text keeps a raw escape character off the terminal.
    case MessageId::CliCheckNul:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "NUL バイト (\\x00 と書きます): %1 個、%2");
    case MessageId::CliCheckControl:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "制御文字を含む行 (\\x1b のように書きます): %1");
    case MessageId::CliCheckNoEndless:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "終わらない行: なし");
    // The arguments are the breadth at which the loop appears and the number of phrases after
    // which a line is cut off.
    case MessageId::CliCheckEndless:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message", "終わらない行: 幅 %1 では、EOS "
                                "に届かないまま巡り続ける行ができます (%2 フレーズで打ち切ります)");
    case MessageId::CliCheckExample:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "  例: %1");
    case MessageId::CliCheckUsable:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", "判定: 使えます");
    case MessageId::CliCheckSuspicious:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "判定: 使えますが、書いた人の思ったとおりには読まれていないようです");
    case MessageId::CliCheckUnusable:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "判定: 使えません (開始フレーズがありません)");
    // The reasons from here to CliCheckWhyTrailingSpace are bullet lines to be shown under the
    // verdict. They repeat findings from the report as causes and effects, so a change in how a
    // finding is judged touches both texts.
    case MessageId::CliCheckWhyOneLine:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message", "  - 改行が LF だけなので、ファイル全体が 1 行として読まれます");
    case MessageId::CliCheckWhyBareLineFeed:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "  - CR のない LF が行の区切りにならず、フレーズの一部になっています");
    case MessageId::CliCheckWhyTabText:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message", "  - 「<TAB>」が文字のまま入っていて、フレーズを区切りません");
    case MessageId::CliCheckWhyUndecodable:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "  - %1 として読めないバイトがあり、� になっています "
                                      "(ファイルが壊れているか、別の文字コードです)");
    case MessageId::CliCheckWhyNul:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message",
            "  - NUL バイトがあり、詩にそのまま入ります (テキストのファイルではないようです)");
    case MessageId::CliCheckWhyControl:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message",
                                      "  - 制御文字があり、詩にそのまま入ります");
    case MessageId::CliCheckWhyTrailingSpace:
        return UTAHAKO_TRANSLATE_NOOP(
            "utahako::Message", "  - 行末の空白のために、行の最後が空のフレーズになっています");
    case MessageId::CliCheckArrow:
        return UTAHAKO_TRANSLATE_NOOP("utahako::Message", " → ");
    }
    // Reached only when the id holds a value outside the enumerators handled above. It shows the
    // first argument rather than nothing, and it keeps the function from running off its end
    // without a return value, which would be undefined behaviour.
    return "%1";
}

// Works in a single pass over the pattern and never looks again at what it has inserted, so a file
// name containing %2 comes out as written. Only one digit is read: %10 means argument 1 followed
// by a 0. There is no escape for a percent sign; one that is not followed by a digit from 1 to 9
// is simply copied. In UTF-8 text the byte-wise scan cannot hit the middle of a character, since
// all bytes of a multibyte character are above the ASCII range.
std::string fillTemplate(std::string_view pattern, const std::vector<std::string>& args)
{
    std::string text;
    // Only a starting size. The string still grows when the arguments are longer than the
    // placeholders they replace.
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // The length is tested before the next byte is read, so a pattern ending in % does not
        // read past the end of the view.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '9') {
            // Placeholders count from 1 and the vector from 0, so %1 gives 0 and %3 gives 2.
            const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
            // A number with no argument behind it stays visible. With two arguments, %3 gives n =
            // 2, which fails the test; the % is copied below and the 3 on the next round.
            if (n < args.size()) {
                text += args[n];
                // Steps over the digit here, while the loop's own increment steps over the %.
                // Without it the digit would be printed after the argument.
                ++i;
                continue;
            }
        }
        text += pattern[i];
    }
    return text;
}

// Calls itself for each part, so the depth of the calls follows the nesting of the message and
// ends at messages without parts. A null translator is allowed and gives the Japanese text at
// every level.
std::string messageText(const Message& message, const Translator* translator)
{
    // Copied because the message is const and the rendered parts are appended to the list.
    std::vector<std::string> args = message.args;
    // Parts are numbered after the arguments, in their own order: with two arguments the first
    // part is %3. Adding an argument to a message that has parts therefore shifts the number of
    // every part.
    for (const Message& part : message.parts) {
        args.push_back(messageText(part, translator));
    }
    const char* pattern = messageTemplate(message.id);
    // The verbatim text is nobody's to translate.
    if (translator && message.id != MessageId::Verbatim) {
        // The translation is looked up with the placeholders still in it and filled afterwards, so
        // it can put them in a different order, and values such as file names never become part of
        // the lookup.
        return fillTemplate(translator->translate(kMessageContext, pattern), args);
    }
    return fillTemplate(pattern, args);
}

} // namespace utahako
