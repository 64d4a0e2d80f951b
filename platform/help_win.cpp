#include "platform/help_win.h"

#include <windows.h>

#include "text/wide_win.h"

namespace utahako::platform {
namespace {

using WinHelpFunction = BOOL(WINAPI*)(HWND, LPCWSTR, UINT, ULONG_PTR);

} // namespace

WinHelpEngine::WinHelpEngine(std::wstring library, std::string entry)
    : m_library(std::move(library))
    , m_entry(std::move(entry))
{
}

void WinHelpEngine::showContents(NativeWindow window, const std::string& helpFile)
{
    // From the system folder only, never a library of that name beside the program.
    const HMODULE module = LoadLibraryExW(m_library.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    const auto winHelp = module ? reinterpret_cast<WinHelpFunction>(reinterpret_cast<void (*)()>(
                                      GetProcAddress(module, m_entry.c_str())))
                                : nullptr;
    if (!winHelp) {
        if (module) {
            FreeLibrary(module);
        }
        throw HelpError(Message{MessageId::HelpEngineUnavailable, {m_entry}});
    }
    // Its result is not looked at: the engine tells the user itself what went wrong. The
    // library stays loaded, as the engine may still be talking to the window.
    winHelp(reinterpret_cast<HWND>(window), wideFromUtf8(helpFile).c_str(), HELP_CONTENTS, 0);
}

HelpEngine& systemHelpEngine()
{
    static WinHelpEngine system;
    return system;
}

} // namespace utahako::platform
