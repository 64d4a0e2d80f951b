/*
 * Holds the table of commands, picks the entry that the first argument names and runs it. What the
 * command throws comes back to runCommandLine, which prints it to standard error and turns it into
 * an exit status. The same table, handed out by commands(), gives the help its list.
 */
#include "cli/commands.h"

#include <new>
#include <string>

#include "cli/help.h"
#include "cli/language.h"
#include "cli/output.h"
#include "cli/usage_error.h"
#include "generator/errors.h"
#include "platform/installed_files.h"

namespace utahako::cli {
namespace {

// clang-format off
constexpr Command kCommands[] = {
    {.name = "", .synopsis = MessageId::CliPoemSynopsis, .summary = MessageId::CliPoemCommandSummary,
     .usage = poemHelp, .run = runPoemCommand},
    {.name = "check", .synopsis = MessageId::CliCheckSynopsis, .summary = MessageId::CliCheckCommandSummary,
     .usage = poemHelp, .run = runCheckCommand},
    {.name = "build", .synopsis = MessageId::CliBuildSynopsis, .summary = MessageId::CliBuildCommandSummary,
     .usage = buildHelp, .run = runBuildCommand,
     .needsMecab = true, .namesItself = true, .wholeUsageOnError = true},
};
// clang-format on

const Command& chosenCommand(Arguments arguments)
{
    // A first argument that matches no name, such as an option, selects the poem entry and stays
    // among its arguments.
    for (const Command& command : kCommands) {
        if (!command.name.empty() && arguments.size() > 1 && arguments[1] == command.name) {
            return command;
        }
    }
    return kCommands[0];
}

void printCommandError(const Command& command, std::string_view message)
{
    // With namesItself set, as for build, the name follows the program's: "utahako-cli build:
    // ...". The others give just "utahako-cli: ...".
    std::string line(kProgram);
    if (command.namesItself) {
        line += ' ';
        line += command.name;
    }
    line += ": ";
    line += message;
    line += '\n';
    write(stderr, line);
}

int reportUsageError(const Command& command, std::string_view message)
{
    printCommandError(command, message);
    write(stderr, command.wholeUsageOnError ? command.usage() : say(MessageId::CliSeeHelp));
    return kExitUsage;
}

} // namespace

std::span<const Command> commands()
{
    return kCommands;
}

int runCommandLine(Arguments arguments)
{
    const Command& command = chosenCommand(arguments);
    try {
        // Either way element 0 is a name and the options start at 1: {utahako-cli, build, X}
        // becomes {build, X}.
        return command.run(command.name.empty() ? arguments : arguments.subspan(1));
    } catch (const UsageError& error) {
        return reportUsageError(command, error.message);
    } catch (const CommandFailure& error) {
        printCommandError(command, error.message);
    } catch (const GenerationError& error) {
        printCommandError(command, say(withBundledPhraseFile(error, bundledPhraseFile())));
    } catch (const MessageError& error) {
        printCommandError(command, say(error.message()));
    } catch (const std::bad_alloc&) {
        printCommandError(command, say(MessageId::SystemOutOfMemory));
    }
    // Reached after each handler except the usage error's, which returns its own status.
    // Exceptions of other types pass through to the caller.
    return kExitUnusable;
}

} // namespace utahako::cli
