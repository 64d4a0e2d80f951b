#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/run_cli.h"
#include "platform/phrase_folder.h"
#include "special/special_files.h"
#include "test_support.h"
#include "text/file_read.h"
#include "text/file_write.h"
#include "utahako/version.h"

namespace {

using utahako::test::fromUtf8;
using utahako::test::utf8;
using Outcome = utahako::test::ProcessOutcome;

using utahako::test::countOf;
using utahako::test::hasJapanese;
class Cli : public utahako::test::TempDirTest
{
protected:
    // A home of the test's own, so that the user's phrase folder of whoever runs the tests is
    // never found (on Linux; Windows names its Documents folder otherwise).
    void SetUp() override
    {
        TempDirTest::SetUp();
        utahako::test::setEnvironment("HOME", utf8(m_dir / "home"));
        utahako::test::setEnvironment("XDG_CONFIG_HOME", utf8(m_dir / "home" / ".config"));
        // The texts compared here are the Japanese ones, whatever the language of the caller.
        utahako::test::setEnvironment("UTAHAKO_LANGUAGE", "ja");
    }

    // A copy of the built program in an installation of its own, PREFIX/bin beside
    // PREFIX/share/utahako/phrase_m, which holds the text given.
    std::filesystem::path installCopy(const std::string& bundledText) const
    {
        const std::filesystem::path built = fromUtf8(UTAHAKO_CLI);
        const std::filesystem::path bin = m_dir / "prefix" / "bin";
        std::filesystem::create_directories(bin);
        std::filesystem::copy_file(built, bin / built.filename());
        // On Windows the libraries it loads (MeCab's, the C++ runtime) travel beside it.
        for (const auto& entry : std::filesystem::directory_iterator(built.parent_path())) {
            if (entry.path().extension() == ".dll") {
                std::filesystem::copy_file(entry.path(), bin / entry.path().filename());
            }
        }
        TempDirTest::write("prefix/share/utahako/phrase_m", bundledText);
        return bin / built.filename();
    }

    // As a command-line argument.
    std::string write(const std::string& name, const std::string& bytes) const
    {
        return utf8(TempDirTest::write(name, bytes));
    }

    // Runs the built program in the test's directory (or in dir), stdout and stderr kept apart.
    Outcome run(const std::vector<std::string>& args) const { return runIn(m_dir, args); }
    Outcome runIn(const std::filesystem::path& dir, const std::vector<std::string>& args) const
    {
        const Outcome result = utahako::test::runProgram(fromUtf8(UTAHAKO_CLI), args, dir);
        if (result.status == -1) {
            ADD_FAILURE() << "could not run " << UTAHAKO_CLI;
        }
        return result;
    }
};

// Twenty start phrases, each with a line of its own, so that poems differ between draws.
std::string richFile()
{
    std::string file = "EOS";
    for (int i = 0; i < 20; ++i) {
        file += " w" + std::to_string(i);
    }
    for (int i = 0; i < 20; ++i) {
        file += "\r\nw" + std::to_string(i) + " w" + std::to_string((i * 7 + 3) % 20) + " EOS";
    }
    return file;
}

TEST_F(Cli, VersionAndHelp)
{
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("utahako-cli ") + utahako::version::kText + "\n");
    EXPECT_EQ(run({"-V"}).out, version.out);

