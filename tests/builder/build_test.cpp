#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "builder/build.h"
#include "builder/mecab_segmenter.h"
#include "builder/segmenter.h"
#include "chain_test_support.h"
#include "cli/build_report.h"
#include "cli/commands.h"
#include "cli/help.h"
#include "cli/run_cli.h"
#include "generator/check.h"
#include "generator/phrase_table.h"
#include "generator/poem.h"
#include "generator/random_source.h"
#include "process_limits.h"
#include "special/special_files.h"
#include "test_support.h"
#include "text/encoder.h"
#include "text/file_read.h"
#include "text/file_write.h"

namespace utahako::builder {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Cuts at "／" so that a test chooses the phrases itself (an ASCII slash would read as a path).
class SlashSegmenter : public Segmenter
{
public:
    static constexpr std::string_view kSlash = "／";

    // Two marks in a row, or one at either end, give an empty phrase, and an empty sentence gives
    // one empty phrase. Leaving those out is up to buildPhraseFile.
    std::vector<std::string> segment(std::string_view sentence) override
    {
        std::vector<std::string> phrases;
        for (std::size_t start = 0;;) {
            const std::size_t slash = sentence.find(kSlash, start);
            // At the last phrase slash is npos, so the length is huge and substr cuts it down to
            // what is left of the sentence.
            phrases.emplace_back(sentence.substr(start, slash - start));
            if (slash == std::string_view::npos) {
                return phrases;
            }
            // The mark takes several bytes in UTF-8, so the step is its size and not one.
            start = slash + kSlash.size();
        }
    }
};

// Binary mode keeps CR LF as it stands on Windows too. A file that cannot be opened gives an empty
// string, so the comparison in the test fails instead of the read.
std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

// Copies each line, key first and successors after it, into a string of its own, so that the
// result does not hang on the table's lifetime.
Lines tableLines(const PhraseTable& table)
{
    Lines lines;
    for (std::size_t i = 0; i < table.lineCount(); ++i) {
        lines.emplace_back(table.slot(i));
    }
    return lines;
}

// What check looks for in a phrase file, all of it absent.
void expectCheckFindsNothing(const PhraseTable& table)
{
    const CheckReport report = checkPhraseTable(table);
    EXPECT_TRUE(report.usable());
    EXPECT_EQ(report.keyCount, table.lineCount());
    EXPECT_TRUE(report.repeatedKeys.empty());
    EXPECT_TRUE(report.missingLines.empty());
    EXPECT_TRUE(report.trailingSpaceLines.empty());
    EXPECT_TRUE(report.emptyPhraseLines.empty());
    EXPECT_TRUE(report.bareLineFeedLines.empty());
    EXPECT_FALSE(report.readsAsOneLine);
    EXPECT_TRUE(report.endless.breadths.empty());
}

// Poems at several breadths and seeds, each verse line a walk along the chains.
void expectPoemsWalkTheChains(const PhraseTable& table)
{
    const Lines lines = tableLines(table);
    for (const int breadth : {0, 2, 5, 10}) {
        // Four breadths times twenty seeds make 80 poems, each of nine rows. The seeds are fixed,
        // so the breadth and seed in a failure message are enough to get the same poem again.
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            SeededRandomSource random(seed);
            const std::string poem = GeneratePoem(table, {breadth, "9", "1", "6"}, random);
            std::size_t rows = 0;
            // Each round takes one verse up to its CR LF and steps over both bytes. The last verse
            // needs its line end as well, or the assertion ends this helper early; the test that
            // called it goes on.
            for (std::size_t at = 0; at < poem.size(); ++rows) {
                const std::size_t end = poem.find("\r\n", at);
                ASSERT_NE(end, std::string::npos);
                const std::string verse = poem.substr(at, end - at);
                EXPECT_TRUE(test::isWalk(verse, lines))
                    << "breadth " << breadth << ", seed " << seed << ": " << verse;
                at = end + 2;
            }
            EXPECT_EQ(rows, 9u);
        }
    }
}

class BuildTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::random_device device;
        // The random number in the name keeps test processes that run side by side out of each
        // other's folder, which TearDown removes whole.
        m_dir = fs::temp_directory_path() / ("utahako-build-test-" + std::to_string(device()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Writes the bytes exactly as given, line ends and malformed sequences included. The stream is
    // a temporary that closes at the end of its statement, so the file is complete when the path
    // is returned.
    fs::path write(const std::string& name, const std::string& bytes)
    {
        const fs::path path = m_dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Each text becomes an input file of its own, text0.txt, text1.txt and so on, in the order
    // given. A second call in the same test overwrites those files, which does not matter to an
    // earlier BuildResult, as it holds its bytes in memory.
    BuildResult build(const std::vector<std::string>& texts, bool utf8 = false)
    {
        BuildOptions options;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            options.inputs.push_back(write("text" + std::to_string(i) + ".txt", texts[i]));
        }
        options.utf8 = utf8;
        return buildPhraseFile(options, m_segmenter);
    }

    fs::path m_dir;
    SlashSegmenter m_segmenter;
};

TEST_F(BuildTest, WritesCodePage932WithCrlfAndOneChainPerSentence)
{
    const BuildResult result = build({"雨が／降る。雨が／止む\n夜の／雨が／降る！\r\n"});
    // 降る！ is a phrase of its own; counts order the lines and the successors.
    const PhraseTable table = PhraseTable::fromBytes(result.bytes);
    EXPECT_EQ(table.encoding(), Encoding::Cp932);
    // 雨が opens two sentences and 夜の one, so the first line reads EOS 雨が 雨が 夜の. 雨が occurs three
    // times and leads the other lines; the rest occur once each and keep the order in which the
    // text first has them.
    EXPECT_EQ(tableLines(table), (Lines{"EOS 雨が 雨が 夜の", "雨が 降る 止む 降る！", "降る EOS",
                                        "止む EOS", "夜の 雨が", "降る！ EOS"}));
    // The first LF stands right behind the first CR, there are as many of one as of the other, and
    // the bytes end in the pair. Counting bytes works in code page 932, since the second byte of a
    // character is never a control byte.
    EXPECT_EQ(result.bytes.find('\n') - 1, result.bytes.find('\r'));
    EXPECT_EQ(std::count(result.bytes.begin(), result.bytes.end(), '\n'),
              std::count(result.bytes.begin(), result.bytes.end(), '\r'));
    EXPECT_TRUE(result.bytes.ends_with("\r\n"));

    const BuildSummary& summary = result.summary;
    // A full stop and a line end both close a sentence, which makes three with 2 + 2 + 3 phrases.
    // The five distinct phrases and EOS take the six lines.
    EXPECT_EQ(summary.sentences, 3u);
    EXPECT_EQ(summary.phrases, 7u);
    EXPECT_EQ(summary.distinctPhrases, 5u);
    EXPECT_EQ(summary.lines, 6u);
    EXPECT_EQ(summary.dropped.count, 0u);
}

TEST_F(BuildTest, DropsAndCountsCharactersOutsideCodePage932)
{
    // 😀 alone is a phrase that vanishes, and its neighbours follow each other.
    const BuildResult result = build({"𠮷野家で／😀／食べる🍚。\n🌸が／咲く🌸"});
    EXPECT_EQ(tableLines(PhraseTable::fromBytes(result.bytes)),
              (Lines{"EOS 野家で が", "野家で 食べる", "食べる EOS", "が 咲く", "咲く EOS"}));
    // 🌸 is dropped twice, so the count is five while the examples name four characters, each once
    // and in the order of the text.
    EXPECT_EQ(result.summary.dropped.count, 5u);
    EXPECT_EQ(result.summary.dropped.examples, (Lines{"𠮷", "😀", "🍚", "🌸"}));
    EXPECT_EQ(result.summary.sentences, 2u);

    const std::string summary = cli::formatBuildSummary(result.summary, {});
    EXPECT_NE(summary.find("落とした文字 5"), std::string::npos) << summary;
    EXPECT_NE(summary.find("𠮷 😀 🍚 🌸"), std::string::npos) << summary;
}

TEST_F(BuildTest, CountsTheSentencesThatLostFootnoteMarksOrFaces)
{
    const BuildResult result = build({"雨が／降る^[1]。\n猫が／眠る :-)\n"});
    EXPECT_EQ(result.summary.marksRemoved, 2u);
    EXPECT_EQ(result.summary.sentences, 2u);
    const std::string summary = cli::formatBuildSummary(result.summary, {});
    EXPECT_NE(summary.find("注の印や顔文字を 2 文から除きました。"), std::string::npos) << summary;
}

TEST_F(BuildTest, Utf8OutputKeepsEveryCharacter)
{
    const BuildResult result = build({"𠮷野家で／😀／食べる"}, true);
    // Comparing the whole output also rules out a byte order mark before EOS. The table below has
    // to recognise UTF-8 from these bytes alone.
    EXPECT_EQ(result.bytes, "EOS 𠮷野家で\r\n𠮷野家で 😀\r\n😀 食べる\r\n食べる EOS\r\n");
    EXPECT_EQ(PhraseTable::fromBytes(result.bytes).encoding(), Encoding::Utf8);
    EXPECT_EQ(result.summary.dropped.count, 0u);
}

TEST_F(BuildTest, ReadsCodePage932TextAsItReadsUtf8)
{
    const std::string text = "雨が/降る夜に。\r\n猫が/眠る\r\n";
    DroppedCharacters dropped;
    const std::string cp932 = createCp932Encoder()->encode(text, dropped);
    // Both sides are built with the same options and differ just in the encoding of the input, so
    // equal bytes mean that the encoding left no trace in the result.
    EXPECT_EQ(build({cp932}).bytes, build({text}).bytes);
}

TEST_F(BuildTest, RemovesSpacesInsidePhrasesAndSkipsPhrasesLeftEmpty)
{
    // Holds an ASCII space, a tab and the ideographic space U+3000 (E3 80 80), inside phrases and
    // as whole phrases. The two blank phrases vanish, and so does the one spelled EOS, which could
    // not be told from the sentence mark in the file. 降る夜 is therefore followed directly by
    // に残る静かな朝.
    const BuildResult result =
        build({" 雨 が ／\t／\xE3\x80\x80／降　る\t夜／EOS／に残る静かな朝"});
    EXPECT_EQ(tableLines(PhraseTable::fromBytes(result.bytes)),
              (Lines{"EOS 雨が", "雨が 降る夜", "降る夜 に残る静かな朝", "に残る静かな朝 EOS"}));
}

TEST_F(BuildTest, EveryFileAddsItsSentences)
{
    // Neither text ends in a line end or a full stop, so the end of a file must close its
    // sentence; otherwise い would be followed by い. い occurs twice and leads the phrase lines, and
    // its successors EOS and う, seen once each, stay in the order of the text.
    const BuildResult result = build({"あ／い", "い／う"}, true);
    EXPECT_EQ(result.bytes, "EOS あ い\r\nい EOS う\r\nあ い\r\nう EOS\r\n");
}

TEST_F(BuildTest, SameTextSameBytes)
{
    // Gives 17 + 5 + 29 = 51 distinct phrases with many equal counts: every 鳥 occurs 60 times, for
    // instance. Equal counts must be put in order by something that does not change from run to
    // run.
    std::ostringstream text;
    for (int i = 0; i < 300; ++i) {
        text << "花" << i % 17 << "／鳥" << i % 5 << "／風" << i % 29 << "。";
    }
    EXPECT_EQ(build({text.str()}).bytes, build({text.str()}).bytes);
}

TEST_F(BuildTest, KeepsToThirtyThousandAndOneLines)
{
    // 36,000 distinct phrases in pairs; the first 5,000 come twice.
    std::string text;
    for (int i = 0; i < 18000; ++i) {
        text += "前" + std::to_string(i) + "／後" + std::to_string(i) + "\n";
    }
    for (int i = 0; i < 2500; ++i) {
        text += "前" + std::to_string(i) + "／後" + std::to_string(i) + "\n";
    }
    const BuildResult result = build({text});
    // EOS takes one of the 30,001 lines, which leaves 30,000 for phrases and drops 6,000 of the
    // 36,000. The 5,000 phrases seen twice go first, then the earliest 25,000 of those seen once,
    // so the pairs 0 to 14999 stay whole.
    EXPECT_EQ(result.summary.lines, PhraseTable::kSlotCount);
    EXPECT_EQ(result.summary.droppedPhrases, 36000u - 30000u);
    const PhraseTable table = PhraseTable::fromBytes(result.bytes);
    ASSERT_EQ(table.lineCount(), PhraseTable::kSlotCount);
    // A successor is written once for each time it was seen, and the first 2,500 pairs were seen
    // twice.
    EXPECT_EQ(table.slot(1), "前0 後0 後0");
    EXPECT_EQ(table.slot(2), "後0 EOS EOS");
    // Losing a line must also take the phrase out of the lines that lead to it. 前15000 to 前17999
    // open sentences but have no line here, so leaving them in the EOS line would be reported as
    // missing lines.
    expectCheckFindsNothing(table);
}

TEST_F(BuildTest, ReportsProgressOnLargeInputs)
{
    BuildOptions options;
    options.inputs = {write("a.txt", "雨が／降る。\n"), write("b.txt", "風が／吹く。\n")};
    std::string progress;
    std::vector<int> percents;
    const auto report = [&](int percent) {
        percents.push_back(percent);
        progress += cli::formatBuildProgress(percent);
    };
    buildPhraseFile(options, m_segmenter, report);
    // The two short texts stay below the default progressBytes, so nothing is reported. Setting it
    // to 1 below makes the same texts count as large.
    EXPECT_EQ(progress, "");

    options.progressBytes = 1;
    buildPhraseFile(options, m_segmenter, report);
    EXPECT_NE(progress.find("50%\n"), std::string::npos) << progress;
    EXPECT_TRUE(progress.ends_with("100%\n")) << progress;
    // Each tenth once and in order, though two files and their sentences pass it.
    EXPECT_EQ(percents, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_TRUE(progress.starts_with("解析中… 10%\n")) << progress;
}

TEST_F(BuildTest, RefusesTextsThatCannotBeReadOrHoldNoPhrase)
{
    BuildOptions options;
    options.inputs = {m_dir / "missing.txt"};
    try {
        buildPhraseFile(options, m_segmenter);
        FAIL() << "no error";
    } catch (const BuildError& error) {
        EXPECT_NE(std::string(error.what()).find("missing.txt"), std::string::npos);
    }
    options.inputs = {m_dir};
    EXPECT_THROW(buildPhraseFile(options, m_segmenter), BuildError);
    // Full stops, blank lines, spaces and one character that code page 932 lacks: after cutting
    // and dropping no phrase remains, and that is an error instead of an empty file.
    options.inputs = {write("empty.txt", "。。。\n\n 🌸 \n")};
    EXPECT_THROW(buildPhraseFile(options, m_segmenter), BuildError);
    // FF FE is the byte order mark of little-endian UTF-16. FE FF further down is the big-endian
    // one, and both have to be recognised.
    options.inputs = {write("utf16.txt", std::string("\xFF\xFE\x28\x96", 4))};
    EXPECT_THROW(buildPhraseFile(options, m_segmenter), BuildError);

    // The name in the message is UTF-8 like the rest, whatever the system's code page holds.
    const fs::path named = m_dir / utahako::test::fromUtf8("ユニコード😀.txt");
    std::ofstream(named, std::ios::binary) << std::string("\xFE\xFF\x96\x28", 4);
    options.inputs = {named};
    try {
        buildPhraseFile(options, m_segmenter);
        ADD_FAILURE() << "built";
    } catch (const BuildError& error) {
        EXPECT_NE(std::string(error.what()).find("ユニコード😀.txt」は UTF-16 です"),
                  std::string::npos)
            << error.what();
    }
}

TEST_F(BuildTest, HalfWidthKatakanaThatPassForUtf8ReadBackAsCodePage932)
{
    // ﾂｱ is C2 B1 in the code page, which is also ± in UTF-8; the program reads it as meant.
    const BuildResult result = build({"ﾂｱ"});
    const PhraseTable table = PhraseTable::fromBytes(result.bytes);
    // C2 B1 is well-formed UTF-8, so a check for well-formed bytes alone would answer Utf8 here.
    EXPECT_EQ(table.encoding(), Encoding::Cp932);
    EXPECT_EQ(tableLines(table), (Lines{"EOS ﾂｱ", "ﾂｱ EOS"}));
    EXPECT_EQ(build({"ﾂｱ"}, true).bytes, "EOS ﾂｱ\r\nﾂｱ EOS\r\n");
}

TEST_F(BuildTest, PoemsFromTheBuiltFileWalkItsChains)
{
    // Several phrases recur so that the chains branch: 雨が is followed by 降る in two sentences and
    // by 止むと、 in another, and 降る both ends a sentence and leads to 日は、. With no phrase shared,
    // each poem line could merely repeat a sentence.
    const BuildResult result =
        build({"朝の／駅に／雨が／降る。古い／傘を／持って、／私は／町を／歩いた。"
               "雨が／止むと、／町の／灯りが／点いた。猫が／窓の／外を／見ている。"
               "雨が／降る／日は、／猫も／静かに／眠る。夜の／川に／月が／映る。"});
    const PhraseTable table = PhraseTable::fromBytes(result.bytes);
    expectCheckFindsNothing(table);
    expectPoemsWalkTheChains(table);
}

using WriteFileReplacing = utahako::test::TempDirTest;

// Uses the temporary folder of TempDirTest through an alias, which lets the suite carry the name
// of the function it tests.
TEST_F(WriteFileReplacing, ReplacesTheFileAndLeavesNothingElseBehind)
{
    const fs::path target = m_dir / "phrase_m";
    writeFileReplacing(target, "old\r\n");
    writeFileReplacing(target, "EOS a\r\na EOS\r\n");
    EXPECT_EQ(readBytes(target), "EOS a\r\na EOS\r\n");

    // Counting the entries of the folder finds a leftover temporary file whatever its name is.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
    // A folder that does not exist and a target that is itself a folder both have to end in
    // WriteError.
    EXPECT_THROW(writeFileReplacing(m_dir / "no-such-dir" / "phrase_m", "x"), WriteError);
    EXPECT_THROW(writeFileReplacing(m_dir, "x"), WriteError);
}

TEST_F(WriteFileReplacing, ReplacesTheFileALinkNamesAndKeepsTheLink)
{
    const fs::path target = m_dir / "phrase_m";
    writeFileReplacing(target, "EOS a\r\na EOS\r\n");
    const fs::path link = m_dir / "link";
    std::error_code error;
    fs::create_symlink(target, link, error);
    if (error) {
        // Windows lets only a privileged user make one, and Wine makes none.
        GTEST_SKIP() << "no symbolic link here: " << error.message();
    }
    writeFileReplacing(link, "EOS b\r\nb EOS\r\n");
    // symlink_status looks at the link itself, where status would follow it. Renaming a new file
    // onto the link's own path would leave a plain file here and the old bytes in the target.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(readBytes(target), "EOS b\r\nb EOS\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 2);
}

// Folders and names that the ANSI code page cannot hold, and a path beyond MAX_PATH (260).
TEST_F(WriteFileReplacing, WritesWhereTheNameHasNoPlaceInTheCodePage)
{
    // Each of the 24 steps adds a slash and 13 characters, so with the first two the relative part
    // alone comes to 2 + 24 × 14 = 338 characters, beyond 260 before the temporary folder is
    // counted.
    std::string deep = "長い";
    for (int i = 0; i < 24; ++i) {
        deep += "/フォルダーの名前はここまで";
    }
    for (const std::string& name :
         Lines{"詩の フォルダー/phrase_m", "한글/🌸 phrase", deep + "/phrase_m"}) {
        const fs::path target = m_dir / utahako::test::fromUtf8(name);
        fs::create_directories(systemPath(target.parent_path()));
        writeFileReplacing(target, "old\r\n");
        writeFileReplacing(target, "EOS a\r\na EOS\r\n");
        EXPECT_EQ(readFileBytes(target), "EOS a\r\na EOS\r\n") << name;
        try {
            // The folder to write in is missing, and the message must give its path in UTF-8 even
            // where the code page has no characters for it.
            writeFileReplacing(target.parent_path() / "missing" / "phrase_m", "x");
            ADD_FAILURE() << name;
        } catch (const WriteError& error) {
            EXPECT_NE(std::string(error.what()).find(utahako::test::utf8(target.parent_path())),
                      std::string::npos)
                << error.what();
        }
    }
}

// Runs the build command as "utahako-cli build" would, with its standard error captured.
int runBuild(std::vector<std::string> arguments, std::string* errors = nullptr)
{
    arguments.insert(arguments.begin(), {"utahako-cli", "build"});
    testing::internal::CaptureStderr();
    const int status = cli::runCommandLine(arguments);
    const std::string captured = testing::internal::GetCapturedStderr();
    if (errors) {
        *errors = captured;
    }
    return status;
}

TEST_F(BuildTest, CommandRefusesWrongUsage)
{
    std::string errors;
    // Wrong usage gives status 2, while a command that is well formed but fails gives 1. The cases
    // are no input at all, an unknown option, and an output option without a name in either
    // spelling.
    EXPECT_EQ(runBuild({}, &errors), 2);
    EXPECT_NE(errors.find("使い方"), std::string::npos);
    EXPECT_EQ(runBuild({"a.txt", "--bogus"}), 2);
    EXPECT_EQ(runBuild({"a.txt", "-o"}), 2);
    EXPECT_EQ(runBuild({"a.txt", "--output="}), 2);
    testing::internal::CaptureStdout();
    EXPECT_EQ(runBuild({"--help"}), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("--utf8"), std::string::npos);
}

// The output is one of the inputs under another name, a symbolic link or a hard link: refused
// before anything is read, and the text stays as it was.
TEST_F(BuildTest, CommandRefusesAnOutputThatIsOneOfItsInputs)
{
    const std::string text = "雨が降る。\n";
    const fs::path input = write("a.txt", text);
    const fs::path other = write("b.txt", text);
    // In the second command the clash is with the second input and the path is spelled with an
    // extra dot, so every input has to be checked, and by the file it names, not by its spelling.
    std::vector<std::vector<std::string>> commands = {
        {utahako::test::utf8(input), "-o", utahako::test::utf8(input)},
        {utahako::test::utf8(other), utahako::test::utf8(input), "-o",
         utahako::test::utf8(m_dir / "." / "a.txt")},
    };
    // The error_code overloads do not throw, so a system that makes no such link just leaves that
    // case out and still runs the others.
    std::error_code error;
    fs::create_symlink(input, m_dir / "link", error);
    if (!error) {
        commands.push_back({utahako::test::utf8(input), "-o", utahako::test::utf8(m_dir / "link")});
    }
    fs::create_hard_link(input, m_dir / "hard", error);
    if (!error) {
        commands.push_back({utahako::test::utf8(input), "-o", utahako::test::utf8(m_dir / "hard")});
    }
    for (const auto& command : commands) {
        std::string errors;
        EXPECT_EQ(runBuild(command, &errors), 1) << command.back();
        EXPECT_NE(errors.find("と同じファイルです"), std::string::npos) << errors;
        EXPECT_EQ(readBytes(input), text);
    }

    // No -o: phrase_m in the current folder, which is the input here.
    const fs::path phraseM = write("phrase_m", text);
    const fs::path before = fs::current_path();
    // The current folder belongs to the whole process. It is set back before the checks, so that a
    // failure cannot leave it changed for later tests, and before TearDown, since Windows does not
    // remove a folder that is current.
    fs::current_path(m_dir);
    std::string errors;
    const int status = runBuild({"phrase_m"}, &errors);
    fs::current_path(before);
    EXPECT_EQ(status, 1) << errors;
    EXPECT_NE(errors.find("と同じファイルです"), std::string::npos) << errors;
    EXPECT_EQ(readBytes(phraseM), text);
}

// Programs, images and random bytes give phrase files of junk: refused with the reason. A text
// with a damaged byte here and there is text all the same, read as UTF-8.
TEST_F(BuildTest, RefusesInputThatIsNoText)
{
    // The standard fixes the output of mt19937 for a given seed, so the noise is the same on each
    // platform.
    std::mt19937 random(19);
    std::string noise(1 << 20, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random());
    }
    // Among a million random bytes some 4,000 are NUL, and they would decide the matter first.
    // Replacing them makes the other reason show.
    std::string noiseWithoutNul = noise;
    std::replace(noiseWithoutNul.begin(), noiseWithoutNul.end(), '\0', 'x');
    // The literal is split because E is a hexadecimal digit: written as one, the escape would run
    // on into the letters.
    std::string program = "\x7F"
                          "ELF\x02\x01\x01";
    // The nine NULs are added as a counted string, as a plain literal would end at the first of
    // them. Control characters follow as well, yet the NUL is the reason expected, and the
    // readable sentence between them does not change that.
    program += std::string(9, '\0') + "雨が降る。" + std::string(64, '\x01');
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"random bytes", noise, "NUL バイト"},
        {"random bytes without NUL", noiseWithoutNul, "読めないバイトか制御文字"},
        {"a program", program, "NUL バイト"},
        {"control characters", "雨が\x01\x02\x03\x04降る。", "読めないバイトか制御文字"},
    };
    BuildOptions options;
    for (const Case& c : cases) {
        options.inputs = {write(c.name, c.bytes)};
        try {
            buildPhraseFile(options, m_segmenter);
            ADD_FAILURE() << c.name << ": built";
        } catch (const BuildError& error) {
            EXPECT_NE(std::string(error.what()).find("テキストではないようです"), std::string::npos)
                << c.name << ": " << error.what();
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos)
                << c.name << ": " << error.what();
        }
    }

    const BuildResult damaged =
        build({"夜の／海を／見た。\xFF雨が／降る。古い／町の／灯り。"}, true);
    const PhraseTable table = PhraseTable::fromBytes(damaged.bytes);
    // The bad byte is read as U+FFFD, and like every mark of an unreadable byte left out.
    EXPECT_EQ(table.slot(0), "EOS 夜の 雨が 古い");
    // U+FFFD could be written in UTF-8, so it is left out by rule and not for want of a code. It
    // still counts as one dropped character, and 雨が opens its sentence without it.
    EXPECT_EQ(damaged.summary.dropped.count, 1u);
}

