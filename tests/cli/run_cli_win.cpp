/*
 * Runs a program on Windows with its output sent to files. The arguments are joined into one
 * quoted command line, the child inherits the handles of two output files, and these are closed
 * before the files are read back and their line ends turned into LF.
 */
#include <windows.h>

#include "cli/run_cli.h"
#include "text/file_read.h"
#include "text/wide_win.h"

namespace utahako::test {

const std::string_view kRedirectedLineEnd = "\r\n";

void setEnvironment(const std::string& name, const std::string& value)
{
    SetEnvironmentVariableW(wideFromUtf8(name).c_str(), wideFromUtf8(value).c_str());
}
namespace {

// One argument as CommandLineToArgvW and the C runtime split it again: quotes around it when
// it holds a blank or a quote, a backslash before each quote and doubled before the closing one.
void appendQuoted(std::wstring& line, const std::wstring& arg)
{
    // An empty argument needs its quotes too, or it would vanish from the command line.
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += arg;
        return;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are special only before a quote. One backslash and a quote become three
        // backslashes and the quote: two for the backslash, one to escape the quote. Before any
        // other character the count stays as it was.
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    // Doubled so that the closing quote is not escaped: an argument ending in one backslash ends
    // in two before it.
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

// Owns a handle and closes it once; a copy would close it a second time, hence no copying.
class Handle
{
public:
    explicit Handle(HANDLE handle)
        : m_handle(handle)
    {
    }
    ~Handle()
    {
        // Both values count as no handle, since CreateFileW reports failure with
        // INVALID_HANDLE_VALUE and not with null.
        if (m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr) {
            CloseHandle(m_handle);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return m_handle; }
    bool valid() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }

private:
    HANDLE m_handle;
};

HANDLE createOutput(const std::filesystem::path& path)
{
    // TRUE makes the handle inheritable; together with the inherit flag given to CreateProcessW it
    // lets the child write to the file.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Starts the program with its output going to the two files and waits for it; the files are
// closed again before this returns. The exit status, or -1.
int runAndWait(const std::filesystem::path& program, std::wstring& line,
               const std::filesystem::path& dir, const std::filesystem::path& outPath,
               const std::filesystem::path& errPath)
{
    Handle out(createOutput(outPath));
    Handle err(createOutput(errPath));
    if (!out.valid() || !err.valid()) {
        return -1;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    // With STARTF_USESTDHANDLES all three handles are taken from here, so the child is given this
    // process's own input.
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out.get();
    startup.hStdError = err.get();
    PROCESS_INFORMATION process{};
    // The line is passed as a writable buffer because CreateProcessW may change it in place.
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        dir.c_str(), &startup, &process)) {
        return -1;
    }
    // The thread handle is not used, but it must be closed like the process handle.
    const Handle thread(process.hThread);
    const Handle child(process.hProcess);
    DWORD status = 0;
    if (WaitForSingleObject(child.get(), INFINITE) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(child.get(), &status)) {
        return -1;
    }
    return static_cast<int>(status);
}

} // namespace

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
    const detail::CaptureFiles capture;
    const auto& outPath = stdoutPath.empty() ? capture.out : stdoutPath;
    const auto& errPath = capture.err;
    // The program's own name is taken whole, without escapes.
    std::wstring line = L"\"" + program.native() + L"\"";
    for (const std::string& arg : args) {
        line += L' ';
        appendQuoted(line, wideFromUtf8(arg));
    }
    ProcessOutcome result;
    result.status = runAndWait(program, line, dir, outPath, errPath);
    // After a failed run the texts stay empty and only the status tells of it.
    if (result.status != -1) {
        if (stdoutPath.empty()) {
            result.rawOut = readWholeFile(outPath);
            result.out = withLinuxLineEnds(result.rawOut);
        }
        result.err = withLinuxLineEnds(readWholeFile(errPath));
    }
    return result;
}

} // namespace utahako::test
