#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace utahako::cli {

// The program's arguments in UTF-8, its own name first. Windows hands main() the arguments in
// the ANSI code page, which loses what that code page lacks, so there they are taken from the
// wide command line instead.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// Makes stdout and stderr pass bytes through unchanged (no CR added on Windows), and on a
// Windows console has std::cout and std::cerr show their UTF-8 as text.
void prepareStandardStreams();

// Writes UTF-8 text to stdout or stderr. A Windows console gets it as UTF-16, so that Japanese
// shows whatever the console's code page; a file or a pipe gets the bytes. False when it failed.
bool writeText(std::FILE* stream, std::string_view text);

} // namespace utahako::cli
