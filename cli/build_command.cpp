/*
 * Runs the command that builds a phrase file from texts. readRequest turns the arguments into a
 * BuildRequest, and build checks the output path, gets a segmenter, does the work and writes the
 * result. Progress and summary go to standard error; only the help goes to standard output. Bad
 * arguments and a missing MeCab leave as exceptions for the caller to report.
 */
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "builder/build.h"
#include "builder/mecab_segmenter.h"
#include "builder/segmenter.h"
#include "cli/build_availability.h"
#include "cli/build_report.h"
#include "cli/commands.h"
#include "cli/help.h"
#include "cli/language.h"
#include "cli/output.h"
#include "cli/usage_error.h"
#include "generator/phrase_table.h"
#include "text/file_read.h"
#include "text/file_write.h"

namespace utahako::cli {
namespace {

// The ids that kOptions carries and the switch in readRequest tells apart.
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

// attachedShort stays false: --output=FILE is accepted, -oFILE is not.
constexpr ArgumentSyntax kSyntax = {.attachedLong = true, .endOfOptions = true};

struct BuildRequest
{
    builder::BuildOptions options;
    // Stands unless -o or --output replaces it; of several, the last one counts.
    std::filesystem::path output = defaultPhrasePath();
    bool help = false;
};

BuildRequest readRequest(Arguments arguments)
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
                // Returns before the checks below, so help needs no input file, and arguments
                // after it are not read.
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
        case Argument::Kind::Unknown:
        case Argument::Kind::ValueNotTaken:
            refuseArgument(*argument);
        }
    }
    if (request.options.inputs.empty()) {
        throw UsageError{say(MessageId::CliBuildNoText)};
    }
    // An output given as an empty value is refused here, since the default path has already been
    // replaced by it.
    if (request.output.empty()) {
        throw UsageError{say(MessageId::CliBuildEmptyOutput)};
    }
    return request;
}

std::unique_ptr<builder::Segmenter> segmenter()
{
    try {
        return builder::createMecabSegmenter();
    } catch (const builder::SegmenterUnavailable& error) {
        if (builder::mecabBuiltIn()) {
            // With MeCab built in, another build would not help, so the error passes on unchanged.
            // Otherwise the advice for this system is added to its message.
            throw;
        }
        throw CommandFailure{say(error.message()) + say(mecabBuildAdvice())};
    }
}

int build(const BuildRequest& request)
{
    const builder::BuildOptions& options = request.options;
    // Comes before anything is written, as the build still has to read the inputs.
    builder::refuseOutputAmongInputs(options, request.output);
    // An output that cannot be written is refused before the work, not after it.
    refuseUnreplaceable(request.output);
    const std::unique_ptr<builder::Segmenter> mecab = segmenter();
    const builder::BuildResult result = builder::buildPhraseFile(
        options, *mecab, [](int percent) { write(stderr, formatBuildProgress(percent)); });
    // The result is complete in memory by now, so a build that throws leaves the old file as it
    // was.
    writeFileReplacing(request.output, result.bytes);
    write(stderr, formatBuildSummary(result.summary, options) +
                      say(MessageId::CliBuildWrote,
                          {utf8Path(request.output), options.utf8 ? "UTF-8" : "CP932"}) +
                      "\n");
    return kExitOk;
}

} // namespace

int runBuildCommand(Arguments arguments)
{
    const BuildRequest request = readRequest(arguments);
    if (request.help) {
        write(stdout, buildHelp());
        return finishOutput();
    }
    return build(request);
}

} // namespace utahako::cli
