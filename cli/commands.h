#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "text/message.h"

namespace utahako::cli {

// One command of utahako-cli. A command takes its arguments with its own name first and returns
// the exit status of what it finished (the output flushed, or check's verdict); every error it
// throws (UsageError, CommandFailure, a library's MessageError) and runCommandLine reports it.
struct Command
{
    std::string_view name;  // the word after the program's name; empty for the poems
    MessageId synopsis;     // its arguments in the usage list
    MessageId summary;      // what it does, in the usage list
    std::string (*usage)(); // its --help
    int (*run)(Arguments arguments);
    bool needsMecab = false;        // the usage list says when this program has no MeCab
    bool namesItself = false;       // its messages begin "utahako-cli NAME: "
    bool wholeUsageOnError = false; // a usage error brings its usage, not a pointer to --help
};

// Every command, in the order the usage lists them; the poems first.
std::span<const Command> commands();

// Runs the command the arguments name (the poems when they name none) and turns its errors into
// messages on standard error and the exit status.
int runCommandLine(Arguments arguments);

// `utahako-cli [OPTION]...`: poems, or the help or the version.
int runPoemCommand(Arguments arguments);

// `utahako-cli check [FILE]`.
int runCheckCommand(Arguments arguments);

// `utahako-cli build TEXT... [-o FILE] [--utf8]`.
int runBuildCommand(Arguments arguments);

} // namespace utahako::cli
