/*
 * Checks one phrase file and prints a report on standard output. The arguments give at most one
 * file, the table is loaded and checked, and the verdict then decides how the command ends:
 * normally, with a status of its own for a suspicious file, or with a CommandFailure for an
 * unusable one.
 */
#include <filesystem>
#include <optional>
#include <string>

#include "cli/check_report.h"
#include "cli/commands.h"
#include "cli/help.h"
#include "cli/language.h"
#include "cli/output.h"
#include "cli/usage_error.h"
#include "generator/check.h"
#include "generator/phrase_table.h"
#include "text/file_read.h"

namespace utahako::cli {
namespace {

enum CheckOption
{
    Help,
};

constexpr OptionSpec kOptions[] = {
    {Help, "-h", "--help", false},
};

// No option here takes a value, so the attached forms stay off.
constexpr ArgumentSyntax kSyntax = {.endOfOptions = true};

} // namespace

int runCheckCommand(Arguments arguments)
{
    std::optional<std::filesystem::path> file;
    ArgumentReader reader(arguments, kOptions, kSyntax);
    while (const std::optional<Argument> argument = reader.next()) {
        switch (argument->kind) {
        case Argument::Kind::Option:
            // Help is the only option, so its id need not be looked at. A wrong argument before it
            // has already been refused.
            write(stdout, poemHelp());
            return finishOutput();
        case Argument::Kind::Operand:
            if (file) {
                throw UsageError{say(MessageId::CliCheckOneFile, {std::string(argument->text)})};
            }
            file = pathFromUtf8(argument->text);
            break;
        case Argument::Kind::Unknown:
        case Argument::Kind::MissingValue:
        case Argument::Kind::ValueNotTaken:
            refuseArgument(*argument);
        }
    }

    const std::filesystem::path path = file ? *file : defaultPhrasePath();
    const PhraseBytes table = PhraseBytes::load(path);
    const CheckReport report = checkPhraseTable(table);
    write(stdout, formatCheckReport(report, shownPath(path)));
    // Finished before the verdict is looked at, so that the report is out even when an unusable
    // file makes the switch throw.
    const int status = finishOutput();
    switch (report.verdict()) {
    case CheckVerdict::Unusable:
        throw CommandFailure{say(MessageId::CliCheckNoStart)};
    case CheckVerdict::Suspicious:
        // A failure to write the report outranks the suspicion, as the reader may not have seen
        // the reasons.
        return status == kExitOk ? kExitSuspicious : status;
    case CheckVerdict::Usable:
        break;
    }
    return status;
}

} // namespace utahako::cli
