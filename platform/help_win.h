#pragma once

#include <string>

#include "platform/help.h"

namespace utahako::platform {

// The Windows help engine, looked up when it is called: entry of the system library named
// library, taking the help file in UTF-16. A system without it gets HelpError, not a program
// that fails to start. Only the Windows build has it.
class WinHelpEngine : public HelpEngine
{
public:
    WinHelpEngine(std::wstring library = L"user32.dll", std::string entry = "WinHelpW");

    void showContents(NativeWindow window, const std::string& helpFile) override;

private:
    std::wstring m_library;
    std::string m_entry;
};

} // namespace utahako::platform
