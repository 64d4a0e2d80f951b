#pragma once

#include <cstdio>
#include <string_view>

#include "cli/console.h"

namespace utahako::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitUnusable = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitSuspicious = 3; // check: usable, but almost certainly not read as meant

inline constexpr std::string_view kProgram = "utahako-cli";

// What files and pipes get from here on (a console shows the text whatever this is).
void setOutputEncoding(OutputEncoding encoding);

// Writes UTF-8 text to stdout or stderr, remembering the first failure for finishOutput.
void write(std::FILE* stream, std::string_view text);

// "utahako-cli: MESSAGE" on standard error.
void printError(std::string_view message);

// stdout is a pipe to scripts and to the tests; a failed write must not pass for success.
// Flushes it and returns kExitOk, or kExitUnusable after saying what failed.
int finishOutput();

// Whether a write has failed since the program started.
bool writeFailed();

} // namespace utahako::cli