    const Outcome help = run({"-h"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--phrases", "--breadth", "--rows", "--min", "--max", "--form",
                               "--start", "--seed", "--count", "--crlf", "--format", "check"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(run({"--help"}).out, help.out);
}

TEST_F(Cli, UsageErrorsExitTwo)
{
    const std::string file = write("p", richFile());
    const std::vector<std::vector<std::string>> cases{
        {"--bogus"},
        {"-x"},
        {"-b", "11"},
        {"-b", "-1"},
        {"-b", "2.5"},
        {"-b", "x"},
        {"-r"},
        {"stray"},
        {"-n", "0"},
        {"-n", "x"},
        {"-s", "abc"},
        {"-s", "-1"},
        {"--crlf=yes"},
        {"--version=1"},
        {"check", "a", "b"},
        {"check", "--bogus"},
        {"-f", file, "-b", "99"},
        // Full-width digits are numbers, and their ranges hold all the same.
        {"-b", "１１"},
        {"-b", "２．５"},
        {"-n", "０"},
        {"-n", "ｘ"},
        {"-s", "－１"},
        {"-s", "１８４４６７４４０７３７０９５５１６１６"},
        {"--encoding", "latin1"},
        {"--encoding", ""},
        {"--encoding"},
        {"--start", ""},
        {"--start"},
        {"--form", "5-7-5-"},
    };
    for (const auto& args : cases) {
        const Outcome result = run(args);
        EXPECT_EQ(result.status, 2) << args.front();
        EXPECT_EQ(result.out, "") << args.front();
        EXPECT_NE(result.err.find("utahako-cli"), std::string::npos) << args.front();
    }
}

// An argument no command takes is worded alike by every command; build names itself and brings
// its usage, the others point to --help.
TEST_F(Cli, CommandsWordUsageErrorsAlike)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases{
        {{"--bogus"}, "utahako-cli: 知らないオプションです: --bogus\n"},
        {{"check", "--bogus"}, "utahako-cli: 知らないオプションです: --bogus\n"},
        {{"build", "a.txt", "--bogus"}, "utahako-cli build: 知らないオプションです: --bogus\n"},
        {{"-r"}, "utahako-cli: -r には値が要ります。\n"},
        {{"build", "a.txt", "-o"}, "utahako-cli build: -o には値が要ります。\n"},
        {{"--crlf=yes"}, "utahako-cli: --crlf は値を取りません。\n"},
        {{"build", "a.txt", "--utf8=yes"}, "utahako-cli build: --utf8 は値を取りません。\n"},
        {{"stray"}, "utahako-cli: 余分な引数です: stray\n"},
    };
    for (const Case& c : cases) {
        const Outcome result = run(c.args);
        EXPECT_EQ(result.status, 2) << c.message;
        EXPECT_EQ(result.out, "") << c.message;
        ASSERT_TRUE(result.err.starts_with(c.message)) << result.err;
        const std::string after = result.err.substr(c.message.size());
        if (c.args.front() == "build") {
            EXPECT_TRUE(after.starts_with("使い方: utahako-cli build ")) << after;
        } else {
            EXPECT_EQ(after, "詳しくは utahako-cli --help を見てください。\n");
        }
    }
}

TEST_F(Cli, UnusableInputExitsOneWithNothingOnStdout)
{
    std::string tooLong;
    for (int i = 0; i < 30002; ++i) {
        tooLong += 'k';
        tooLong += std::to_string(i);
        tooLong += " EOS\r\n";
    }
    const std::string rich = write("rich", richFile());
    std::filesystem::create_directory(m_dir / "folder");
    struct Case
    {
        std::vector<std::string> args;
        std::string inMessage;
    };
    const std::vector<Case> cases{
        {{"-f", "missing"}, utf8(m_dir / "missing")},
        {{"-f", utf8(m_dir / "folder")}, "folder"},
        {{"-f", write("empty", "")}, "開始フレーズ"},
        {{"-f", write("keyonly", "EOS\r\na b")}, "開始フレーズ"},
        {{"-f", write("long", tooLong)}, "30001"},
        {{"-f", rich, "-r", "abc"}, "abc"},
        {{"-f", rich, "-r", ""}, "行数"},
        {{"-f", rich, "-r", "3000000000"}, "3000000000"},
        {{"-f", rich, "--start", "月"}, "「月」を含む開始フレーズ"},
        {{"check", "missing"}, utf8(m_dir / "missing")},
        {{"check", write("long2", tooLong)}, "30001"},
    };
    for (const auto& c : cases) {
        const Outcome result = run(c.args);
        EXPECT_EQ(result.status, 1) << c.args.back();
        EXPECT_EQ(result.out, "") << c.args.back();
        EXPECT_NE(result.err.find(c.inMessage), std::string::npos) << result.err;
    }
}

// The first line begins with a start phrase that holds the word, the others as ever; the seed
// repeats the poem, and a word no start phrase holds names the nearest ones.
TEST_F(Cli, StartsTheFirstLineWithAThemeWord)
{
    const std::string file = write("p", "EOS 夕焼けの 夕焼けが 空の 海へ\r\n夕焼けの 空の EOS\r\n"
                                        "夕焼けが 海へ EOS\r\n空の 海へ EOS\r\n海へ EOS");
    std::map<std::string, int> firsts;
    std::map<std::string, int> laterStarts;
    // Sixteen fixed seeds: each of the two candidates comes up among them.
    for (int seed = 0; seed < 16; ++seed) {
        const std::vector<std::string> args = {
            "-f", file, "-b", "10", "-r", "3", "-s", std::to_string(seed), "--start", "夕焼け"};
        const Outcome outcome = run(args);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        if (seed < 3) {
            EXPECT_EQ(run(args).out, outcome.out);
        }
        ASSERT_EQ(countOf(outcome.out, "\n"), 3u) << outcome.out;
        ++firsts[outcome.out.substr(0, std::string_view("夕焼けの").size())];
        ++laterStarts[outcome.out.substr(outcome.out.find('\n') + 1,
                                         std::string_view("夕").size())];
    }
    EXPECT_EQ(firsts.size(), 2u) << "夕焼けの and 夕焼けが, both and only they";
    EXPECT_GT(firsts["夕焼けの"], 0);
    EXPECT_GT(firsts["夕焼けが"], 0);
    EXPECT_GT(laterStarts["空"] + laterStarts["海"], 0) << "the second line drawn from them all";

    // The start phrase itself, though others hold it too.
    for (int seed = 0; seed < 4; ++seed) {
        const Outcome outcome =
            run({"-f", file, "-r", "1", "-s", std::to_string(seed), "--start", "空の"});
        EXPECT_TRUE(outcome.out.starts_with("空の")) << outcome.out;
    }

    const Outcome near = run({"-f", file, "--start", "夕焼き"});
    EXPECT_EQ(near.status, 1);
    EXPECT_EQ(near.out, "");
    EXPECT_NE(near.err.find("近いもの: 「夕焼けの」、「夕焼けが」"), std::string::npos) << near.err;
    const Outcome none = run({"-f", file, "--start", "月"});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("近いものもありません"), std::string::npos) << none.err;
}

