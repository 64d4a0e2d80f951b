#pragma once

#include "cli/arguments.h"

namespace utahako::cli {

// Each command takes its arguments with its own name first and returns the exit status. A
// usage error is thrown as UsageError, a file that cannot be used as GenerationError.

// `utahako-cli [OPTION]...`: poems, or the help or the version.
int runPoemCommand(Arguments arguments);

// `utahako-cli check [FILE]`.
int runCheckCommand(Arguments arguments);

// `utahako-cli build TEXT... [-o FILE] [--utf8]`. Reports its own errors and usage.
int runBuildCommand(Arguments arguments);

} // namespace utahako::cli