// The segmenter of a sentence longer than its runs, recording the longest text it was given.
class LongestRunSegmenter : public SlashSegmenter
{
public:
    std::vector<std::string> segment(std::string_view sentence) override
    {
        m_longest = std::max(m_longest, sentence.size());
        return SlashSegmenter::segment(sentence);
    }
    std::size_t m_longest = 0;
};

// A sentence without an end mark for megabytes reaches the segmenter in bounded runs, each cut
// after a whole phrase, so no phrase is lost or broken, and the summary counts it.
TEST_F(BuildTest, ReadsALongSentenceInRunsCutAfterWholePhrases)
{
    std::string sentence;
    for (int i = 0; i < 50000; ++i) {
        sentence += "雨が／降る／";
    }
    BuildOptions options;
    options.utf8 = true;
    options.inputs = {write("long.txt", sentence + "。\n短い／文。\n")};
    LongestRunSegmenter segmenter;
    const BuildResult result = buildPhraseFile(options, segmenter);
    EXPECT_LE(segmenter.m_longest, kLongestSegmenterRun);
    EXPECT_EQ(result.summary.longSentences, 1u);
    EXPECT_EQ(result.summary.sentences, 2u);
    EXPECT_EQ(result.summary.phrases, 100002u);
    EXPECT_EQ(result.summary.distinctPhrases, 4u);
    const std::string summary = cli::formatBuildSummary(result.summary, options);
    EXPECT_NE(summary.find("長い文 (1024 バイトを超える) 1 文は、区切って読みました。"),
              std::string::npos)
        << summary;
}

