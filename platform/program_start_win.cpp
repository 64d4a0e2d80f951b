#include <windows.h>

#include "platform/program_start.h"
#include "text/wide_win.h"

namespace utahako::platform {

bool DetachedProgramStarter::start(const std::string& path)
{
    if (path.empty()) {
        return false;
    }
    // The path is the application name and there is no command line, so nothing is searched
    // for at the spaces: "C:\My Tools\tool.exe" can never start "C:\My.exe".
    const std::wstring program = wideFromUtf8(path);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return false;
    }
    // Not waited for and not watched.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

bool isOrdinaryFile(const std::string& path)
{
    if (path.empty()) {
        return false;
    }
    // Attributes of the one name given; a wildcard in it is no pattern here.
    const DWORD attributes = GetFileAttributesW(wideFromUtf8(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    constexpr DWORD kNotOrdinary =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return (attributes & kNotOrdinary) == 0;
}

} // namespace utahako::platform
