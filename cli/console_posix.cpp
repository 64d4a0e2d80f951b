#include <csignal>

#include "cli/console.h"

namespace utahako::cli {

std::vector<std::string> commandLineArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

void prepareStandardStreams()
{
    // Past a file-size limit (ulimit -f) a write to a file then fails and is reported, rather
    // than ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
}

OutputEncoding defaultOutputEncoding()
{
    return OutputEncoding::Utf8;
}

bool writeText(std::FILE* stream, std::string_view utf8, OutputEncoding encoding)
{
    // A terminal is a file like any other here: what it shows is the user's choice.
    const std::string converted =
        encoding == OutputEncoding::Utf8 ? std::string() : encodeOutput(utf8, encoding);
    const std::string_view text = encoding == OutputEncoding::Utf8 ? utf8 : converted;
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

} // namespace utahako::cli
