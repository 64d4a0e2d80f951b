// The phrase file that ships with the program: its bytes, its chain and the poems it gives.

#include <cstddef>
#include <deque>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "generator/check.h"
#include "generator/phrase_index.h"
#include "generator/phrase_table.h"
#include "generator/poem.h"
#include "generator/random_source.h"
#include "generator/walk_rules.h"
#include "text/text.h"

namespace utahako {
namespace {

const PhraseTable& bundledTable()
{
    static const PhraseTable table = PhraseTable::load(UTAHAKO_PHRASE_FILE);
    return table;
}

std::size_t characterCount(std::string_view utf8)
{
    std::size_t count = 0;
    for (const unsigned char byte : utf8) {
        count += (byte & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

// The phrase the walk goes on from after drawing this successor.
std::string_view continuation(std::string_view successor)
{
    if (const auto composite = splitComposite(successor)) {
        return composite->second;
    }
    return successor;
}

TEST(BundledPhraseFile, IsCodePage932WithCrlfLineEnds)
{
    const std::string bytes = readFileBytes(UTAHAKO_PHRASE_FILE);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(detectEncoding(bytes), Encoding::Cp932);
    EXPECT_TRUE(bytes.ends_with("\r\n"));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "bare CR at byte " << i;
        } else if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at byte " << i;
        }
    }
    // Bytes that code page 932 cannot read would turn into U+FFFD.
    EXPECT_EQ(decodeText(bytes).text.find("\xEF\xBF\xBD"), std::string::npos);
}

TEST(BundledPhraseFile, CheckFindsNothingToReport)
{
    const CheckReport report = checkPhraseTable(bundledTable());
    EXPECT_TRUE(report.usable());
    EXPECT_TRUE(report.hasStartLine);
    // Line 0 is also where a phrase without a line of its own goes on from.
    EXPECT_EQ(report.startLine, 0u);
    EXPECT_EQ(report.keyCount, report.lineCount) << "every line has a key of its own";
    for (const RepeatedKey& repeated : report.repeatedKeys) {
        ADD_FAILURE() << "repeated key " << repeated.key;
    }
    for (const MissingLine& missing : report.missingLines) {
        ADD_FAILURE() << "no line for " << missing.phrase << " (listed in line "
                      << missing.firstLine + 1 << ")";
    }
    EXPECT_TRUE(report.trailingSpaceLines.empty());
    EXPECT_TRUE(report.emptyPhraseLines.empty());
    EXPECT_TRUE(report.bareLineFeedLines.empty());
    EXPECT_FALSE(report.readsAsOneLine);
    EXPECT_TRUE(report.endless.breadths.empty()) << "a verse line can run on for ever";
}

TEST(BundledPhraseFile, HasARichVocabulary)
{
    const PhraseTable& table = bundledTable();
    EXPECT_GE(table.lineCount(), 400u);
    EXPECT_GE(checkPhraseTable(table).startPhraseCount, 30u);

    std::size_t composites = 0;
    for (std::size_t i = 0; i < table.lineCount(); ++i) {
        const auto tokens = splitAtSpaces(table.slot(i));
        for (std::size_t k = 1; k < tokens.size(); ++k) {
            composites += splitComposite(tokens[k]) ? 1 : 0;
        }
    }
    EXPECT_GE(composites, 10u);
}

// From every phrase some sequence of draws reaches the end marker or a phrase without
// successors, so no phrase strands the walk.
TEST(BundledPhraseFile, EveryPhraseCanReachAnEnd)
{
    const PhraseTable& table = bundledTable();
    const PhraseIndex index(table);

    std::unordered_map<std::string_view, std::vector<std::string_view>> predecessors;
    std::deque<std::string_view> ending;
    std::unordered_set<std::string_view> canEnd;
    std::vector<std::string_view> keys;
    for (std::size_t i = 0; i < table.lineCount(); ++i) {
        const auto tokens = splitAtSpaces(table.slot(i));
        ASSERT_FALSE(tokens.empty());
        keys.push_back(tokens[0]);
        bool ends = tokens.size() == 1;
        for (std::size_t k = 1; k < tokens.size(); ++k) {
            const std::string_view next = continuation(tokens[k]);
            if (next == kEndMarker || next.empty()) {
                ends = true;
            } else {
                predecessors[next].push_back(tokens[0]);
            }
        }
        if (ends && canEnd.insert(tokens[0]).second) {
            ending.push_back(tokens[0]);
        }
    }
    while (!ending.empty()) {
        const std::string_view phrase = ending.front();
        ending.pop_front();
        for (const std::string_view before : predecessors[phrase]) {
            if (canEnd.insert(before).second) {
                ending.push_back(before);
            }
        }
    }
    for (const std::string_view key : keys) {
        EXPECT_TRUE(canEnd.contains(key)) << key << " never reaches an end";
    }
}

// Every line is reachable from the start line: no vocabulary sits unused in the file.
TEST(BundledPhraseFile, EveryLineIsReachableFromTheStartLine)
{
    const PhraseTable& table = bundledTable();
    const PhraseIndex index(table);
    std::set<std::int32_t> reached{index.lookup(kEndMarker)};
    std::deque<std::int32_t> pending(reached.begin(), reached.end());
    while (!pending.empty()) {
        const auto tokens = splitAtSpaces(table.slot(static_cast<std::size_t>(pending.front())));
        pending.pop_front();
        for (std::size_t k = 1; k < tokens.size(); ++k) {
            const std::string_view next = continuation(tokens[k]);
            if (next != kEndMarker && index.contains(next) &&
                reached.insert(index.lookup(next)).second) {
                pending.push_back(index.lookup(next));
            }
        }
    }
    for (std::size_t i = 0; i < table.lineCount(); ++i) {
        EXPECT_TRUE(reached.contains(static_cast<std::int32_t>(i)))
            << "line " << i + 1 << " (" << splitAtSpaces(table.slot(i))[0] << ") is never reached";
    }
}

// Poems with the window's default boxes, at every breadth: the requested number of lines, none
// empty, none running far past what six phrases give. A wider breadth gives more different lines,
// which is what the slider is for.
// Once over its budget a verse line stops at the first phrase whose line holds an end, so a
// phrase that waits for what follows it must hold none, or lines would stop mid-phrase.
TEST(BundledPhraseFile, NoEndAfterAPhraseThatWaitsForMore)
{
    const PhraseTable& table = bundledTable();
    for (std::size_t i = 0; i < table.lineCount(); ++i) {
        const std::string_view line = table.slot(i);
        const auto tokens = splitAtSpaces(line);
        if (tokens.empty() || tokens[0] == "EOS") {
            continue;
        }
        const std::string_view key = tokens[0];
        if (key == "忘れもの") {
            continue; // a noun that happens to end in の
        }
        for (const std::string_view waiting : {"を", "へ", "が", "は", "の", "も", "ような"}) {
            if (key.ends_with(waiting)) {
                EXPECT_EQ(line.find("EOS"), std::string_view::npos) << line;
            }
        }
    }
}

TEST(BundledPhraseFile, GivesPoemsOfSensibleLinesAtEveryBreadth)
{
    constexpr int kPoems = 60;
    constexpr std::size_t kLongestLine = 60;
    std::size_t distinctBefore = 0;
    for (const int breadth : {0, 2, 5, 10}) {
        std::set<std::string> distinct;
        for (int seed = 1; seed <= kPoems; ++seed) {
            SeededRandomSource random(static_cast<std::uint64_t>(seed));
            PoemParameters parameters;
            parameters.breadth = breadth;
            const std::string poem = GeneratePoem(bundledTable(), parameters, random);
            const auto lines = splitLines(poem);
            ASSERT_EQ(lines.size(), 9u) << "breadth " << breadth << ", seed " << seed;
            for (const std::string_view line : lines) {
                EXPECT_FALSE(line.empty());
                EXPECT_LE(characterCount(line), kLongestLine) << line;
                distinct.emplace(line);
            }
        }
        EXPECT_GT(distinct.size(), distinctBefore) << "breadth " << breadth;
        distinctBefore = distinct.size();
    }
}

} // namespace
} // namespace utahako
