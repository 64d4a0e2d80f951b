#include <algorithm>
#include <fcntl.h>
#include <io.h>
#include <iostream>
#include <streambuf>
#include <windows.h> // with shellapi.h, for CommandLineToArgvW

#include "cli/console.h"
#include "text/utf8.h"
#include "text/wide_win.h"

namespace utahako::cli {
namespace {

// How many bytes at the end of text start a UTF-8 sequence that is not complete yet.
std::size_t incompleteTail(std::string_view text)
{
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        return utf8CharLength(byte) > back ? back : 0;
    }
    return 0;
}

// A console stream: UTF-8 in, UTF-16 to WriteConsoleW. A character cut between two writes
// waits for its rest.
class Console
{
public:
    explicit Console(DWORD which)
        : m_handle(GetStdHandle(which))
    {
        DWORD mode = 0;
        m_isConsole = m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE &&
                      GetConsoleMode(m_handle, &mode) != 0;
    }

    bool isConsole() const { return m_isConsole; }

    bool write(std::string_view text)
    {
        m_pending.append(text);
        const std::size_t ready = m_pending.size() - incompleteTail(m_pending);
        if (ready == 0) {
            return true;
        }
        const std::wstring wide = wideFromUtf8(std::string_view(m_pending).substr(0, ready));
        m_pending.erase(0, ready);
        for (std::size_t at = 0; at < wide.size();) {
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - at, 8192));
            DWORD written = 0;
            if (!WriteConsoleW(m_handle, wide.data() + at, chunk, &written, nullptr) ||
                written == 0) {
                return false;
            }
            at += written;
        }
        return true;
    }

private:
    HANDLE m_handle;
    bool m_isConsole = false;
    std::string m_pending;
};

Console& consoleOf(std::FILE* stream)
{
    static Console out(STD_OUTPUT_HANDLE);
    static Console err(STD_ERROR_HANDLE);
    return stream == stderr ? err : out;
}

// std::cout and std::cerr on a console, for the parts of the program that write through them.
class ConsoleBuffer : public std::streambuf
{
public:
    explicit ConsoleBuffer(std::FILE* stream)
        : m_stream(stream)
    {
    }

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        const char byte = traits_type::to_char_type(c);
        return writeText(m_stream, std::string_view(&byte, 1), OutputEncoding::Utf8)
                   ? c
                   : traits_type::eof();
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        return writeText(m_stream, std::string_view(text, static_cast<std::size_t>(count)),
                         OutputEncoding::Utf8)
                   ? count
                   : 0;
    }

private:
    std::FILE* m_stream;
};

// Windows programs read CR+LF; an LF the text ends a line with gets its CR. One that has it
// already (the poem with --crlf) keeps it, also when the CR came in the write before.
std::string withCarriageReturns(std::string_view text, bool& afterCr)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n' && !afterCr) {
            out += '\r';
        }
        out += c;
        afterCr = c == '\r';
    }
    return out;
}

} // namespace

std::vector<std::string> commandLineArguments(int argc, char** argv)
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) {
        return std::vector<std::string>(argv, argv + argc);
    }
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // An unpaired surrogate becomes U+FFFD, as a damaged byte does in a file.
        arguments.push_back(utf8FromWide(wide[i]));
    }
    LocalFree(wide);
    return arguments;
}

void prepareStandardStreams()
{
    // UTF-8 and the chosen line ends go out byte for byte.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    static ConsoleBuffer out(stdout);
    static ConsoleBuffer err(stderr);
    if (consoleOf(stdout).isConsole()) {
        std::cout.rdbuf(&out);
    }
    if (consoleOf(stderr).isConsole()) {
        std::cerr.rdbuf(&err);
    }
}

OutputEncoding defaultOutputEncoding()
{
    // 0 without a console: a program started by another with its output in a pipe.
    return GetConsoleOutputCP() == 932 ? OutputEncoding::Cp932 : OutputEncoding::Utf8;
}

bool writeText(std::FILE* stream, std::string_view text, OutputEncoding encoding)
{
    Console& console = consoleOf(stream);
    if (console.isConsole()) {
        // What went to the C stream before must come out first.
        std::fflush(stream);
        return console.write(text);
    }
    static bool outAfterCr = false;
    static bool errAfterCr = false;
    const std::string bytes =
        withCarriageReturns(encoding == OutputEncoding::Utf8 ? text : encodeOutput(text, encoding),
                            stream == stderr ? errAfterCr : outAfterCr);
    return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
}

} // namespace utahako::cli
