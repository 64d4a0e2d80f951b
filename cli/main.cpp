#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "builder/build_command.h"
#include "cli/console.h"
#include "generator/check.h"
#include "generator/errors.h"
#include "generator/phrase_table.h"
#include "generator/poem.h"
#include "generator/random_source.h"
#include "text/file_read.h"
#include "utahako/version.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitUnusable = 1;
constexpr int kExitUsage = 2;
constexpr int kExitSuspicious = 3; // check: usable, but almost certainly not read as meant

constexpr std::string_view kProgram = "utahako-cli";

constexpr std::string_view kHelp =
    R"(使い方:
  utahako-cli [オプション]     フレーズファイルから詩を作ります
  utahako-cli check [FILE]     フレーズファイルを調べます (既定: 今のフォルダーの phrase_m)
  utahako-cli build ...        文章からフレーズファイルを作ります

オプション:
  -f, --phrases FILE   フレーズファイル (既定: 今のフォルダーの phrase_m)
  -b, --breadth N      選ぶ幅、0 から 10 まで (既定: 2)
  -r, --rows TEXT      行数 (既定: 9)
      --min TEXT       1 行のフレーズ数の最小 (既定: 1)
      --max TEXT       1 行のフレーズ数の最大 (既定: 6)
  -s, --seed N         乱数の種。同じ種なら毎回同じ詩になります
  -n, --count K        K 編続けて作ります。2 行以上の詩は空行で区切ります (既定: 1)
      --crlf           行末を CR+LF のまま出力します (既定: LF)
  -h, --help           この説明を表示します
  -V, --version        バージョンを表示します

行数、最小、最大は、ウィンドウの入力欄と同じように数として読みます (全角数字も使えます)。
最小か最大が数でないときは、ウィンドウと同じく各行の上限が 0 になります。
check の行番号は 1 から数えます。最後の「判定」は次の 3 つのどれかです:
  使えます        問題は見つかりません (終了コード 0)
  使えますが、書いた人の思ったとおりには読まれていないようです
                  詩は作れますが、LF だけの改行、文字のままの <TAB>、行末の空白、
                  読めないバイトのどれかがあります。理由は判定の下に並びます (終了コード 3)
  使えません      開始フレーズがなく、詩を作れません (終了コード 1)

終了コード: 0 成功、1 フレーズファイルか値が使えない、2 使い方の誤り、
  3 check でフレーズファイルは使えるが、思ったとおりには読まれていないようす
)";

struct UsageError
{
    std::string message;
};

struct Options
{
    std::filesystem::path phraseFile;
    utahako::PoemParameters parameters;
    std::optional<std::uint64_t> seed;
    std::uint64_t count = 1;
    bool crlf = false;
    bool help = false;
    bool version = false;
};

using Arguments = std::span<const std::string>;

bool g_writeFailed = false;
int g_writeError = 0;

void write(std::FILE* stream, std::string_view text)
{
    errno = 0;
    if (!utahako::cli::writeText(stream, text)) {
        if (!g_writeFailed) {
            g_writeError = errno;
        }
        g_writeFailed = true;
    }
}

void printError(std::string_view message)
{
    std::string line(kProgram);
    line += ": ";
    line += message;
    line += '\n';
    write(stderr, line);
}

int usageError(std::string_view message)
{
    printError(message);
    write(stderr, "詳しくは utahako-cli --help を見てください。\n");
    return kExitUsage;
}

// stdout is a pipe to scripts and to the tests; a failed write must not pass for success.
int finishOutput()
{
    errno = 0;
    const bool flushFailed = std::fflush(stdout) != 0;
    const int flushError = errno;
    if (flushFailed || std::ferror(stdout) || g_writeFailed) {
        const int error = g_writeFailed && g_writeError != 0 ? g_writeError
                          : flushError != 0                  ? flushError
                                                             : EIO;
        printError(std::string("出力に失敗しました: ") + std::strerror(error));
        return kExitUnusable;
    }
    return kExitOk;
}

