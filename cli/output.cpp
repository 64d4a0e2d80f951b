#include "cli/output.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "cli/console.h"

namespace utahako::cli {
namespace {

bool g_writeFailed = false;
int g_writeError = 0;

} // namespace

void write(std::FILE* stream, std::string_view text)
{
    errno = 0;
    if (!writeText(stream, text)) {
        if (!g_writeFailed) {
            g_writeError = errno;
        }
        g_writeFailed = true;
    }
}

void printError(std::string_view message)
{
    std::string line(kProgram);
    line += ": ";
    line += message;
    line += '\n';
    write(stderr, line);
}

int usageError(std::string_view message)
{
    printError(message);
    write(stderr, "詳しくは utahako-cli --help を見てください。\n");
    return kExitUsage;
}

int finishOutput()
{
    errno = 0;
    const bool flushFailed = std::fflush(stdout) != 0;
    const int flushError = errno;
    if (flushFailed || std::ferror(stdout) || g_writeFailed) {
        const int error = g_writeFailed && g_writeError != 0 ? g_writeError
                          : flushError != 0                  ? flushError
                                                             : EIO;
        printError(std::string("出力に失敗しました: ") + std::strerror(error));
        return kExitUnusable;
    }
    return kExitOk;
}

bool writeFailed()
{
    return g_writeFailed;
}

} // namespace utahako::cli