// Cuts as SlashSegmenter does and can have segmenters beside it; a sentence holding "故障"
// makes one of those throw, as MeCab running out of memory would.
class BesideSegmenter : public SlashSegmenter
{
public:
    explicit BesideSegmenter(bool beside = false)
        : m_beside(beside)
    {
    }
    std::vector<std::string> segment(std::string_view sentence) override
    {
        if (m_beside && sentence.find("故障") != std::string_view::npos) {
            throw std::bad_alloc();
        }
        return SlashSegmenter::segment(sentence);
    }
    std::unique_ptr<Segmenter> beside() override { return std::make_unique<BesideSegmenter>(true); }

private:
    bool m_beside;
};

// Sentences cut on threads beside the chaining come out as one segmenter gives them, in the
// order of the text, long sentences read in runs among them, and a failure on a thread reaches
// the caller.
TEST_F(BuildTest, SentencesCutBesideTheChainingGiveTheSameFile)
{
    std::mt19937 random(7);
    const std::vector<std::string> words = {"雨が", "降る", "街の", "灯りは", "静かに", "消えて",
                                            "夜を", "歩く", "人の", "影が",   "ＡＢＣ", "ñ"};
    std::string text;
    for (int sentence = 0; sentence < 2000; ++sentence) {
        const std::size_t length = sentence % 500 == 3 ? 400 : 1 + random() % 8;
        for (std::size_t i = 0; i < length; ++i) {
            text += words[random() % words.size()] + "／";
        }
        text += words[random() % words.size()] + "。\n";
    }
    BuildOptions options;
    options.inputs = {write("many.txt", text)};
    BesideSegmenter segmenter;
    options.workers = 0;
    const BuildResult alone = buildPhraseFile(options, segmenter);
    EXPECT_EQ(alone.summary.longSentences, 4u);
    for (const std::size_t workers : {1u, 3u}) {
        options.workers = workers;
        const BuildResult beside = buildPhraseFile(options, segmenter);
        EXPECT_EQ(beside.bytes, alone.bytes) << workers;
        EXPECT_EQ(beside.summary.sentences, alone.summary.sentences);
        EXPECT_EQ(beside.summary.phrases, alone.summary.phrases);
        EXPECT_EQ(beside.summary.dropped.count, alone.summary.dropped.count);
        EXPECT_EQ(beside.summary.longSentences, alone.summary.longSentences);
    }

    options.inputs = {write("broken.txt", text + "故障の／文。\n" + text)};
    options.workers = 2;
    EXPECT_THROW(buildPhraseFile(options, segmenter), std::bad_alloc);
}

