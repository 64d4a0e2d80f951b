#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "builder/build.h"
#include "builder/mecab_segmenter.h"
#include "builder/segmenter.h"
#include "cli/build_availability.h"
#include "cli/build_report.h"
#include "cli/commands.h"
#include "cli/help.h"
#include "cli/output.h"
#include "generator/phrase_table.h"
#include "text/file_read.h"
#include "text/file_write.h"

namespace utahako::cli {
namespace {

enum BuildOption
{
    Help,
    Utf8,
    Output,
};

constexpr OptionSpec kOptions[] = {
    {Help, "-h", "--help", false},
    {Utf8, "", "--utf8", false},
    {Output, "-o", "--output", true},
};

constexpr ArgumentSyntax kSyntax = {.attachedLong = true, .endOfOptions = true};

// build names itself in its messages, and a usage error brings its whole usage.
void printBuildError(std::string_view message)
{
    write(stderr, "utahako-cli build: " + std::string(message) + "\n");
}

int buildUsageError(std::string_view message)
{
    printBuildError(message);
    write(stderr, buildHelp());
    return kExitUsage;
}

struct BuildRequest
{
    builder::BuildOptions options;
    std::filesystem::path output = defaultPhrasePath();
    bool help = false;
};

// The request, or the status of a usage error already reported.
std::optional<BuildRequest> readRequest(Arguments arguments, int& status)
{
    BuildRequest request;
    ArgumentReader reader(arguments, kOptions, kSyntax);
    while (const std::optional<Argument> argument = reader.next()) {
        switch (argument->kind) {
        case Argument::Kind::Operand:
            request.options.inputs.push_back(pathFromUtf8(argument->text));
            break;
        case Argument::Kind::Option:
            switch (argument->option->id) {
            case Help:
                request.help = true;
                return request;
            case Utf8:
                request.options.utf8 = true;
                break;
            case Output:
                request.output = pathFromUtf8(argument->value);
                break;
            }
            break;
        case Argument::Kind::MissingValue:
            status =
                buildUsageError(std::string(argument->name) + " には書き込むファイルが要ります。");
            return std::nullopt;
        case Argument::Kind::Unknown:
        case Argument::Kind::ValueNotTaken:
            status = buildUsageError("知らないオプション " + std::string(argument->text));
            return std::nullopt;
        }
    }
    if (request.options.inputs.empty()) {
        status = buildUsageError("テキストファイルを一つ以上指定してください。");
        return std::nullopt;
    }
    if (request.output.empty()) {
        status = buildUsageError("書き込むファイルの名前が空です。");
        return std::nullopt;
    }
    return request;
}

int build(const BuildRequest& request)
{
    const builder::BuildOptions& options = request.options;
    try {
        builder::refuseOutputAmongInputs(options, request.output);
        // An output that cannot be written is refused before the work, not after it.
        refuseUnreplaceable(request.output);
    } catch (const MessageError& error) {
        printBuildError(error.what());
        return kExitUnusable;
    }

    std::unique_ptr<builder::Segmenter> segmenter;
    try {
        segmenter = builder::createMecabSegmenter();
    } catch (const builder::SegmenterUnavailable& error) {
        // Not a usage error: the command line is right, this program cannot do it.
        printBuildError(builder::mecabBuiltIn()
                            ? std::string(error.what())
                            : std::string(error.what()) + std::string(mecabBuildAdvice()));
        return kExitUnusable;
    }

    try {
        const builder::BuildResult result = builder::buildPhraseFile(
            options, *segmenter, [](int percent) { write(stderr, formatBuildProgress(percent)); });
        writeFileReplacing(request.output, result.bytes);
        write(stderr, formatBuildSummary(result.summary, options) +
                          "書き込み先: " + utf8Path(request.output) +
                          (options.utf8 ? " (UTF-8)" : " (CP932)") + "\n");
    } catch (const builder::BuildError& error) {
        printBuildError(error.what());
        return kExitUnusable;
    } catch (const WriteError& error) {
        printBuildError(error.what());
        return kExitUnusable;
    }
    return kExitOk;
}

} // namespace

int runBuildCommand(Arguments arguments)
{
    int status = kExitOk;
    const std::optional<BuildRequest> request = readRequest(arguments, status);
    if (!request) {
        return status;
    }
    if (request->help) {
        write(stdout, buildHelp());
        return finishOutput();
    }
    return build(*request);
}

} // namespace utahako::cli