TEST_F(Cli, ReadsPhraseMFromTheCurrentDirectory)
{
    write("phrase_m", "EOS a\r\na b\r\nb EOS");
    const Outcome result = run({"-r", "2"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "ab\nab\n");
    EXPECT_EQ(result.err, "");
}

// LF on Linux unless --crlf; CR+LF in a file or a pipe on Windows either way, never a CR twice.
TEST_F(Cli, LineEndsAreLfUnlessCrlfOrWindows)
{
    const bool windows = utahako::test::kRedirectedLineEnd == "\r\n";
    const std::string file = write("p", richFile());
    const Outcome lf = run({"-f", file, "-r", "5", "-s", "1", "-n", "2"});
    EXPECT_EQ(lf.status, 0);
    EXPECT_EQ(countOf(lf.rawOut, "\n"), 11u);
    EXPECT_EQ(countOf(lf.rawOut, "\r\n"), windows ? 11u : 0u);
    EXPECT_EQ(countOf(lf.rawOut, "\r"), countOf(lf.rawOut, "\r\n"));
    const Outcome crlf = run({"-f", file, "-r", "5", "-s", "1", "-n", "2", "--crlf"});
    EXPECT_EQ(countOf(crlf.rawOut, "\r\n"), 11u);
    EXPECT_EQ(countOf(crlf.rawOut, "\n"), 11u);
    EXPECT_EQ(countOf(crlf.rawOut, "\r"), 11u);
    std::string stripped = crlf.rawOut;
    std::erase(stripped, '\r');
    EXPECT_EQ(lf.out, stripped);
    // Messages too, on standard error.
    const Outcome usage = run({"--bogus"});
    EXPECT_EQ(countOf(usage.err, "\n"), 2u);
}

// Installed, the program says where its own phrase file is when none is found; built, it says
// what it always said.
TEST_F(Cli, MissingPhraseFileNamesTheInstalledOne)
{
    const std::filesystem::path cli = installCopy("EOS a\r\na EOS");
    const std::filesystem::path bundled = m_dir / "prefix" / "share" / "utahako" / "phrase_m";
    std::filesystem::create_directory(m_dir / "empty");
    const std::string hint =
        "インストールされたフレーズファイルは「" + utf8(bundled) + "」にあります。";

    const auto runInstalled = [&](const std::vector<std::string>& args) {
        return utahako::test::runProgram(cli, args, m_dir / "empty");
    };
    const std::string expected = "utahako-cli: フレーズファイル「" +
                                 utf8(m_dir / "empty" / "phrase_m") +
                                 "」を読み込めません: ファイルが見つかりません。";
    // A poem without -f is made from the installed file then (below).
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"check"}, {"-f", "phrase_m"}}) {
        const Outcome installed = runInstalled(args);
        EXPECT_EQ(installed.status, 1);
        EXPECT_EQ(installed.err, expected + hint + "\n");
        const Outcome inBuild = runIn(m_dir / "empty", args);
        EXPECT_EQ(inBuild.status, 1);
        EXPECT_EQ(inBuild.err, expected + "\n");
    }
    // Other failures are not about a missing file.
    TempDirTest::write("empty/phrase_m", "");
    EXPECT_EQ(runInstalled({}).err.find("インストールされた"), std::string::npos);
    // With the installed copy gone, the message is the old one.
    std::filesystem::remove(m_dir / "empty" / "phrase_m");
    std::filesystem::remove(bundled);
    EXPECT_EQ(runInstalled({}).err, expected + "\n");
}

// Without -f a poem is made from phrase_m of the current folder, else of the user's phrase
// folder, else from the installed one; standard error says which when it is not the first.
TEST_F(Cli, WithoutAFileLooksHereThenInTheUsersFolderThenInstalled)
{
    const std::filesystem::path own = utahako::userPhraseFolder() / "phrase_m";
    ASSERT_FALSE(own.parent_path().empty());
    // On Linux the folder is in the test's own home. Windows names its Documents folder
    // whatever the environment says: that one is the user's, and other tests run the program
    // beside this one, so nothing is made there.
    const bool ownHome = utf8(own).starts_with(utf8(m_dir));
    if (!ownHome && std::filesystem::exists(own)) {
        GTEST_SKIP() << utf8(own) << " is there already";
    }

    const std::filesystem::path cli = installCopy("EOS installed\r\ninstalled EOS");
    const std::filesystem::path bundled = m_dir / "prefix" / "share" / "utahako" / "phrase_m";
    const std::filesystem::path here = m_dir / "here";
    std::filesystem::create_directory(here);
    const auto poem = [&](const std::vector<std::string>& args) {
        return utahako::test::runProgram(cli, args, here);
    };
    const std::string why = "utahako-cli: 今のフォルダーに phrase_m がないため、";

    Outcome result = poem({"-r", "1"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "installed\n");
    EXPECT_EQ(result.err,
              why + "インストールされたフレーズファイル「" + utf8(bundled) + "」を使います。\n");

    if (ownHome) {
        std::filesystem::create_directories(own.parent_path());
        std::ofstream(own, std::ios::binary) << "EOS own\r\nown EOS";
        result = poem({"-r", "1"});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, "own\n");
        EXPECT_EQ(result.err,
                  why + "自分のフレーズフォルダーの「" + utf8(own) + "」を使います。\n");
        // The page too.
        EXPECT_NE(poem({"--format", "html", "-s", "1"}).out.find("own"), std::string::npos);
    }
    // -f names its file whatever the folders hold.
    const std::string file = write("other", "EOS other\r\nother EOS");
    result = poem({"-r", "1", "-f", file});
    EXPECT_EQ(result.out, "other\n");
    EXPECT_EQ(result.err, "");

    // A phrase_m here wins, also one that cannot be used: its fault is told, not passed over.
    write("here/phrase_m", "EOS here\r\nhere EOS");
    result = poem({"-r", "1"});
    EXPECT_EQ(result.out, "here\n");
    EXPECT_EQ(result.err, "");
    std::filesystem::remove(here / "phrase_m");
    std::filesystem::create_directory(here / "phrase_m");
    result = poem({"-r", "1"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(utf8(here / "phrase_m")), std::string::npos) << result.err;

    // --help names the three places as this system has them.
    const std::string help = poem({"--help"}).out;
    EXPECT_NE(help.find("1. 今のフォルダーの phrase_m"), std::string::npos) << help;
    EXPECT_NE(help.find("2. 自分のフレーズフォルダーの phrase_m: " + utf8(own)), std::string::npos);
    EXPECT_NE(help.find("3. インストールされた phrase_m: " + utf8(bundled)), std::string::npos);
}

// The breadth, the seed and the count read full-width digits as the rows, min and max do.
TEST_F(Cli, FullWidthDigitsForBreadthSeedAndCount)
{
    const std::string file = write("p", richFile());
    const Outcome ascii = run({"-f", file, "-b", "7", "-s", "12", "-n", "3", "-r", "2"});
    ASSERT_EQ(ascii.status, 0) << ascii.err;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"-f", file, "-b", "７", "-s", "１２", "-n", "３", "-r", "2"},
             {"-f", file, "-b７", "-s１２", "-n３", "-r", "2"},
             {"-f", file, "--breadth=７", "--seed=１2", "--count=3", "-r", "２"},
             {"-f", file, "-b", "\xE3\x80\x80７ ", "-s", " １２", "-n", "３\xE3\x80\x80", "-r",
              "2"},
         }) {
        const Outcome wide = run(args);
        EXPECT_EQ(wide.status, 0) << wide.err;
        EXPECT_EQ(wide.out, ascii.out) << args[3];
    }
    // The error names the text as it was typed.
    EXPECT_NE(run({"-f", file, "-b", "１１"}).err.find("幅「１１」"), std::string::npos);
    // The largest seed is still exact: no detour through a floating-point number.
    const Outcome top =
        run({"-f", file, "-s", "１８４４６７４４０７３７０９５５１６１５", "-n", "2"});
    EXPECT_EQ(top.status, 0) << top.err;
    EXPECT_EQ(top.out, run({"-f", file, "-s", "18446744073709551615", "-n", "2"}).out);
    EXPECT_NE(top.out, run({"-f", file, "-s", "18446744073709551614", "-n", "2"}).out);
}