template <typename Int> std::optional<Int> parseWhole(std::string_view text)
{
    Int value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

class ArgumentReader
{
public:
    explicit ArgumentReader(Arguments args)
        : m_args(args)
    {
    }

    bool atEnd() const { return m_next >= m_args.size(); }
    std::string_view take() { return m_args[m_next++]; }

    // The value of an option: "--name=VALUE", "-xVALUE" or the next argument, which may start
    // with a minus sign ("--min -3").
    std::string_view value(std::string_view option, std::optional<std::string_view> attached)
    {
        if (attached) {
            return *attached;
        }
        if (atEnd()) {
            throw UsageError{std::string(option) + " には値が要ります。"};
        }
        return take();
    }

private:
    Arguments m_args;
    std::size_t m_next = 1;
};

Options parseOptions(Arguments arguments)
{
    Options options;
    ArgumentReader args(arguments);
    while (!args.atEnd()) {
        const std::string_view arg = args.take();
        std::string_view name = arg;
        std::optional<std::string_view> attached;
        if (arg.starts_with("--")) {
            if (const auto equals = arg.find('='); equals != std::string_view::npos) {
                name = arg.substr(0, equals);
                attached = arg.substr(equals + 1);
            }
        } else if (arg.size() > 2 && arg[0] == '-') {
            name = arg.substr(0, 2);
            attached = arg.substr(2);
        }
        auto is = [name](std::string_view shortName, std::string_view longName) {
            return (!shortName.empty() && name == shortName) || name == longName;
        };
        auto flag = [&](std::string_view shortName, std::string_view longName) {
            if (!is(shortName, longName)) {
                return false;
            }
            if (attached) {
                throw UsageError{std::string(name) + " は値を取りません。"};
            }
            return true;
        };

        if (flag("-h", "--help")) {
            options.help = true;
        } else if (flag("-V", "--version")) {
            options.version = true;
        } else if (flag("", "--crlf")) {
            options.crlf = true;
        } else if (is("-f", "--phrases")) {
            options.phraseFile = utahako::pathFromUtf8(args.value(name, attached));
        } else if (is("-b", "--breadth")) {
            const std::string_view text = args.value(name, attached);
            const auto breadth = parseWhole<int>(text);
            if (!breadth || *breadth < 0 || *breadth > 10) {
                throw UsageError{"幅「" + std::string(text) +
                                 "」は 0 から 10 までの整数にしてください。"};
            }
            options.parameters.breadth = *breadth;
        } else if (is("-r", "--rows")) {
            options.parameters.rows = args.value(name, attached);
        } else if (is("", "--min")) {
            options.parameters.minWords = args.value(name, attached);
        } else if (is("", "--max")) {
            options.parameters.maxWords = args.value(name, attached);
        } else if (is("-s", "--seed")) {
            const std::string_view text = args.value(name, attached);
            options.seed = parseWhole<std::uint64_t>(text);
            if (!options.seed) {
                throw UsageError{"種「" + std::string(text) + "」は 0 以上の整数にしてください。"};
            }
        } else if (is("-n", "--count")) {
            const std::string_view text = args.value(name, attached);
            const auto count = parseWhole<std::uint64_t>(text);
            if (!count || *count == 0) {
                throw UsageError{"回数「" + std::string(text) +
                                 "」は 1 以上の整数にしてください。"};
            }
            options.count = *count;
        } else if (arg.starts_with('-') && arg.size() > 1) {
            throw UsageError{"知らないオプションです: " + std::string(arg)};
        } else {
            throw UsageError{"余分な引数です: " + std::string(arg)};
        }
    }
    return options;
}

// The poem's line ends are the only CRs in it: a phrase never holds one.
void toLineFeeds(std::string& text)
{
    std::size_t out = 0;
    for (std::size_t in = 0; in < text.size(); ++in) {
        if (text[in] == '\r' && in + 1 < text.size() && text[in + 1] == '\n') {
            continue;
        }
        text[out++] = text[in];
    }
    text.resize(out);
}

int generate(const Options& options)
{
    const std::filesystem::path path =
        options.phraseFile.empty() ? utahako::defaultPhrasePath() : options.phraseFile;
    std::unique_ptr<utahako::RandomSource> random;
    if (options.seed) {
        random = std::make_unique<utahako::SeededRandomSource>(*options.seed);
    } else {
        random = std::make_unique<utahako::ClockRandomSource>();
    }
    // Each generation reads the file afresh, as each press of the window's button does.
    for (std::uint64_t i = 0; i < options.count; ++i) {
        std::string poem = utahako::GeneratePoem(path, options.parameters, *random);
        if (!options.crlf) {
            toLineFeeds(poem);
        }
        // An empty line tells poems of several lines apart; one-line poems stay one a line.
        if (i > 0 && std::count(poem.begin(), poem.end(), '\n') > 1) {
            write(stdout, options.crlf ? "\r\n" : "\n");
        }
        write(stdout, poem);
        // A full disk or a closed pipe: the poems still to come would only be thrown away.
        if (g_writeFailed) {
            break;
        }
    }
    return finishOutput();
}

int check(Arguments args)
{
    std::optional<std::filesystem::path> file;
    bool endOfOptions = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!endOfOptions && arg == "--") {
            endOfOptions = true;
        } else if (!endOfOptions && (arg == "-h" || arg == "--help")) {
            write(stdout, kHelp);
            return finishOutput();
        } else if (!endOfOptions && arg.size() > 1 && arg.starts_with('-')) {
            return usageError("知らないオプションです: " + std::string(arg));
        } else if (file) {
            return usageError("check に渡せるファイルは 1 つです: " + std::string(arg));
        } else {
            file = utahako::pathFromUtf8(arg);
        }
    }
    const std::filesystem::path path = file ? *file : utahako::defaultPhrasePath();
    const utahako::PhraseTable table = utahako::PhraseTable::load(path);
    const utahako::CheckReport report = utahako::checkPhraseTable(table);
    write(stdout, utahako::formatCheckReport(report, utahako::shownPath(path)));
    const int status = finishOutput();
    switch (report.verdict()) {
    case utahako::CheckVerdict::Unusable:
        printError("フレーズファイルに開始フレーズがありません。");
        return kExitUnusable;
    case utahako::CheckVerdict::Suspicious:
        return status == kExitOk ? kExitSuspicious : status;
    case utahako::CheckVerdict::Usable:
        break;
    }
    return status;
}

