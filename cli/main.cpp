/*
 * Prepares the standard streams, collects the arguments and hands them to the build, check or poem
 * command. Exceptions of the kinds caught here become a message on standard error and an exit
 * status, so commands can throw from any depth.
 */
#include <new>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/console.h"
#include "cli/output.h"
#include "cli/usage_error.h"
#include "generator/errors.h"
#include "platform/installed_files.h"

namespace {

using namespace utahako::cli;

int run(Arguments args)
{
    try {
        // subspan(1) leaves the command's name in the first place, where runPoemCommand gets the
        // program's, so a command finds its own arguments from index 1 on.
        if (args.size() > 1 && args[1] == "build") {
            return runBuildCommand(args.subspan(1));
        }
        if (args.size() > 1 && args[1] == "check") {
            return runCheckCommand(args.subspan(1));
        }
        return runPoemCommand(args);
    } catch (const UsageError& error) {
        return usageError(error.message);
    } catch (const utahako::GenerationError& error) {
        printError(utahako::messageText(
            utahako::withBundledPhraseFile(error, utahako::bundledPhraseFile())));
        return kExitUnusable;
    } catch (const std::bad_alloc&) {
        printError("メモリーが足りません。");
        return kExitUnusable;
    }
}

} // namespace

int main(int argc, char** argv)
{
    prepareStandardStreams();
    std::vector<std::string> args;
    // Needs its own handler, because the arguments are collected before run and its handlers are
    // entered.
    try {
        args = commandLineArguments(argc, argv);
    } catch (const std::bad_alloc&) {
        printError("メモリーが足りません。");
        return kExitUnusable;
    }
    return run(args);
}