// A file or a pipe gets code page 932 when asked; what code page 932 lacks becomes "?".
TEST_F(Cli, EncodingChoosesWhatAFileGets)
{
    // 春の 夜に 雨 in code page 932; 😀 has no place there.
    const std::string cp932 = "EOS \x8F\x74\x82\xCC\r\n\x8F\x74\x82\xCC \x96\xE9\x82\xC9\r\n"
                              "\x96\xE9\x82\xC9 \x89\x4A\r\n\x89\x4A EOS";
    const std::string file = write("p", cp932);
    const Outcome plain = run({"-f", file, "-r", "1"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out, "春の夜に雨\n");
    EXPECT_EQ(run({"-f", file, "-r", "1", "--encoding", "utf-8"}).out, plain.out);
    EXPECT_EQ(run({"-f", file, "-r", "1", "--encoding=UTF8"}).out, plain.out);
    const Outcome shiftJis = run({"-f", file, "-r", "1", "--encoding", "cp932"});
    EXPECT_EQ(shiftJis.status, 0) << shiftJis.err;
    EXPECT_EQ(shiftJis.out, "\x8F\x74\x82\xCC\x96\xE9\x82\xC9\x89\x4A\n");

    const std::string emoji =
        write("e", "EOS \xF0\x9F\x98\x80\xE9\x9B\xA8\r\n\xF0\x9F\x98\x80\xE9\x9B\xA8 EOS");
    const Outcome marked = run({"-f", emoji, "-r", "1", "--encoding", "CP932"});
    EXPECT_EQ(marked.status, 0) << marked.err;
    EXPECT_EQ(marked.out, "?\x89\x4A\n");
    // Errors go out in it too.
    const Outcome missing = run({"-f", utf8(m_dir / fromUtf8("無い")), "--encoding", "cp932"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("\x96\xB3\x82\xA2"), std::string::npos) << missing.err;
}

TEST_F(Cli, ParametersAreTakenAsTheBoxesTakeThem)
{
    const std::string file =
        write("p", "EOS a\r\na b EOS\r\nb c EOS\r\nc d EOS\r\nd e EOS\r\ne EOS");
    // Budget 2 in full-width digits, breadth 0: three phrases per line.
    EXPECT_EQ(run({"-f", file, "-b", "0", "-r", "２", "--min", "２", "--max", "２"}).out,
              "abc\nabc\n");
    // A Min that is no number leaves the budget at 0, as in the window.
    EXPECT_EQ(run({"-f", file, "-b", "0", "-r", "1", "--min", "x"}).out, "a\n");
    // Attached and negative values.
    EXPECT_EQ(run({"-f", file, "-b0", "--rows=1", "--min", "-3", "--max=-3"}).out, "a\n");
    EXPECT_EQ(run({"-f", file, "-r", "0"}).out, "");
    EXPECT_EQ(run({"-f", file, "-r", "0"}).status, 0);
}

TEST_F(Cli, SeedRepeatsAndCountDrawsOneSequence)
{
    const std::string file = write("p", richFile());
    const std::vector<std::string> args{"-f", file, "-b", "10", "-r", "6", "-s", "42", "-n", "3"};
    const Outcome first = run(args);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(run(args).out, first.out);
    EXPECT_EQ(countOf(first.out, "\n"), 18u + 2u);

    // Three poems one after another, an empty line between them, each different, the first being
    // the poem a single generation with that seed gives.
    std::vector<std::string> poems(3);
    std::size_t at = 0;
    for (auto& poem : poems) {
        if (&poem != &poems[0]) {
            EXPECT_EQ(first.out[at], '\n');
            ++at;
        }
        for (int line = 0; line < 6; ++line) {
            const std::size_t end = first.out.find('\n', at) + 1;
            poem += first.out.substr(at, end - at);
            at = end;
        }
    }
    EXPECT_NE(poems[0], poems[1]);
    EXPECT_NE(poems[1], poems[2]);
    EXPECT_EQ(run({"-f", file, "-b", "10", "-r", "6", "-s", "42"}).out, poems[0]);
    EXPECT_NE(run({"-f", file, "-b", "10", "-r", "6", "-s", "43"}).out, poems[0]);

    const Outcome unseeded = run({"-f", file, "-r", "4", "--count", "2"});
    EXPECT_EQ(countOf(unseeded.out, "\n"), 8u + 1u);
    EXPECT_NE(unseeded.out.find("\n\n"), std::string::npos);

    // One-line poems stay one a line, as scripts read them.
    const Outcome single = run({"-f", file, "-r", "1", "-n", "5", "-s", "1"});
    EXPECT_EQ(countOf(single.out, "\n"), 5u);
    EXPECT_EQ(single.out.find("\n\n"), std::string::npos);
}

// A small file whose phrases hold markup characters, as a phrase file may.
std::string markupFile()
{
    return "EOS 春の <夜> &雨\r\n春の 風 EOS\r\n<夜> \"月\" 風 EOS\r\n&雨 風 EOS\r\n"
           "風 EOS\r\n\"月\" EOS";
}

std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

TEST_F(Cli, PageFormatSetsTheSamePoemsOnOnePage)
{
    const std::string file = write("p", markupFile());
    const std::vector<std::string> args{"-f", file, "-b", "10", "-r", "4", "-s", "42", "-n", "3"};
    const Outcome text = run(args);
    ASSERT_EQ(text.status, 0) << text.err;
    std::vector<std::string> withFormat = args;
    withFormat.insert(withFormat.end(), {"--format", "html"});
    const Outcome page = run(withFormat);
    ASSERT_EQ(page.status, 0) << page.err;
    EXPECT_EQ(page.err, "");
    EXPECT_EQ(page.out.rfind("<!DOCTYPE html>\n", 0), 0u);
    EXPECT_EQ(countOf(page.out, "<article class=\"poem\">"), 3u);
    EXPECT_NE(
        page.out.find(
            "<p><span>ウタハコ</span> ・ <span>p</span> ・ <span>選択幅 10</span> ・ <span>行数 "
            "4</span> ・ <span>フレーズ数 1〜6</span> ・ <span>種 42</span> ・ <span>3 "
            "編</span></p>"),
        std::string::npos)
        << page.out;

    // Every line of the text output, in its order, as one paragraph of the page, with a break
    // allowed between its phrases.
    EXPECT_GT(countOf(page.out, "<wbr>"), 0u);
    std::string paragraphs = page.out;
    for (const std::string_view mark : {"<wbr>", " class=\"phrased\""}) {
        for (std::size_t found; (found = paragraphs.find(mark)) != std::string::npos;) {
            paragraphs.erase(found, mark.size());
        }
    }
    std::size_t at = 0;
    std::size_t lines = 0;
    for (std::size_t start = 0; start < text.out.size();) {
        const std::size_t end = text.out.find('\n', start);
        const std::string line = text.out.substr(start, end - start);
        start = end + 1;
        if (line.empty()) {
            continue; // between poems
        }
        at = paragraphs.find("<p>" + escaped(line) + "</p>\n", at);
        ASSERT_NE(at, std::string::npos) << line;
        ++lines;
    }
    EXPECT_EQ(lines, 12u);
    EXPECT_EQ(countOf(paragraphs, "<p>"), 12u + 1u);

    // The same page again, in the attached form; text is the default.
    withFormat.resize(args.size());
    withFormat.push_back("--format=html");
    EXPECT_EQ(run(withFormat).out, page.out);
    withFormat.back() = "--format=text";
    EXPECT_EQ(run(withFormat).out, text.out);

    // Only the page's own line ends change with --crlf, and each gets one CR on every system.
    withFormat.back() = "--format=html";
    withFormat.push_back("--crlf");
    const Outcome crlf = run(withFormat);
    EXPECT_EQ(countOf(crlf.rawOut, "\r\n"), countOf(page.out, "\n"));
    EXPECT_EQ(countOf(crlf.rawOut, "\r"), countOf(page.out, "\n"));
    std::string stripped = crlf.rawOut;
    std::erase(stripped, '\r');
    EXPECT_EQ(stripped, page.out);
}

// A page made without a seed names the seed it was made from, and that seed makes it again.
TEST_F(Cli, PageWithoutASeedNamesOneThatMakesItAgain)
{
    const std::string file = write("p", richFile());
    const Outcome page = run({"-f", file, "-b", "10", "-r", "5", "--format", "html"});
    ASSERT_EQ(page.status, 0) << page.err;
    const std::size_t at = page.out.find("<span>種 ");
    ASSERT_NE(at, std::string::npos);
    const std::size_t start = at + std::string("<span>種 ").size();
    const std::string seed = page.out.substr(start, page.out.find('<', start) - start);
    ASSERT_FALSE(seed.empty());
    EXPECT_EQ(seed.find_first_not_of("0123456789"), std::string::npos) << seed;
    EXPECT_EQ(run({"-f", file, "-b", "10", "-r", "5", "--format", "html", "-s", seed}).out,
              page.out);
}

// A page in code page 932 is declared so, and what the code page lacks still shows.
TEST_F(Cli, PageInCodePage932SaysSoAndKeepsEveryCharacter)
{
    const std::string file = write("p", "EOS 春の\r\n春の 𠮷野家 EOS\r\n𠮷野家 EOS");
    const Outcome page = run(
        {"-f", file, "-b", "0", "-r", "1", "-s", "1", "--format", "html", "--encoding", "cp932"});
    ASSERT_EQ(page.status, 0) << page.err;
    EXPECT_NE(page.out.find("<meta charset=\"Shift_JIS\">"), std::string::npos);
    EXPECT_NE(
        page.out.find("<p class=\"phrased\">\x8F\x74\x82\xCC<wbr>&#x20BB7;\x96\xEC\x89\xC6</p>"),
        std::string::npos);
    EXPECT_EQ(page.out.find('?'), std::string::npos);
    // In UTF-8 the character itself.
    EXPECT_NE(run({"-f", file, "-b", "0", "-r", "1", "-s", "1", "--format", "html"})
                  .out.find("<p class=\"phrased\">春の<wbr>𠮷野家</p>"),
              std::string::npos);
}

TEST_F(Cli, PageFormatErrors)
{
    const std::string file = write("p", richFile());
    struct Case
    {
        std::vector<std::string> args;
        std::string inMessage;
    };
    const std::vector<Case> cases{
        {{"--format", "xml"}, "形式「xml」は text か html"},
        {{"--format", ""}, "形式「」は text か html"},
        {{"-f", file, "--format=HTML"}, "形式「HTML」"},
        {{"--format"}, "--format には値が要ります"},
    };
    for (const Case& c : cases) {
        const Outcome result = run(c.args);
        EXPECT_EQ(result.status, 2) << c.args.back();
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.inMessage), std::string::npos) << result.err;
    }
    // A file that cannot be used leaves no half page behind.
    const Outcome missing = run({"-f", "missing", "--format", "html"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    const Outcome rows = run({"-f", file, "-r", "abc", "--format", "html"});
    EXPECT_EQ(rows.status, 1);
    EXPECT_EQ(rows.out, "");
}

TEST_F(Cli, WritesUtf8FromCp932)
{
    // 花 and 春風 in code page 932.
    const std::string file = write("p", "EOS \x89\xD4\r\n\x89\xD4 \x8F\x74\x95\x97\r\n"
                                        "\x8F\x74\x95\x97 EOS");
    EXPECT_EQ(run({"-f", file, "-r", "1", "-b", "0", "--min", "9", "--max", "9"}).out, "花春風\n");
}

// UTF-16 is named, with the fix, by poems and check alike; nothing is written to stdout.
TEST_F(Cli, NamesAUtf16PhraseFile)
{
    const auto [le, be] = utahako::test::utf16Sample();
    for (const std::string& bytes : {"\xFF\xFE" + le, "\xFE\xFF" + be, le, be}) {
        const std::string file = write("phrase_m", bytes);
        for (const Outcome& outcome : {run({"-f", file}), run({"check", file})}) {
            EXPECT_EQ(outcome.status, 1) << testing::PrintToString(bytes);
            EXPECT_EQ(outcome.out, "");
            EXPECT_NE(
                outcome.err.find("は UTF-16 です。UTF-8 かコードページ 932 で保存してください。"),
                std::string::npos)
                << outcome.err;
        }
    }
}

TEST_F(Cli, CheckReportsAUsableFile)
{
    write("phrase_m", "EOS a b\r\na b EOS\r\nb c\r\na x\r\nc b");
    const Outcome result = run({"check"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    for (const char* expected :
         {"ファイル: ", "phrase_m\n", "文字コード: ASCII\n", "行数: 5\n", "キー数: 4\n",
          "開始フレーズ: 2 個 「a」「b」\n", "「a」 2 行目を使い、使われない行は 4 行目\n",
          "行末が空白の行: なし\n", "終わらない行: 幅 0〜10 ", "例: 「b」 → 「c」 → 「b」\n",
          "判定: 使えます\n"}) {
        EXPECT_NE(result.out.find(expected), std::string::npos) << expected << "\n" << result.out;
    }
}

TEST_F(Cli, CheckReportsAnUnusableFileAndExitsOne)
{
    const Outcome result = run({"check", write("lf", "EOS\na\n")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("ファイル全体が 1 行として読まれます"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("判定: 使えません"), std::string::npos) << result.out;
    EXPECT_NE(result.err.find("開始フレーズ"), std::string::npos) << result.err;
}

// Usable, but read otherwise than its author meant: a status of its own, and the reasons.
TEST_F(Cli, CheckExitsThreeForAFileReadOtherwiseThanMeant)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"lf", "EOS a\na b EOS\nb EOS\n",
         "  - 改行が LF だけなので、ファイル全体が 1 行として読まれます\n"},
        {"tab", "EOS a<TAB>b\r\nb EOS",
         "  - 「<TAB>」が文字のまま入っていて、フレーズを区切りません\n"},
        {"space", "EOS a\r\na \r\n",
         "  - 行末の空白のために、行の最後が空のフレーズになっています\n"},
    };
    for (const Case& c : cases) {
        const Outcome result = run({"check", write(c.name, c.bytes)});
        EXPECT_EQ(result.status, 3) << c.name << ": " << result.err;
        EXPECT_EQ(result.err, "") << c.name;
        EXPECT_NE(
            result.out.find("判定: 使えますが、書いた人の思ったとおりには読まれていないようです\n"),
            std::string::npos)
            << result.out;
        EXPECT_NE(result.out.find(c.reason), std::string::npos) << result.out;
    }
    // The same text with a real tab and CR LF is simply usable.
    EXPECT_EQ(run({"check", write("fine", "EOS a\tb\r\nb EOS\r\n")}).status, 0);
}

TEST_F(Cli, HelpNamesTheThreeVerdicts)
{
    const Outcome result = run({"check", "--help"});
    EXPECT_EQ(result.status, 0);
    for (const char* expected :
         {"使えます        問題は見つかりません (終了コード 0)", "(終了コード 3)",
          "使えません      開始フレーズがなく", "3 check"}) {
        EXPECT_NE(result.out.find(expected), std::string::npos) << expected << "\n" << result.out;
    }
}

TEST_F(Cli, CheckNamesCp932AndMissingLines)
{
    const Outcome result = run({"check", write("p", "EOS \x89\xD4\r\n\x89\xD4 q EOS")});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("文字コード: CP932\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("自分の行がないフレーズ: 1 個"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("「q」 2 行目"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("終わらない行: なし\n"), std::string::npos) << result.out;
}

// Paths and bytes that Windows once read differently: each is read or refused with the same
// output and the same message on both systems.
TEST_F(Cli, BadPathsAndBytesGiveTheSameResultEverywhere)
{
    // 花 and 春風 in code page 932.
    const std::string flowers = "EOS \x89\xD4\r\n\x89\xD4 \x8F\x74\x95\x97\r\n\x8F\x74\x95\x97 EOS";
    const std::vector<std::string> oneLine{"-r", "1", "-b", "0", "--min", "9", "--max", "9"};

    // Beyond MAX_PATH (260) as a whole, each folder name well within the limit of 255.
    std::string deep = "長い";
    while ((m_dir / utahako::test::fromUtf8(deep)).u16string().size() < 320) {
        deep += "/フォルダーの名前はここまで";
    }
    const std::filesystem::path deepDir = m_dir / utahako::test::fromUtf8(deep);
    std::filesystem::create_directories(utahako::systemPath(deepDir));
    {
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
            utahako::openForWriting(deepDir / "phrase_m", utahako::WriteMode::Truncate),
            std::fclose);
        ASSERT_TRUE(file);
        std::fwrite(flowers.data(), 1, flowers.size(), file.get());
    }

    struct Case
    {
        std::string name;
        std::filesystem::path cwd; // relative to the test's folder
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string inErr;
    };
    const std::string japaneseFolder = "詩の フォルダー";
    write(japaneseFolder + "/phrase_m", flowers);
    // Neither Hangul nor an emoji has a place in code page 932 or 1252.
    const std::string korean = write("한글 🌸.txt", flowers);
    const std::vector<Case> cases{
        {"Japanese folder, -f", "", {"-f", japaneseFolder + "/phrase_m"}, 0, "花春風\n", ""},
        {"Japanese folder, current",
         utahako::test::fromUtf8(japaneseFolder),
         {},
         0,
         "花春風\n",
         ""},
        {"long path, -f", "", {"-f", utf8(deepDir / "phrase_m")}, 0, "花春風\n", ""},
        {"long path, relative", "", {"-f", deep + "/phrase_m"}, 0, "花春風\n", ""},
        {"name outside the code page", "", {"-f", korean}, 0, "花春風\n", ""},
        {"missing name outside the code page",
         "",
         {"-f", "없는 🌸"},
         1,
         "",
         "「" + utf8(m_dir / utahako::test::fromUtf8("없는 🌸")) +
             "」を読み込めません: ファイルが見つかりません。"},
        // A lone lead byte is one damaged character, never the line end after it nor the end.
        {"lone lead byte before CR LF and at the end",
         "",
         {"-f", write("damaged", "EOS a\x82\r\na\x82 EOS\r\nz\x82")},
         0,
         "a\xEF\xBF\xBD\n",
         ""},
        {"lone lead byte as the whole phrase",
         "",
         {"-f", write("cut", "EOS \x82")},
         0,
         "\xEF\xBF\xBD\n",
         ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), oneLine.begin(), oneLine.end());
        const Outcome result = runIn(m_dir / c.cwd, args);
        EXPECT_EQ(result.status, c.status) << c.name << ": " << result.err;
        EXPECT_EQ(result.out, c.out) << c.name;
        EXPECT_NE(result.err.find(c.inErr), std::string::npos) << c.name << ": " << result.err;
    }

    const Outcome check = run({"check", utf8(m_dir / "damaged")});
    EXPECT_NE(check.out.find("行数: 3\n"), std::string::npos) << check.out;
}

} // namespace

namespace {

// A FIFO nobody writes to, a device, a named pipe, CON: each is refused at once with the reason,
// by generation and by check alike, and nothing is written to stdout.
TEST_F(Cli, FilesThatAreNoFilesAreRefusedAtOnce)
{
    const utahako::test::SpecialFiles special(m_dir);
    ASSERT_FALSE(special.files().empty());
    for (const utahako::test::SpecialFile& file : special.files()) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"-f", utf8(file.path)},
              std::vector<std::string>{"check", utf8(file.path)}}) {
            const Outcome result = run(args);
            EXPECT_EQ(result.status, 1) << file.kind << " " << args[0] << ": " << result.err;
            EXPECT_EQ(result.out, "") << file.kind;
            EXPECT_NE(result.err.find("ふつうのファイルではありません"), std::string::npos)
                << file.kind << ": " << result.err;
        }
    }
}

