#include "cli/help.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>

#include "builder/build.h"
#include "builder/chain_builder.h"
#include "builder/mecab_segmenter.h"
#include "builder/verse_form.h"
#include "cli/build_availability.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "generator/phrase_table.h"
#include "generator/poem.h"
#include "platform/installed_files.h"
#include "platform/phrase_folder.h"
#include "text/file_read.h"

namespace utahako::cli {
namespace {

constexpr std::string_view kPoemOptionsBeforeBreadth = R"(
オプション:
  -f, --phrases FILE   フレーズファイル (既定: 下の三つのうち最初にあるもの)
)";

constexpr std::string_view kPoemOptionsAfterMax =
    R"(  -s, --seed N         乱数の種。同じ種なら毎回同じ詩になります
  -n, --count K        K 編続けて作ります。2 行以上の詩は空行で区切ります (既定: 1)
      --crlf           行末を CR+LF のまま出力します (既定: Linux では LF。Windows の
                       ファイルやパイプへはいつも CR+LF)
      --encoding CODE  ファイルやパイプに書く文字コード、utf-8 か cp932 (既定: Linux では
                       utf-8。Windows では起動したコンソールのコードページが 932 なら
                       cp932、65001 のときとコンソールがないときは utf-8)
      --format FORMAT  出力の形式、text か html (既定: text)。html は詩を縦書きにした
                       1 枚のページです。-n の詩も同じページに並べ、下に値と種を記します
  -h, --help           この説明を表示します
  -V, --version        バージョンを表示します

-f がないときのフレーズファイルは、次の順に探して最初にあるものです。二つ目か三つ目を
使うときは、どれを使うかを標準エラー出力に書きます。
  1. 今のフォルダーの phrase_m
  2. 自分のフレーズフォルダーの phrase_m: @USER@
  3. インストールされた phrase_m: @BUNDLED@

行数、最小、最大は、ウィンドウの入力欄と同じように数として読みます (全角数字も使えます)。
最小か最大が数でないときは、ウィンドウと同じく各行の上限が 0 になります。
幅、種、回数も全角数字で書けます。
Linux では、--crlf がなければ行末は LF で、--encoding は端末への出力にも効きます。
Windows では、ファイルやパイプへの行末はいつも CR+LF で、文字コードは type や more で
読めるように、起動したコンソールに合わせます。コンソールには --encoding にかかわらず、
文字をそのまま表示します。
check の行番号は 1 から数えます。最後の「判定」は次の 3 つのどれかです:
  使えます        問題は見つかりません (終了コード 0)
  使えますが、書いた人の思ったとおりには読まれていないようです
                  詩は作れますが、LF だけの改行、文字のままの <TAB>、行末の空白、
                  読めないバイトのどれかがあります。理由は判定の下に並びます (終了コード 3)
  使えません      開始フレーズがなく、詩を作れません (終了コード 1)

終了コード: 0 成功、1 フレーズファイルか値が使えない、2 使い方の誤り、
  3 check でフレーズファイルは使えるが、思ったとおりには読まれていないようす
)";

// The columns a text takes on a terminal: a Japanese character takes two.
std::size_t columns(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            ++count;
        } else if (byte >= 0xC0) {
            count += 2;
        }
    }
    return count;
}

// One line a command, its summary in a column of its own.
std::string commandList()
{
    constexpr std::size_t kGap = 5;
    std::size_t width = 0;
    for (const Command& command : commands()) {
        width = std::max(width, columns(command.synopsis));
    }
    std::string text = "使い方:\n";
    for (const Command& command : commands()) {
        text += "  " + std::string(kProgram) + " " + std::string(command.synopsis);
        text += std::string(width + kGap - columns(command.synopsis), ' ');
        text += std::string(command.summary) + "\n";
        if (command.needsMecab && !builder::mecabBuiltIn()) {
            text += "  (この utahako-cli は MeCab なしで作られたため、" +
                    std::string(command.name) + " は使えません)\n";
        }
    }
    return text;
}

std::string value(std::string_view text)
{
    return std::string(text);
}

void replaceFirst(std::string& text, std::string_view mark, const std::string& with)
{
    text.replace(text.find(mark), mark.size(), with);
}

