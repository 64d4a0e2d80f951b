/*
 * Runs the system help engine with a PATH that holds nothing but the test's temporary folder. One
 * test puts a shell script named xdg-open there, which writes down its first argument, and
 * compares that with the expected path. The other leaves the folder without a viewer and checks
 * the error's text. PATH and the current folder belong to the whole process, so the fixture saves
 * both and puts them back.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>

#include "platform/help.h"
#include "test_support.h"

using namespace utahako;
namespace fs = std::filesystem;

namespace {

// The desktop's viewer is whatever xdg-open the PATH finds; each test gives it its own PATH.
class DesktopHelp : public test::TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        const char* path = std::getenv("PATH");
        m_path = path ? path : "";
        setenv("PATH", m_dir.c_str(), 1);
        m_cwd = fs::current_path();
        // The tests pass bare file names; this makes m_dir the folder they are resolved against.
        fs::current_path(m_dir);
    }
    void TearDown() override
    {
        fs::current_path(m_cwd);
        setenv("PATH", m_path.c_str(), 1);
        TempDirTest::TearDown();
    }

    std::string m_path;
    fs::path m_cwd;
};

TEST_F(DesktopHelp, GivesTheViewerTheFileByItsAbsolutePath)
{
    const fs::path marker = m_dir / "opened";
    // The shell is named by its full path and printf is built into it, so the script works with
    // this PATH.
    write("xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + marker.string() + "'\n");
    fs::permissions(m_dir / "xdg-open", fs::perms::owner_all);

    platform::systemHelpEngine().showContents(0, "-utahako.hlp");
    std::string opened;
    // The viewer runs on its own, so its file is polled: 600 rounds of 50 ms, about 30 seconds. A
    // file that is missing or still empty reads as empty text and the loop goes on.
    for (int i = 0; i < 600 && opened.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ostringstream text;
        text << std::ifstream(marker).rdbuf();
        opened = text.str();
    }
    // Never taken for an option of the viewer.
    EXPECT_EQ(opened, (m_dir / "-utahako.hlp").string());
}

TEST_F(DesktopHelp, NoViewerGivesTheFailedCallsDescription)
{
    try {
        platform::systemHelpEngine().showContents(0, "utahako.hlp");
        ADD_FAILURE() << "no viewer, yet no error";
    } catch (const platform::HelpError& error) {
        EXPECT_EQ(error.description(), "ヘルプファイル「" + (m_dir / "utahako.hlp").string() +
                                           "」を表示するプログラムを起動できません。");
    }
}

} // namespace
