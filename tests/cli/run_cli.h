#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace utahako::test {

struct ProcessOutcome
{
    int status = -1; // the exit status, -1 when the program could not run or did not exit
    std::string out; // with the line ends of a Linux run: CR+LF as LF where the system adds CRs
    std::string err;
    std::string rawOut; // the bytes as written
};

// How the program ends a line in a file or a pipe on this system.
extern const std::string_view kRedirectedLineEnd;

// The bytes with the system's line ends as LF, as the program writes them on Linux.
std::string withLinuxLineEnds(std::string bytes);

// Runs a program as a user or a script does: the arguments in UTF-8 (wide on Windows, as a
// console passes them), in the folder dir, stdout and stderr caught apart.
ProcessOutcome runProgram(const std::filesystem::path& program,
                          const std::vector<std::string>& args, const std::filesystem::path& dir);

// The same with stdout going to the given file or device (such as /dev/full); out stays empty.
ProcessOutcome runProgramWritingTo(const std::filesystem::path& program,
                                   const std::vector<std::string>& args,
                                   const std::filesystem::path& dir,
                                   const std::filesystem::path& stdoutPath);

// Sets a variable of this process's environment, which the programs it runs inherit.
void setEnvironment(const std::string& name, const std::string& value);

namespace detail {

// Two files of the temporary folder that catch a child's stdout and stderr, so that nothing is
// left in the folder it runs in (the source tree, for some tests). Removed with the object.
struct CaptureFiles
{
    CaptureFiles();
    ~CaptureFiles();
    CaptureFiles(const CaptureFiles&) = delete;
    CaptureFiles& operator=(const CaptureFiles&) = delete;

    std::filesystem::path out;
    std::filesystem::path err;
};

} // namespace detail

} // namespace utahako::test
