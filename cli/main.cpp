/*
 * Prepares the standard streams, gathers the arguments and lets runCommandLine decide the exit
 * status; running out of memory while gathering them ends with kExitUnusable.
 */
#include <new>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/console.h"
#include "cli/language.h"
#include "cli/output.h"

int main(int argc, char** argv)
{
    using namespace utahako::cli;
    prepareStandardStreams();
    std::vector<std::string> args;
    try {
        args = commandLineArguments(argc, argv);
    } catch (const std::bad_alloc&) {
        printError(say(utahako::MessageId::SystemOutOfMemory));
        return kExitUnusable;
    }
    return runCommandLine(args);
}
