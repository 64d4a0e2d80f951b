#include <gtest/gtest.h>

#include "platform/help.h"
#include "platform/help_win.h"

using namespace utahako::platform;

namespace {

// A page the shell cannot open gives the failed call's description, which Help > Contents shows.
TEST(ShellHelp, MissingPageGivesTheFailedCallsDescription)
{
    ShellHelpEngine engine;
    const std::string page = "C:\\ヘルプはない\\utahako-guide.html";
    try {
        engine.showContents(0, page);
        ADD_FAILURE() << "the missing page was opened";
    } catch (const HelpError& error) {
        EXPECT_EQ(error.description(),
                  "ヘルプファイル「" + page + "」を表示するプログラムを起動できません。");
    }
}

} // namespace