// All the inputs together are bounded, and refused before any is read: the first, which is no
// text, is never looked at. A sparse file that says it holds a gigabyte is refused by its size.
TEST_F(BuildTest, BoundsItsInput)
{
    BuildOptions options;
    options.maxInputBytes = 100;
    options.inputs = {write("a.txt", std::string(60, '\0')),
                      write("b.txt", std::string(60, 'b') + "。")};
    try {
        buildPhraseFile(options, m_segmenter);
        FAIL() << "built";
    } catch (const BuildError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("b.txt"), std::string::npos) << message;
        EXPECT_NE(message.find("合わせて 0 MB (100 バイト) まで"), std::string::npos) << message;
        EXPECT_EQ(message.find("NUL"), std::string::npos) << message;
    }

    const fs::path sparse = write("sparse.txt", "");
    std::error_code error;
    fs::resize_file(sparse, std::uintmax_t{1} << 30, error);
    if (error) {
        GTEST_SKIP() << "no sparse file here: " << error.message();
    }
    options = BuildOptions{};
    options.inputs = {sparse};
    try {
        buildPhraseFile(options, m_segmenter);
        FAIL() << "built";
    } catch (const BuildError& error) {
        EXPECT_NE(std::string(error.what()).find("64 MB (67108864 バイト)"), std::string::npos)
            << error.what();
    }
}

TEST_F(BuildTest, FilesThatAreNoFilesAreRefused)
{
    const utahako::test::SpecialFiles special(m_dir);
    BuildOptions options;
    // Opening or reading a pipe without a writer would wait, so what kind of file it is has to be
    // settled before any read. Each kind must end in the same message.
    for (const utahako::test::SpecialFile& file : special.files()) {
        options.inputs = {file.path};
        try {
            buildPhraseFile(options, m_segmenter);
            ADD_FAILURE() << file.kind << ": built";
        } catch (const BuildError& error) {
            EXPECT_NE(std::string(error.what()).find("ふつうのファイルではありません"),
                      std::string::npos)
                << file.kind << ": " << error.what();
        }
    }
}

// Nobody reads a FIFO nobody has open: writing would wait for a reader for good.
TEST_F(WriteFileReplacing, APipeWithoutAReaderIsRefusedAtOnce)
{
    const utahako::test::SpecialFiles special(m_dir);
    const auto& files = special.files();
    // Finds the entry by the exact text of its kind. If that text changes in the list of special
    // files, this test skips itself instead of failing.
    const auto fifo = std::find_if(files.begin(), files.end(), [](const auto& file) {
        return file.kind == "FIFO without a writer";
    });
    if (fifo == files.end()) {
        GTEST_SKIP() << "no FIFO here";
    }
    try {
        writeFileReplacing(fifo->path, "EOS a\r\na EOS\r\n");
        ADD_FAILURE() << "written";
    } catch (const WriteError& error) {
        EXPECT_NE(std::string(error.what()).find("読み出す側のいないパイプです"), std::string::npos)
            << error.what();
    }
}

TEST_F(WriteFileReplacing, KeepsThePermissionsOfTheReplacedFile)
{
    if (UTAHAKO_TEST_WINDOWS) {
        GTEST_SKIP() << "Windows keeps a replaced file's security itself";
    }
    const fs::path target = m_dir / "phrase_m";
    writeFileReplacing(target, "EOS a\r\na EOS\r\n");
    // Two different sets, 0600 and 0744, because a new file with default permissions might match
    // one of them by chance but not both. Both keep the owner's right to write.
    for (const fs::perms perms :
         {fs::perms::owner_read | fs::perms::owner_write,
          fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read}) {
        fs::permissions(target, perms);
        writeFileReplacing(target, "EOS b\r\nb EOS\r\n");
        EXPECT_EQ(fs::status(target).permissions(), perms);
        EXPECT_EQ(readBytes(target), "EOS b\r\nb EOS\r\n");
    }
}

// A hidden file stays hidden once replaced.
TEST_F(WriteFileReplacing, KeepsTheAttributesOfTheReplacedFile)
{
    const fs::path target = m_dir / "phrase_m";
    writeFileReplacing(target, "EOS a\r\na EOS\r\n");
    if (!utahako::test::hide(target)) {
        GTEST_SKIP() << "no hidden attribute here";
    }
    writeFileReplacing(target, "EOS b\r\nb EOS\r\n");
    EXPECT_TRUE(utahako::test::isHidden(target));
    EXPECT_EQ(readBytes(target), "EOS b\r\nb EOS\r\n");
}

// Writes a small phrase file at target with a second name; false where there are no hard links.
bool writeHardLinkedFile(const fs::path& target, const fs::path& other)
{
    writeFileReplacing(target, "EOS a\r\na EOS\r\n");
    std::error_code error;
    fs::create_hard_link(target, other, error);
    return !error;
}