// The build command keeps the C form of the arguments, in UTF-8 like the rest.
int build(Arguments args)
{
    std::vector<char*> argv;
    std::vector<std::string> copies(args.begin(), args.end());
    for (std::string& arg : copies) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    return utahako::builder::runBuildCommand(static_cast<int>(copies.size()), argv.data());
}

int run(Arguments args)
{
    try {
        if (args.size() > 1 && args[1] == "build") {
            return build(args.subspan(1));
        }
        if (args.size() > 1 && args[1] == "check") {
            return check(args.subspan(1));
        }
        const Options options = parseOptions(args);
        if (options.help) {
            write(stdout, kHelp);
            return finishOutput();
        }
        if (options.version) {
            write(stdout, std::string(kProgram) + " " + utahako::version::kText + "\n");
            return finishOutput();
        }
        return generate(options);
    } catch (const UsageError& error) {
        return usageError(error.message);
    } catch (const utahako::GenerationError& error) {
        printError(error.what());
        return kExitUnusable;
    } catch (const std::bad_alloc&) {
        printError("メモリーが足りません。");
        return kExitUnusable;
    }
}

} // namespace

int main(int argc, char** argv)
{
    utahako::cli::prepareStandardStreams();
    std::vector<std::string> args;
    try {
        args = utahako::cli::commandLineArguments(argc, argv);
    } catch (const std::bad_alloc&) {
        printError("メモリーが足りません。");
        return kExitUnusable;
    }
    return run(args);
}
