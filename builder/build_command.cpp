/*
 * Runs the build command from its arguments to the written file. Arguments are parsed in one pass
 * into BuildOptions and an output path; then the output is checked against the inputs, the MeCab
 * segmenter is created, the phrase file is built in memory and finally written. The cheap checks
 * come first, so a wrong call fails before any text is read. Help goes to standard output, errors
 * and the closing summary to standard error. The exit status is 0 for success or help, 2 for wrong
 * usage or a program without MeCab, and 1 for other reported failures.
 */
#include "builder/build_command.h"

#include <iostream>
#include <string>
#include <string_view>

#include "builder/build.h"
#include "builder/chain_builder.h"
#include "builder/mecab_segmenter.h"
#include "builder/segmenter.h"
#include "text/file_read.h"
#include "text/file_write.h"

namespace utahako::builder {
namespace {

std::string usage()
{
    // The limits come from the constants the builder uses, so the help follows when they change.
    const std::string cap = std::to_string(ChainBuilder::kWeightCap);
    const std::string lines = std::to_string(PhraseTable::kSlotCount);
    const std::string shared = std::to_string(ChainBuilder::kSharedSuccessors);
    return "使い方: utahako-cli build TEXT... [-o FILE] [--utf8]\n"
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
           std::to_string(kMaxInputBytes / (1024 * 1024)) +
           " MB までで、テキストでないものと、書き込み先と同じファイルは断ります。\n";
}

constexpr int kUsageError = 2;

int usageError(std::string_view message)
{
    std::cerr << "utahako-cli build: " << message << "\n" << usage();
    return kUsageError;
}

} // namespace

int runBuildCommand(int argc, char** argv)
{
    BuildOptions options;
    std::filesystem::path output = defaultPhrasePath();
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // A lone "-" is taken as a file name, and after "--" so is everything, which lets a name
        // begin with a dash.
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            options.inputs.push_back(pathFromUtf8(argument));
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help") {
            std::cout << usage();
            // Help ends the parsing at once, so anything after it goes unchecked.
            return 0;
        } else if (argument == "--utf8") {
            options.utf8 = true;
        } else if (argument == "-o" || argument == "--output") {
            if (i + 1 >= argc) {
                return usageError(std::string(argument) + " には書き込むファイルが要ります。");
            }
            // Takes the next argument whatever it looks like: "-o --utf8" names a file --utf8.
            // When the option is repeated, the last one wins.
            output = pathFromUtf8(argv[++i]);
        } else if (argument.starts_with("--output=")) {
            output = pathFromUtf8(argument.substr(std::string_view("--output=").size()));
        } else {
            return usageError("知らないオプション " + std::string(argument));
        }
    }
    if (options.inputs.empty()) {
        return usageError("テキストファイルを一つ以上指定してください。");
    }
    // Reached by "--output=" with nothing after it, or by an empty argument after -o.
    if (output.empty()) {
        return usageError("書き込むファイルの名前が空です。");
    }

    try {
        refuseOutputAmongInputs(options, output);
    } catch (const BuildError& error) {
        std::cerr << "utahako-cli build: " << error.what() << "\n";
        return 1;
    }

    std::unique_ptr<Segmenter> segmenter;
    try {
        segmenter = createMecabSegmenter();
    } catch (const SegmenterUnavailable& error) {
        std::cerr << "utahako-cli build: " << error.what() << "\n";
        // With MeCab built in, a failure to set it up is a run-time failure (1); without it, the
        // command cannot work in this program at all (2).
        return mecabBuiltIn() ? 1 : kUsageError;
    }

    try {
        const BuildResult result = buildPhraseFile(options, *segmenter, std::cerr);
        // Comes only after the whole build has succeeded, so a BuildError leaves an existing
        // output file as it was.
        writeFileReplacing(output, result.bytes);
        std::cerr << formatSummary(result.summary, options) << "書き込み先: " << utf8Path(output)
                  << (options.utf8 ? " (UTF-8)" : " (CP932)") << "\n";
    } catch (const BuildError& error) {
        std::cerr << "utahako-cli build: " << error.what() << "\n";
        return 1;
    } catch (const WriteError& error) {
        std::cerr << "utahako-cli build: " << error.what() << "\n";
        return 1;
    }
    return 0;
}

} // namespace utahako::builder