// Every name of a hard-linked file reads the new phrases, as after an editor's save.
TEST_F(WriteFileReplacing, WritesAHardLinkedFileForAllItsNames)
{
    const fs::path target = m_dir / "phrase_m";
    if (!writeHardLinkedFile(target, m_dir / "other")) {
        GTEST_SKIP() << "no hard link here";
    }
    writeFileReplacing(target, "EOS b\r\nb EOS\r\n");
    EXPECT_EQ(readBytes(target), "EOS b\r\nb EOS\r\n");
    EXPECT_EQ(readBytes(m_dir / "other"), "EOS b\r\nb EOS\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 2);
}

// A write that fails part way (a full disk, a file-size bound) leaves the old file and no
// temporary file.
TEST_F(WriteFileReplacing, AFailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    const fs::path target = m_dir / "phrase_m";
    writeFileReplacing(target, "EOS a\r\na EOS\r\n");
    {
        // The block limits how long the bound lives to the one write that should fail; the checks
        // after it run once it is gone.
        const utahako::test::FileSizeLimit limit(4096);
        if (!limit.ok()) {
            GTEST_SKIP() << "no bound on the size of written files here";
        }
        // A megabyte against a bound of 4096 bytes: the failure comes after a part has already
        // been written, not when the file is opened.
        EXPECT_THROW(writeFileReplacing(target, std::string(1 << 20, 'x')), WriteError);
    }
    EXPECT_EQ(readBytes(target), "EOS a\r\na EOS\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

// Ctrl+C, Ctrl+\\, kill or a closed pipe while the new file is written takes the temporary file
// with it, also when it comes the moment the file appears, before it is registered.
TEST_F(WriteFileReplacing, AnInterruptRemovesTheTemporaryFile)
{
    using utahako::test::Interrupt;
    for (const bool held : {false, true}) {
        for (const auto interrupt :
             {Interrupt::Int, Interrupt::Term, Interrupt::Quit, Interrupt::Pipe}) {
            const fs::path temporary = write("phrase_m.tmp1", "half");
            const std::string failure =
                utahako::test::interruptWhileRegistered(temporary, interrupt, held);
            if (failure == "unsupported") {
                GTEST_SKIP() << "no interrupt of a child process here";
            }
            EXPECT_EQ(failure, "") << static_cast<int>(interrupt) << " held " << held;
            EXPECT_FALSE(fs::exists(temporary)) << static_cast<int>(interrupt) << " held " << held;
        }
    }
}

// A hard-linked file whose new contents do not fit keeps its old ones under every name, and the
// temporary file goes, since it never held them whole.
TEST_F(WriteFileReplacing, AHardLinkedFileKeepsItsContentsWhenTheNewOnesDoNotFit)
{
    const fs::path target = m_dir / "phrase_m";
    if (!writeHardLinkedFile(target, m_dir / "other")) {
        GTEST_SKIP() << "no hard link here";
    }
    {
        const utahako::test::FileSizeLimit limit(4096);
        if (!limit.ok()) {
            GTEST_SKIP() << "no bound on the size of written files here";
        }
        try {
            writeFileReplacing(target, std::string(1 << 20, 'x'));
            ADD_FAILURE() << "written past the bound";
        } catch (const WriteError& failure) {
            EXPECT_NE(std::string(failure.what()).find("一時ファイルは消しました"),
                      std::string::npos)
                << failure.what();
        }
    }
    EXPECT_EQ(readBytes(target), "EOS a\r\na EOS\r\n");
    EXPECT_EQ(readBytes(m_dir / "other"), "EOS a\r\na EOS\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 2);
}

// On a disk with room for the temporary file but not for both, a hard-linked file keeps its old
// contents under every name, and the new ones stay in the temporary file, which the message
// names.
TEST_F(WriteFileReplacing, AHardLinkedFileKeepsItsContentsOnAFullDisk)
{
    const fs::path disk = m_dir / "disk";
    fs::create_directories(disk);
    const std::string failure = utahako::test::onSmallDisk(disk, 1 << 20, [&]() -> std::string {
        const fs::path target = disk / "phrase_m";
        const std::string old(300 << 10, 'a');
        writeFileReplacing(target, old);
        fs::create_hard_link(target, disk / "other");
        try {
            writeFileReplacing(target, std::string(600 << 10, 'b'));
            return "written";
        } catch (const WriteError& error) {
            const std::string message = error.what();
            if (message.find("ディスクの空きが足りません。 もとの内容はそのままです。") ==
                std::string::npos) {
                return "message: " + message;
            }
            if (readBytes(target) != old || readBytes(disk / "other") != old) {
                return "the old contents are gone";
            }
            for (const auto& entry : fs::directory_iterator(disk)) {
                const std::string name = entry.path().filename().string();
                if (name.starts_with("phrase_m.tmp")) {
                    if (message.find(name) == std::string::npos) {
                        return "the kept file is not named: " + message;
                    }
                    return readBytes(entry.path()) == std::string(600 << 10, 'b')
                               ? ""
                               : "the kept file is not whole";
                }
            }
            return "no temporary file kept";
        }
    });
    if (failure == "unsupported") {
        GTEST_SKIP() << "no small file system of our own here (needs root)";
    }
    EXPECT_EQ(failure, "");
}

// What cannot be written is refused before anything is written, each with its own sentence; the
// files stay as they were.
TEST_F(WriteFileReplacing, RefusesWhatCannotBeWrittenAndSaysWhy)
{
    const fs::path protectedFile = write("protected", "EOS a\r\na EOS\r\n");
    fs::permissions(protectedFile,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    struct Case
    {
        fs::path path;
        std::string says;
    };
    std::vector<Case> cases = {
        {protectedFile, "書き込み禁止のファイルです"},
        {m_dir / "missing" / "phrase_m", "フォルダー「" + utahako::test::utf8(m_dir / "missing")},
    };
    std::error_code error;
    fs::create_symlink(m_dir / "nowhere" / "phrase_m", m_dir / "dangling", error);
    if (!error) {
        cases.push_back({m_dir / "dangling", "シンボリックリンクの行き先"});
    }
    if (UTAHAKO_TEST_WINDOWS) {
        for (const char* device : {"NUL", "CON", "com1.txt"}) {
            cases.push_back({m_dir / device, "Windows のデバイス名"});
        }
    }
    for (const Case& one : cases) {
        try {
            writeFileReplacing(one.path, "EOS b\r\nb EOS\r\n");
            ADD_FAILURE() << "written: " << one.path;
        } catch (const WriteError& failure) {
            EXPECT_NE(std::string(failure.what()).find(one.says), std::string::npos)
                << failure.what();
        }
        EXPECT_THROW(refuseUnreplaceable(one.path), WriteError) << one.path;
    }
    fs::permissions(protectedFile, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(readBytes(protectedFile), "EOS a\r\na EOS\r\n");
    EXPECT_FALSE(fs::exists(m_dir / "nowhere"));
}

// A name near the longest the folder takes still gets its temporary file beside it.
TEST_F(WriteFileReplacing, WritesUnderALongNameAndLeavesNothingElse)
{
    for (const std::size_t length : {242, 250, 255}) {
        const fs::path target = m_dir / std::string(length, 'p');
        writeFileReplacing(target, "old\r\n");
        writeFileReplacing(target, "EOS a\r\na EOS\r\n");
        EXPECT_EQ(readFileBytes(target), "EOS a\r\na EOS\r\n") << length;
        EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
        fs::remove(systemPath(target));
    }
}

#ifdef UTAHAKO_WITH_MECAB

const std::string kSample = std::string(UTAHAKO_BUILDER_DATA) + "/ame_no_machi.txt";

// The space after the key keeps 雨 from matching the line of 雨が. The result points into the table
// and must not outlive it; without such a line it is empty.
std::string_view lineOf(const PhraseTable& table, std::string_view key)
{
    for (std::size_t i = 0; i < table.lineCount(); ++i) {
        if (table.slot(i).starts_with(std::string(key) + " ")) {
            return table.slot(i);
        }
    }
    return {};
}

TEST_F(BuildTest, CommandMakesAPhraseFileFromTheSampleText)
{
    for (const bool utf8 : {false, true}) {
        const fs::path out = m_dir / (utf8 ? "phrase_utf8" : "phrase_m");
        std::vector<std::string> arguments = {kSample, "-o", out.string()};
        if (utf8) {
            arguments.push_back("--utf8");
        }
        std::string errors;
        ASSERT_EQ(runBuild(arguments, &errors), 0) << errors;
        EXPECT_NE(errors.find("文 14 を読み、14 文から"), std::string::npos) << errors;
        EXPECT_NE(errors.find("落とした文字 0"), std::string::npos) << errors;

        const PhraseTable table = PhraseTable::load(out);
        EXPECT_EQ(table.encoding(), utf8 ? Encoding::Utf8 : Encoding::Cp932);
        // Starts seen twice come first, in the order the text first uses them.
        EXPECT_EQ(table.slot(0), "EOS 古い 古い 猫が 猫が 雨が 雨が 夜の 夜の "
                                 "朝の 遠くの 私は 君は 明日も 駅前の");
        // A line's own successors come first, those of phrases that end alike after them.
        EXPECT_TRUE(lineOf(table, "雨が").starts_with("雨が 降る 降る 止むと、 降るだろう 静かに"))
            << lineOf(table, "雨が");
        // Then the shared ones: 猫も and まだ, which leans on a predicate after it.
        EXPECT_TRUE(lineOf(table, "私は").starts_with("私は 小さな 窓を 少しだけ 猫も まだ"))
            << lineOf(table, "私は");
        EXPECT_TRUE(lineOf(table, "見ているのか？").starts_with("見ているのか？ EOS"))
            << lineOf(table, "見ているのか？");
        // The line without a full stop ends its sentence all the same.
        EXPECT_TRUE(lineOf(table, "詩集を").starts_with("詩集を 買った "))
            << lineOf(table, "詩集を");
        EXPECT_TRUE(lineOf(table, "買った").starts_with("買った EOS")) << lineOf(table, "買った");
        // Only phrases after which a sentence ended hold an end.
        EXPECT_EQ(lineOf(table, "詩集を").find("EOS"), std::string::npos);
        expectCheckFindsNothing(table);
        expectPoemsWalkTheChains(table);
    }
}

TEST_F(BuildTest, CommandWritesPhraseMInTheCurrentDirectoryByDefault)
{
    const fs::path before = fs::current_path();
    // The sample is opened after the folder has changed, so its path must be absolute. The folder
    // is set back before the assertion, which may leave the test.
    fs::current_path(m_dir);
    const int status = runBuild({kSample});
    fs::current_path(before);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(PhraseTable::load(m_dir / "phrase_m").slot(0).substr(0, 4), "EOS ");
}

// An output the user may not write is refused before the texts are read, not after the work.
TEST_F(BuildTest, CommandRefusesAWriteProtectedOutputBeforeReading)
{
    const fs::path out = write("phrase_m", "EOS a\r\na EOS\r\n");
    fs::permissions(out, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    std::string errors;
    // The input is missing: refusing the output first says nothing of it.
    EXPECT_EQ(runBuild({(m_dir / "missing.txt").string(), "-o", out.string()}, &errors), 1);
    EXPECT_NE(errors.find("書き込み禁止のファイルです"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("missing.txt"), std::string::npos) << errors;
    fs::permissions(out, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(readBytes(out), "EOS a\r\na EOS\r\n");
}

// A folder the user may not make files in is named as the reason. Run as another user, since
// root may write anywhere.
TEST_F(BuildTest, CommandNamesTheFolderItMayNotWriteIn)
{
    if (UTAHAKO_TEST_WINDOWS ||
        std::system("test \"$(id -u)\" = 0 && command -v setpriv >/dev/null") != 0) {
        GTEST_SKIP() << "needs root and setpriv to run as another user";
    }
    const fs::path input = write("text.txt", "雨が降る。\n");
    const fs::path locked = m_dir / "locked";
    fs::create_directories(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    fs::permissions(m_dir, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    const fs::path errors = m_dir / "errors.txt";
    const std::string command = "setpriv --reuid=65534 --regid=65534 --clear-groups '" +
                                std::string(UTAHAKO_CLI) + "' build '" + input.string() + "' -o '" +
                                (locked / "phrase_m").string() + "' 2>'" + errors.string() + "'";
    const int status = std::system(command.c_str());
    EXPECT_NE(status, 0);
    const std::string text = readBytes(errors);
    EXPECT_NE(text.find("フォルダー「" + locked.string() + "」にファイルを作る権限がありません"),
              std::string::npos)
        << text;
    EXPECT_TRUE(fs::is_empty(locked));
}

// Past a file-size limit the build and a poem written to a file fail with a message, and no
// temporary file stays: the limit's signal does not end the program without a word.
TEST_F(BuildTest, CommandSaysWhenAFileSizeLimitStopsTheWriting)
{
    if (UTAHAKO_TEST_WINDOWS) {
        GTEST_SKIP() << "no ulimit -f here";
    }
    const std::string cli = "'" + std::string(UTAHAKO_CLI) + "'";
    const std::string out = (m_dir / "out").string();
    for (const std::string& run : {cli + " build '" + kSample + "' -o '" + out + "'",
                                   cli + " -f '" + std::string(UTAHAKO_BUILDER_DATA) +
                                       "/../../../data/phrase_m' -n 200 -s 1 >'" + out + "'"}) {
        const fs::path errors = m_dir / "errors.txt";
        const std::string command =
            "sh -c \"ulimit -f 1 && " + run + "\" 2>'" + errors.string() + "'";
        const int status = std::system(command.c_str());
        // Killed by the signal, it would have said nothing.
        EXPECT_NE(status, 0) << run;
        const std::string text = readBytes(errors);
        EXPECT_NE(text.find("ファイルの大きさの上限を超えます"), std::string::npos) << text;
        fs::remove(errors);
        fs::remove(out);
        EXPECT_TRUE(fs::is_empty(m_dir)) << run;
    }
}

// MeCab that cannot map its dictionary for want of memory says so, not that the dictionary is
// missing.
TEST_F(BuildTest, CommandSaysWhenMemoryIsTooShortForMecab)
{
    if (UTAHAKO_TEST_WINDOWS || std::getenv("ASAN_OPTIONS") != nullptr) {
        GTEST_SKIP() << "no ulimit -v here, or a sanitizer that needs the address space";
    }
    const fs::path errors = m_dir / "errors.txt";
    const std::string command = "ulimit -v 51200 && exec '" + std::string(UTAHAKO_CLI) +
                                "' build '" + kSample + "' -o '" + (m_dir / "out").string() +
                                "' 2>'" + errors.string() + "'";
    const int status = std::system(("sh -c \"" + command + "\"").c_str());
    EXPECT_NE(status, 0);
    const std::string text = readBytes(errors);
    EXPECT_NE(text.find("メモリーが足りず"), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(m_dir / "out"));
}

TEST_F(BuildTest, FailedCommandLeavesTheOldFileAlone)
{
    const fs::path out = write("phrase_m", "EOS a\r\na EOS\r\n");
    std::string errors;
    // The first input can be read and the second cannot, so the command fails with one text
    // already good, and still the output must stay as it was.
    EXPECT_EQ(runBuild({kSample, (m_dir / "missing.txt").string(), "-o", out.string()}, &errors),
              1);
    EXPECT_NE(errors.find("missing.txt"), std::string::npos) << errors;
    EXPECT_EQ(readBytes(out), "EOS a\r\na EOS\r\n");
}

// The command-line program itself: build, then generate and check with what build wrote.
TEST_F(BuildTest, CliBuildsAFileThatGeneratesAndChecksClean)
{
    const fs::path cli = utahako::test::fromUtf8(UTAHAKO_CLI);
    const std::string out = utahako::test::utf8(m_dir / "phrase_m");
    const auto built = utahako::test::runProgram(cli, {"build", kSample, "-o", out}, m_dir);
    ASSERT_EQ(built.status, 0) << built.err;

    const auto poem =
        utahako::test::runProgram(cli, {"-f", out, "-s", "7", "-r", "5", "-b", "10"}, m_dir);
    ASSERT_EQ(poem.status, 0) << poem.err;
    EXPECT_EQ(std::count(poem.out.begin(), poem.out.end(), '\n'), 5);

    const auto check = utahako::test::runProgram(cli, {"check", out}, m_dir);
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_NE(check.out.find("自分の行がないフレーズ: なし"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("終わらない行: なし"), std::string::npos) << check.out;
}

// Sentences that a heading or a dropped word left open or headless: a blank line after 、,
// sentences that stop on から or ば, and sentences that begin with a particle.
TEST_F(BuildTest, VerseLinesNeitherStartOnAParticleNorStopOnAnOpenClause)
{
    const fs::path text = write("open.txt", "ファイルを指定すると、\n\n"
                                            "雨が降るから。急げば。を実行します。があります。"
                                            "古い町を歩いて。猫が窓の外を見ている。\n");
    const fs::path out = m_dir / "phrase_m";
    std::string errors;
    ASSERT_EQ(runBuild({text.string(), "-o", out.string(), "--utf8"}, &errors), 0) << errors;
    const PhraseTable table = PhraseTable::load(out);
    const std::string start(table.slot(0));
    // The spaces on both sides make this match a whole phrase and not the end of one such as 町を.
    // The space added to start lets the last entry match too.
    for (const std::string_view bare : {" を ", " が "}) {
        EXPECT_EQ((start + " ").find(bare), std::string::npos) << start;
    }
    // They keep their lines, and their place after the phrases before them.
    EXPECT_TRUE(lineOf(table, "を").starts_with("を 実行します")) << lineOf(table, "を");
    // Each of these was the last phrase of its sentence in the text, yet its line must not offer
    // an end.
    for (const std::string_view open : {"指定すると、", "降るから", "急げば"}) {
        EXPECT_EQ(lineOf(table, open).find("EOS"), std::string::npos) << lineOf(table, open);
    }
    // The te form ends a sentence, and a verse line, as it did.
    EXPECT_NE(lineOf(table, "歩いて").find("EOS"), std::string::npos) << lineOf(table, "歩いて");
    expectCheckFindsNothing(table);
    expectPoemsWalkTheChains(table);
}

// The credits of a translated manual: a line that is nothing but a name says nothing.
TEST_F(BuildTest, LinesOfNamesAloneAreLeftOut)
{
    const fs::path text = write("credits.txt", "日本語訳\n\n佐々木洋平\n\n倉澤望\n\n"
                                               "佐々木さんが翻訳した。\n");
    const fs::path out = m_dir / "phrase_m";
    std::string errors;
    ASSERT_EQ(runBuild({text.string(), "-o", out.string(), "--utf8"}, &errors), 0) << errors;
    const PhraseTable table = PhraseTable::load(out);
    EXPECT_EQ(lineOf(table, "佐々木洋平"), "");
    EXPECT_EQ(lineOf(table, "倉澤望"), "");
    EXPECT_NE(lineOf(table, "佐々木さんが"), "");
    EXPECT_NE(lineOf(table, "日本語訳"), "");
}

// The README's example, run where it is run: from the top of the source tree.
TEST_F(BuildTest, TheSampleTextInDataBuildsAsTheReadmeShows)
{
    const fs::path cli = utahako::test::fromUtf8(UTAHAKO_CLI);
    const std::string out = utahako::test::utf8(m_dir / "phrase_m");
    const auto built = utahako::test::runProgram(cli, {"build", "data/minato.txt", "-o", out},
                                                 utahako::test::fromUtf8(UTAHAKO_SOURCE_DIR));
    ASSERT_EQ(built.status, 0) << built.err;
    // All of it is prose: nothing is left out.
    EXPECT_EQ(built.err.find("外しました"), std::string::npos) << built.err;
    const auto check = utahako::test::runProgram(cli, {"check", out}, m_dir);
    EXPECT_EQ(check.status, 0) << check.out;

    const auto poems =
        utahako::test::runProgram(cli, {"-f", out, "-s", "3", "-n", "20", "-b", "2"}, m_dir);
    ASSERT_EQ(poems.status, 0) << poems.err;
    EXPECT_EQ(std::count(poems.out.begin(), poems.out.end(), '\n'), 20 * 9 + 19);
    std::istringstream lines(poems.out);
    for (std::string line; std::getline(lines, line);) {
        for (const std::string_view waiting : {"を", "が", "は", "へ", "の", "な"}) {
            EXPECT_FALSE(line.ends_with(waiting)) << line;
        }
    }
}

// MeCab's own segmenters beside the first give the same file as the first alone.
TEST_F(BuildTest, MecabBesideTheChainingGivesTheSameFile)
{
    const std::string sample =
        readBytes(utahako::test::fromUtf8(UTAHAKO_SOURCE_DIR) / "data" / "minato.txt");
    std::string text;
    for (int i = 0; i < 8; ++i) {
        text += sample;
    }
    BuildOptions options;
    options.inputs = {write("prose.txt", text)};
    const auto segmenter = createMecabSegmenter();
    options.workers = 0;
    const BuildResult alone = buildPhraseFile(options, *segmenter);
    options.workers = 3;
    const BuildResult beside = buildPhraseFile(options, *segmenter);
    EXPECT_EQ(beside.bytes, alone.bytes);
    EXPECT_EQ(beside.summary.phrases, alone.summary.phrases);
}

#else

// The command line is right, the program cannot do it: not a usage error, and the way to a
// program that can, in the error and in both helps.
TEST_F(BuildTest, CommandSaysItIsUnavailableWithoutMecab)
{
    std::string errors;
    // The input exists and holds a proper sentence, so nothing but the lack of MeCab can be the
    // cause. Status 1 sets this apart from wrong usage, which gives 2.
    EXPECT_EQ(runBuild({utahako::test::utf8(write("a.txt", "雨が降る。"))}, &errors), 1);
    EXPECT_NE(errors.find("MeCab なしで作られた"), std::string::npos) << errors;
    EXPECT_NE(errors.find("作り直して"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("使い方"), std::string::npos) << errors;
    EXPECT_NE(cli::buildHelp().find("作り直して"), std::string::npos);
    EXPECT_NE(cli::poemHelp().find("MeCab なしで作られた"), std::string::npos);
    EXPECT_FALSE(mecabBuiltIn());
}

#endif

} // namespace
} // namespace utahako::builder
