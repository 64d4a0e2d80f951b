#pragma once

#include <string>

#include "cli/arguments.h"

namespace utahako::cli {

// The errors a command throws and runCommandLine turns into the exit status; a library's own
// error comes as its MessageError.

// A command line that asks for what the program cannot do; the message says which argument.
// Exit status 2.
struct UsageError
{
    std::string message;
};

// A command line that is right for a program that cannot carry it out (no MeCab, a phrase file
// without a start). Exit status 1.
struct CommandFailure
{
    std::string message;
};

// The usage error of an argument the command does not take: an unknown option, a value missing
// or not taken, an operand too many. Every command words them alike.
[[noreturn]] void refuseArgument(const Argument& argument);

} // namespace utahako::cli
