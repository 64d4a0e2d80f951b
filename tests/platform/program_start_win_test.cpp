/*
 * Starts real programs to show that the starter takes its text as one whole path, spaces included.
 * Copies of a small marker program are installed below the test's folder, and a copy that runs
 * leaves a ".ran" file beside itself, which tells the test which one was started. Further copies
 * stand as traps where a command line cut at a space would lead. The other tests cover which paths
 * count as an ordinary file and which starts must fail.
 */
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <windows.h>

#include "platform/program_start.h"
#include "test_support.h"

using namespace utahako;
namespace fs = std::filesystem;

namespace {

// The helper program built beside this test program.
fs::path markerProgram()
{
    // The call returns the length without the NUL, and resize cuts the buffer down to it. 32768
    // characters leave room for long paths.
    std::wstring self(32768, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), DWORD(self.size())));
    return fs::path(self).parent_path() / L"marker_program.exe";
}

// The suffix follows the whole name, extension included, just as the marker program writes it:
// tool.exe gives tool.exe.ran.
fs::path markOf(const fs::path& program)
{
    return fs::path(program.wstring() + L".ran");
}

// The test gets no process handle from the starter, so it looks for the file every 50 ms for up to
// 30 seconds. The steady clock keeps a change of the system time from altering that limit.
bool waitFor(const fs::path& path)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until) {
        if (fs::exists(path)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

struct StartCase
{
    const char* name;
    const char* program;            // below the test's folder, UTF-8
    // The shortest cut comes first, the order in which CreateProcessW tries them; the test expects
    // that first one to run.
    std::vector<const char*> traps; // what a command line cut at a space would run
};

void PrintTo(const StartCase& c, std::ostream* out)
{
    *out << c.name;
}

class ProgramStartWin : public test::TempDirTest, public testing::WithParamInterface<StartCase>
{
protected:
    fs::path install(const char* name)
    {
        const fs::path target = m_dir / test::fromUtf8(name);
        fs::create_directories(target.parent_path());
        // Without options copy_file fails on an existing target, so a program and its traps need
        // different paths.
        fs::copy_file(markerProgram(), target);
        return target;
    }
};

TEST_P(ProgramStartWin, StartsThePathNotItsFirstWord)
{
    const StartCase& c = GetParam();
    ASSERT_TRUE(fs::exists(markerProgram()));
    const fs::path program = install(c.program);
    std::vector<fs::path> traps;
    for (const char* trap : c.traps) {
        traps.push_back(install(trap));
    }

    platform::DetachedProgramStarter starter;
    ASSERT_TRUE(starter.start(test::utf8(program)));
    EXPECT_TRUE(waitFor(markOf(program)));
    // Checked before the CreateProcessW call below, which makes the first trap leave its mark on
    // purpose.
    for (const fs::path& trap : traps) {
        EXPECT_FALSE(fs::exists(markOf(trap))) << test::utf8(trap);
    }

    // The traps are real: the same path as a command line runs the first of them instead.
    std::wstring commandLine = program.wstring();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // With no application name, Windows finds the program by ending the unquoted command line at
    // one space after another: "My Tools\tool.exe" leads to My.exe. The text must be writable,
    // since the function may change it.
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process));
    WaitForSingleObject(process.hProcess, 30000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_TRUE(fs::exists(markOf(traps.front())));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ProgramStartWin,
    testing::Values(StartCase{"folder_with_a_space", "My Tools\\tool.exe", {"My.exe"}},
                    StartCase{"japanese_folder_and_name",
                              "共有 ツール\\ｼｽﾃﾑ 情報.exe",
                              {"共有.exe", "共有 ツール\\ｼｽﾃﾑ.exe"}}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

class OrdinaryFileWin : public test::TempDirTest
{
};

TEST_F(OrdinaryFileWin, OnlyAnOrdinaryFileCounts)
{
    const auto path = [&](const char* name) {
        return test::utf8(m_dir / test::fromUtf8(name));
    };
    write("MSINFO32.EXE", "x");
    write("隠し.EXE", "x");
    write("システム.EXE", "x");
    fs::create_directories(m_dir / "folder");
    ASSERT_TRUE(SetFileAttributesW((m_dir / L"隠し.EXE").c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(SetFileAttributesW((m_dir / L"システム.EXE").c_str(), FILE_ATTRIBUTE_SYSTEM));

    EXPECT_TRUE(platform::isOrdinaryFile(path("MSINFO32.EXE")));
    EXPECT_FALSE(platform::isOrdinaryFile(path("隠し.EXE")));
    EXPECT_FALSE(platform::isOrdinaryFile(path("システム.EXE")));
    EXPECT_FALSE(platform::isOrdinaryFile(path("folder")));
    EXPECT_FALSE(platform::isOrdinaryFile(path("missing.exe")));
    // As a search pattern this would match MSINFO32.EXE; it must be refused as a path.
    EXPECT_FALSE(platform::isOrdinaryFile(path("MSINFO*.EXE")));
    EXPECT_FALSE(platform::isOrdinaryFile(""));
}

TEST_F(OrdinaryFileWin, StartFailsWithoutAProgram)
{
    platform::DetachedProgramStarter starter;
    EXPECT_FALSE(starter.start(""));
    EXPECT_FALSE(starter.start(test::utf8(m_dir / L"missing.exe")));
    // This file exists, so the failure must come from starting it and not from looking for it.
    EXPECT_FALSE(starter.start(test::utf8(write("not a program.exe", "text"))));
}

} // namespace