TEST_F(Cli, PhraseMAsAFifoInTheCurrentFolderIsRefused)
{
    const utahako::test::SpecialFiles special(m_dir);
    const auto fifo = std::find_if(special.files().begin(), special.files().end(),
                                   [](const auto& file) { return file.kind.starts_with("FIFO"); });
    if (fifo == special.files().end()) {
        GTEST_SKIP() << "no FIFO on this system";
    }
    std::filesystem::rename(fifo->path, m_dir / "phrase_m");
    const Outcome result = run({});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.err.find("ふつうのファイルではありません"), std::string::npos) << result.err;
}

// A full disk: the program stops at the first failed write, says so and exits 1, rather than
// making a million poems for nothing.
TEST_F(Cli, StopsAtTheFirstFailedWrite)
{
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full on this system";
    }
    const std::string phrases = write("phrase_m", richFile());
    const auto started = std::chrono::steady_clock::now();
    const Outcome result = utahako::test::runProgramWritingTo(
        fromUtf8(UTAHAKO_CLI), {"-f", phrases, "-n", "100000000", "-s", "1"}, m_dir, "/dev/full");
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(countOf(result.err, "出力に失敗しました"), 1u) << result.err;
    // A hundred million poems take minutes; the first failure comes after a few kilobytes.
    EXPECT_LT(took, std::chrono::seconds(20));

    const auto pageStarted = std::chrono::steady_clock::now();
    const Outcome page = utahako::test::runProgramWritingTo(
        fromUtf8(UTAHAKO_CLI), {"-f", phrases, "-n", "100000000", "-s", "1", "--format", "html"},
        m_dir, "/dev/full");
    EXPECT_EQ(page.status, 1);
    EXPECT_EQ(countOf(page.err, "出力に失敗しました"), 1u) << page.err;
    EXPECT_LT(std::chrono::steady_clock::now() - pageStarted, std::chrono::seconds(20));
}