std::string formNotes()
{
    return "--form の音は MeCab の読みで数えます。かな 1 字が 1 音、小さい ゃゅょぁぃぅぇぉゎ は\n"
           "前のかなと合わせて 1 音、っ ん ー も 1 音で、句読点や記号は数えません。MeCab が\n"
           "読めない語を含む行は使いません。行は合うまで引き直し、" +
           std::to_string(kMaxVerseDraws) +
           " 回引いても合わなければ\n"
           "終了コード 1 で終わります。行数は --form の数の個数なので、--rows "
           "とは一緒に使えません。\n"
           "--start は、TEXT そのものの開始フレーズがなければ TEXT を含むものから等しく選びます。\n"
           "どれもないときは、近いものを示して終了コード 1 で終わります。\n";
}

} // namespace

std::string poemHelp()
{
    // The bounds and defaults are the generator's, so that the text cannot drift from them.
    const std::string breadthMin = std::to_string(kMinBreadth);
    const std::string breadthMax = std::to_string(kMaxBreadth);
    std::string text = commandList();
    text += kPoemOptionsBeforeBreadth;
    text += "  -b, --breadth N      選ぶ幅、" + breadthMin + " から " + breadthMax +
            " まで (既定: " + std::to_string(kDefaultBreadth) + ")\n";
    text += "  -r, --rows TEXT      行数 (既定: " + value(kDefaultRows) + ")\n";
    text +=
        "      --min TEXT       1 行のフレーズ数の最小 (既定: " + value(kDefaultMinWords) + ")\n";
    text +=
        "      --max TEXT       1 行のフレーズ数の最大 (既定: " + value(kDefaultMaxWords) + ")\n";
    std::string named;
    for (const builder::NamedForm& form : builder::kNamedForms) {
        named += named.empty() ? "" : "、";
        named += std::string(form.name) + " (" + builder::formText(form.mora) + ")";
    }
    text += "      --form FORM      各行の音の数をそろえます: " + named +
            "\n                       か、7-7 のように - でつないだ数\n";
    if (!builder::mecabBuiltIn()) {
        text +=
            "                       (この utahako-cli は MeCab なしで作られたため、使えません)\n";
    }
    text += "      --start TEXT     最初の行を TEXT で始めます\n";
    text += kPoemOptionsAfterMax;
    // Where the notes on the options end and those on check begin.
    text.insert(text.find("check の行番号"), formNotes());
    // The places as this system names them, for this user.
    const std::filesystem::path folder = userPhraseFolder();
    const std::optional<std::filesystem::path> bundled = bundledPhraseFile();
    replaceFirst(text, "@USER@",
                 folder.empty() ? std::string("(ホームフォルダーがわからないため、ありません)")
                                : utf8Path(folder / "phrase_m"));
    replaceFirst(
        text, "@BUNDLED@",
        bundled ? utf8Path(*bundled)
                : std::string("(この utahako-cli はインストールされていないため、ありません)"));
    return text;
}

std::string buildHelp()
{
    const std::string cap = std::to_string(builder::ChainBuilder::kWeightCap);
    const std::string lines = std::to_string(PhraseTable::kSlotCount);
    const std::string shared = std::to_string(builder::ChainBuilder::kSharedSuccessors);
    const std::string missing = builder::mecabBuiltIn()
                                    ? std::string()
                                    : "この utahako-cli は MeCab なしで作られたため、build "
                                      "は使えません。" +
                                          std::string(mecabBuildAdvice()) + "\n";
    return "使い方: utahako-cli build TEXT... [-o FILE] [--utf8]\n" + missing +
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
           "そのフレーズのあとに続いたものを多いものから (続いた回数だけ、" +
           cap +
           " 回まで) 並べ、\n"
           "そのあとに、同じ助詞や助動詞で終わるフレーズに続いたものを " +
           shared +
           " 個まで並べます。\n"
           "EOS はそのあとで文が終わったフレーズにだけ入れます。行数は " +
           lines +
           " 行までで、\n"
           "収まらないときはまれなフレーズから外します。フレーズの中の空白、タブ、全角空白、\n"
           "かっこは取り除き、コードページ 932 にない文字は落として数を知らせます。\n"
           "読む文章は合わせて " +
           std::to_string(builder::kMaxInputBytes / (1024 * 1024)) +
           " MB までで、テキストでないものと、書き込み先と同じファイルは断ります。\n";
}

} // namespace utahako::cli
