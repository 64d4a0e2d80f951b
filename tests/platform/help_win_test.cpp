#include <gtest/gtest.h>

#include "platform/help.h"
#include "platform/help_win.h"

using namespace utahako::platform;

namespace {

// Looked up when called: a system without the engine gets the failed call's description, which
// Help > Contents shows, instead of a program that cannot start.
TEST(WinHelp, MissingEngineGivesTheFailedCallsDescription)
{
    const struct
    {
        const wchar_t* library;
        const char* entry;
    } missing[] = {
        {L"user32.dll", "WinHelpNowhere"},
        {L"no-such-library.dll", "WinHelpW"},
    };
    for (const auto& m : missing) {
        WinHelpEngine engine(m.library, m.entry);
        try {
            engine.showContents(0, "C:\\ヘルプ\\utahako.hlp");
            ADD_FAILURE() << m.entry << " was called";
        } catch (const HelpError& error) {
            EXPECT_EQ(error.description(),
                      std::string("ヘルプエンジン (") + m.entry + ") を呼び出せません。");
        }
    }
}

} // namespace
