/*
 * Runs a program on POSIX systems by fork and exec, with its output sent to files that are read
 * back once it has ended.
 */
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/run_cli.h"
#include "text/file_read.h"

namespace utahako::test {

const std::string_view kRedirectedLineEnd = "\n";

void setEnvironment(const std::string& name, const std::string& value)
{
    setenv(name.c_str(), value.c_str(), 1);
}

ProcessOutcome runProgram(const std::filesystem::path& program,
                          const std::vector<std::string>& args, const std::filesystem::path& dir)
{
    return runProgramWritingTo(program, args, dir, {});
}

ProcessOutcome runProgramWritingTo(const std::filesystem::path& program,
                                   const std::vector<std::string>& args,
                                   const std::filesystem::path& dir,
                                   const std::filesystem::path& stdoutPath)
{
    // Must live until the files have been read, as its destructor removes them.
    const detail::CaptureFiles capture;
    const auto& outPath = stdoutPath.empty() ? capture.out : stdoutPath;
    const auto& errPath = capture.err;
    std::string name = program.string();
    // execv wants writable char pointers, so the arguments are copied; the copies must not change
    // once argv points into them.
    std::vector<std::string> copies = args;
    std::vector<char*> argv{name.data()};
    for (auto& arg : copies) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        // Opened before chdir, so a relative output path is resolved in the caller's folder.
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || chdir(dir.c_str()) != 0) {
            // _exit skips the exit handlers and stdio buffers inherited from the parent, which
            // would otherwise run or be written twice.
            _exit(127);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    ProcessOutcome result;
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        return result;
    }
    // A program ended by a signal has no exit status and gives -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // A path given by the caller may be a device, so it is not read back.
    if (stdoutPath.empty()) {
        result.rawOut = readWholeFile(outPath);
        result.out = result.rawOut;
    }
    result.err = readWholeFile(errPath);
    return result;
}

} // namespace utahako::test
