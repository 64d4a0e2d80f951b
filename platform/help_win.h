#pragma once

#include "platform/help.h"

namespace utahako::platform {

// Opens the help file with the program the shell has for it (the default browser for a page).
// Only the Windows build has it.
class ShellHelpEngine : public HelpEngine
{
public:
    void showContents(NativeWindow window, const std::string& helpFile) override;
};

} // namespace utahako::platform
