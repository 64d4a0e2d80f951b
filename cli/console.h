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

// What a file or a pipe gets: the program's own UTF-8, or code page 932 for programs that read
// only that.
enum class OutputEncoding
{
    Utf8,
    Cp932,
};

// What files and pipes get when --encoding does not say: on Windows the code page of the
// console the program was started from, so that type and more read it (code page 932 there,
// UTF-8 under chcp 65001 or without a console); UTF-8 elsewhere.
OutputEncoding defaultOutputEncoding();

// Writes UTF-8 text to stdout or stderr. A Windows console gets it as UTF-16, so that Japanese
// shows whatever the console's code page; a file or a pipe gets it in the encoding, on Windows
// with CR+LF line ends. False when it failed.
bool writeText(std::FILE* stream, std::string_view text, OutputEncoding encoding);

// The text in the encoding; a character code page 932 lacks becomes "?".
std::string encodeOutput(std::string_view text, OutputEncoding encoding);

} // namespace utahako::cli
