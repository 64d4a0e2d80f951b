#include "platform/help_win.h"

#include <system_error>
#include <windows.h> // with shellapi.h, for ShellExecuteW

#include "platform/installed_files.h"
#include "text/wide_win.h"

namespace utahako::platform {

void ShellHelpEngine::showContents(NativeWindow window, const std::string& helpFile)
{
    // An absolute path, so that the shell never takes the name for a program or an address.
    std::error_code error;
    const std::filesystem::path path =
        std::filesystem::absolute(std::filesystem::path(wideFromUtf8(helpFile)), error);
    // Above 32 is success; anything else names the reason, which the user is told in one text.
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(
        reinterpret_cast<HWND>(window), L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (error || result <= 32) {
        throw HelpError(Message{MessageId::HelpViewerUnavailable, {helpFile}});
    }
}

HelpEngine& systemHelpEngine()
{
    static ShellHelpEngine system;
    return system;
}

std::vector<std::filesystem::path> helpPageLocations()
{
    const std::filesystem::path program = programPath();
    if (program.empty()) {
        return {};
    }
    // At the top of the installed folder, beside bin\, or beside the program itself.
    const std::filesystem::path folder = program.parent_path();
    return {folder.parent_path() / L"utahako-guide.html", folder / L"utahako-guide.html"};
}

} // namespace utahako::platform
