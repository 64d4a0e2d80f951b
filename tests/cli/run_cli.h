#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace utahako::test {

struct ProcessOutcome
{
    int status = -1; // the exit status, -1 when the program could not run or did not exit
    std::string out;
    std::string err;
};

// Runs a program as a user or a script does: the arguments in UTF-8 (wide on Windows, as a
// console passes them), in the folder dir, stdout and stderr caught apart in files in dir.
ProcessOutcome runProgram(const std::filesystem::path& program,
                          const std::vector<std::string>& args, const std::filesystem::path& dir);

} // namespace utahako::test