// Every help goes to stdout the same way: a help that could not be written is no success.
TEST_F(Cli, AHelpThatCannotBeWrittenFails)
{
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full on this system";
    }
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"check", "-h"}, {"build", "--help"}}) {
        const Outcome result =
            utahako::test::runProgramWritingTo(fromUtf8(UTAHAKO_CLI), args, m_dir, "/dev/full");
        EXPECT_EQ(result.status, 1) << args.back();
        EXPECT_EQ(countOf(result.err, "出力に失敗しました"), 1u) << result.err;
    }
}

// UTF-8 with a bad byte and a character cut off at the end reads as UTF-8, each bad byte one
// U+FFFD, in the poem and in check, which names the lines.
TEST_F(Cli, DamagedUtf8ReadsAsUtf8AndCheckNamesTheLines)
{
    // A bad byte after 海, and a last line cut in the middle of 夜.
    const std::string damaged = "EOS 夜の 静かな\r\n夜の 海\xFF EOS\r\n静かな 街 EOS\r\n"
                                "海\xFF EOS\r\n街 EOS\r\n雨が 降る EOS\r\n降る EOS\r\n\xE5\xA4";
    const std::string file = write("damaged", damaged);
    const Outcome poem =
        run({"-f", file, "-r", "1", "-b", "0", "--min", "9", "--max", "9", "-s", "1"});
    EXPECT_EQ(poem.status, 0) << poem.err;
    EXPECT_EQ(poem.out, "夜の海\xEF\xBF\xBD\n");

    const Outcome check = run({"check", file});
    EXPECT_EQ(check.status, 3) << check.err;
    EXPECT_NE(check.out.find("文字コード: UTF-8\n"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("読めないバイト (� として読みます): 4 個、2, 4, 8 行目\n"),
              std::string::npos)
        << check.out;
    EXPECT_NE(check.out.find("UTF-8 として読めないバイトがあり"), std::string::npos) << check.out;
}

// Every kind of text the program writes, in English and in Japanese: the usages, the usage
// errors of each command, a library's error, and check's report with every finding. The files
// hold no Japanese, so a Japanese character in the English is a text left untranslated.
TEST_F(Cli, SpeaksTheUsersLanguage)
{
    const std::string odd =
        write("odd_m", std::string("EOS a b\r\na b\r\nb a\r\na c\r\nq  \nx\r\n<TAB>y\r\nz\x01 "
                                   "\x00 w\r\n",
                                   34));
    const std::string oneLine = write("one_m", "EOS a\na EOS\n");
    const std::string bytes = write("bytes_m", "EOS a\r\na \xff\xfe EOS\r\n");
    const std::string noStart = write("none_m", "a b\r\n");
    // Start phrases near "ad", and no line of seven mora.
    const std::string near = write("near_m", "EOS ab ac\r\nab EOS\r\nac EOS\r\n");
    const std::vector<std::vector<std::string>> cases{
        {"--help"},
        {"build", "--help"},
        {"build"},
        {"build", "a.txt", "-o", ""},
        {"--bogus"},
        {"-r"},
        {"--crlf=yes"},
        {"stray"},
        {"-b", "99"},
        {"-s", "x"},
        {"-n", "0"},
        {"--encoding", "x"},
        {"--format", "x"},
        {"--form", "x"},
        {"--form", "haiku", "-r", "3"},
        {"--start", ""},
        {"-f", near, "--start", "ad"},
        {"-f", near, "--form", "7-7"},
        {"-f", "missing"},
        {"-f", utf8(m_dir)},
        {"check", odd},
        {"check", oneLine},
        {"check", bytes},
        {"check", noStart},
        {"check", odd, noStart},
    };
    const std::string folder = utf8(utahako::userPhraseFolder());
    for (const std::string language : {"en", "ja"}) {
        utahako::test::setEnvironment("UTAHAKO_LANGUAGE", language);
        for (const std::vector<std::string>& args : cases) {
            const Outcome result = run(args);
            // The user's phrase folder is named in Japanese whatever the language.
            std::string said = result.out + result.err;
            for (std::size_t at; (at = said.find(folder)) != std::string::npos;) {
                said.replace(at, folder.size(), "FOLDER");
            }
            EXPECT_FALSE(said.empty()) << args.front();
            EXPECT_EQ(hasJapanese(said), language == "ja") << language << ":\n" << said;
        }
    }
    if (!UTAHAKO_TEST_WINDOWS) {
        // Without a choice of its own the program follows the locale's messages, as the C
        // library reads them: LC_ALL before LC_MESSAGES before LANG.
        utahako::test::setEnvironment("UTAHAKO_LANGUAGE", "");
        utahako::test::setEnvironment("LC_ALL", "");
        utahako::test::setEnvironment("LC_MESSAGES", "ja_JP.UTF-8");
        utahako::test::setEnvironment("LANG", "en_US.UTF-8");
        EXPECT_TRUE(hasJapanese(run({"--bogus"}).err));
        utahako::test::setEnvironment("LC_ALL", "en_GB.UTF-8");
        EXPECT_EQ(run({"--bogus"}).err,
                  "utahako-cli: unknown option: --bogus\nSee utahako-cli --help for more.\n");
        // Japanese stays the texts' language for every language without a translation.
        utahako::test::setEnvironment("LC_ALL", "de_DE.UTF-8");
        EXPECT_TRUE(hasJapanese(run({"--bogus"}).err));
    }
}

} // namespace
