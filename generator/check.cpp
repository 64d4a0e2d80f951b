#include "generator/check.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "generator/phrase_index.h"
#include "generator/phrase_table.h"
#include "generator/poem.h"
#include "generator/walk_rules.h"

namespace utahako {
namespace {

constexpr std::size_t kListLimit = 20;

// Finds the breadths at which a verse line can grow without end.
//
// At the start of every walk step the phrase written last is the current phrase p, so the step
// depends on p alone: the line L that the index gives for p and the positions 1 to kmax(B) of
// L's successors that breadth B lets a draw reach. A drawn successor s ends the line when
//  - L has no successor (a dead end),
//  - s is "EOS", or s is p again,
//  - s is composite and its second part is empty or "EOS",
//  - s is not composite, the budget is used up and L's text contains "EOS".
// Otherwise the walk goes on from s, or from the second part of a composite s.
//
// Every step writes a phrase, so a line that does not end soon passes its budget and from then on
// the last rule holds. A line can then run on for ever exactly when the walk can reach, from a
// start phrase, a phrase from which no sequence of such post-budget steps leads to an ending
// draw: every draw from there continues and stays among such phrases. Where some ending draw
// remains reachable the line ends with certainty, however long it may circle first; such circles
// are ordinary in phrase files and are not reported. Because a wider breadth can add ending draws
// as well as circles, each breadth is examined on its own.
class EndlessWalkFinder
{
public:
    EndlessWalkFinder(const PhraseTable& table, const PhraseIndex& index)
        : m_table(table)
        , m_index(index)
        , m_lines(std::max<std::size_t>(table.lineCount(), 1))
    {
    }

    EndlessWalk find(const std::vector<std::string_view>& starts)
    {
        EndlessWalk result;
        for (int breadth = 0; breadth <= 10; ++breadth) {
            std::vector<std::uint32_t> circle = circleAt(breadth, starts);
            if (circle.empty()) {
                continue;
            }
            result.breadths.push_back(breadth);
            if (result.circle.empty()) {
                for (const std::uint32_t phrase : circle) {
                    result.circle.emplace_back(m_phrases[phrase]);
                }
            }
        }
        return result;
    }

private:
    struct Line
    {
        bool prepared = false;
        bool holdsEndMarker = false;
        std::vector<std::string_view> tokens;
        // First position of each plain (not composite) successor, for the repeat rule.
        std::unordered_map<std::string_view, std::size_t> firstPlain;
    };

    // Draws from one line at one breadth, after the budget is used up.
    struct Outcomes
    {
        bool ends = false;                  // some draw ends the line, whatever p is
        std::vector<std::uint32_t> onward;  // phrases the walk goes on from
        std::vector<std::uint32_t> reached; // the same before the budget is used up
    };

    Line& line(std::size_t slot)
    {
        Line& entry = m_lines[slot];
        if (!entry.prepared) {
            entry.prepared = true;
            const std::string_view text = m_table.slot(slot);
            entry.holdsEndMarker = text.find(kEndMarker) != std::string_view::npos;
            splitAtSpaces(text, entry.tokens);
            for (std::size_t i = entry.tokens.size(); i-- > 1;) {
                if (!splitComposite(entry.tokens[i])) {
                    entry.firstPlain[entry.tokens[i]] = i;
                }
            }
        }
        return entry;
    }

    std::uint32_t phraseId(std::string_view phrase)
    {
        const auto [it, added] =
            m_phraseIds.try_emplace(phrase, static_cast<std::uint32_t>(m_phrases.size()));
        if (added) {
            m_phrases.push_back(phrase);
            m_phraseLines.push_back(static_cast<std::uint32_t>(m_index.lookup(phrase)));
        }
        return it->second;
    }

    Outcomes outcomes(std::uint32_t slot, int breadth)
    {
        Outcomes out;
        const Line& entry = line(slot);
        const std::vector<std::string_view>& tokens = entry.tokens;
        const bool holdsEndMarker = entry.holdsEndMarker;
        if (tokens.size() < 2) {
            out.ends = true;
            return out;
        }
        const std::size_t widest = widestPosition(tokens.size() - 1, breadth);
        for (std::size_t k = 1; k <= widest; ++k) {
            const std::string_view token = tokens[k];
            if (const auto composite = splitComposite(token)) {
                if (composite->second.empty() || composite->second == kEndMarker) {
                    out.ends = true;
                } else {
                    const std::uint32_t next = phraseId(composite->second);
                    out.onward.push_back(next);
                    out.reached.push_back(next);
                }
            } else if (token == kEndMarker) {
                out.ends = true;
            } else {
                const std::uint32_t next = phraseId(token);
                out.reached.push_back(next);
                if (holdsEndMarker) {
                    out.ends = true;
                } else {
                    out.onward.push_back(next);
                }
            }
        }
        return out;
    }

    // Drawing p from p's own line repeats the phrase written last and ends the line.
    bool repeatsItself(std::uint32_t phrase, int breadth)
    {
        Line& entry = line(m_phraseLines[phrase]);
        const auto it = entry.firstPlain.find(m_phrases[phrase]);
        return it != entry.firstPlain.end() &&
               it->second <= widestPosition(entry.tokens.size() - 1, breadth);
    }

    // A circle of phrases from which the line never ends, or nothing.
    std::vector<std::uint32_t> circleAt(int breadth, const std::vector<std::string_view>& starts)
    {
        std::unordered_map<std::uint32_t, Outcomes> lineOutcomes;
        std::vector<std::uint32_t> reachable;
        std::vector<char> seen;
        std::deque<std::uint32_t> queue;
        auto visit = [&](std::uint32_t phrase) {
            if (seen.size() <= phrase) {
                seen.resize(m_phrases.size(), 0);
            }
            if (!seen[phrase]) {
                seen[phrase] = 1;
                reachable.push_back(phrase);
                queue.push_back(phrase);
            }
        };
        for (const std::string_view start : starts) {
            const auto composite = splitComposite(start);
            visit(phraseId(composite ? composite->second : start));
        }
        while (!queue.empty()) {
            const std::uint32_t phrase = queue.front();
            queue.pop_front();
            const std::uint32_t slot = m_phraseLines[phrase];
            auto it = lineOutcomes.find(slot);
            if (it == lineOutcomes.end()) {
                it = lineOutcomes.emplace(slot, outcomes(slot, breadth)).first;
            }
            for (const std::uint32_t next : it->second.reached) {
                visit(next);
            }
        }

        // Mark everything from which an ending draw can be reached, walking the draws backwards.
        std::vector<char> phraseEnds(m_phrases.size(), 0);
        std::unordered_map<std::uint32_t, char> lineEnds;
        std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> phrasesOfLine;
        std::vector<std::vector<std::uint32_t>> linesBefore(m_phrases.size());
        for (const std::uint32_t phrase : reachable) {
            phrasesOfLine[m_phraseLines[phrase]].push_back(phrase);
        }
        std::vector<std::uint32_t> endedPhrases;
        std::vector<std::uint32_t> endedLines;
        for (const auto& [slot, out] : lineOutcomes) {
            for (const std::uint32_t next : out.onward) {
                linesBefore[next].push_back(slot);
            }
            if (out.ends) {
                lineEnds[slot] = 1;
                endedLines.push_back(slot);
            }
        }
        for (const std::uint32_t phrase : reachable) {
            if (repeatsItself(phrase, breadth)) {
                phraseEnds[phrase] = 1;
                endedPhrases.push_back(phrase);
            }
        }
        while (!endedPhrases.empty() || !endedLines.empty()) {
            if (!endedLines.empty()) {
                const std::uint32_t slot = endedLines.back();
                endedLines.pop_back();
                for (const std::uint32_t phrase : phrasesOfLine[slot]) {
                    if (!phraseEnds[phrase]) {
                        phraseEnds[phrase] = 1;
                        endedPhrases.push_back(phrase);
                    }
                }
                continue;
            }
            const std::uint32_t phrase = endedPhrases.back();
            endedPhrases.pop_back();
            for (const std::uint32_t slot : linesBefore[phrase]) {
                if (!lineEnds[slot]) {
                    lineEnds[slot] = 1;
                    endedLines.push_back(slot);
                }
            }
        }

        // Every onward draw from a phrase that cannot end leads to another such phrase, so
        // following first draws from the nearest one must come round.
        const auto trapped =
            std::find_if(reachable.begin(), reachable.end(),
                         [&](std::uint32_t phrase) { return !phraseEnds[phrase]; });
        if (trapped == reachable.end()) {
            return {};
        }
        std::vector<std::uint32_t> path;
        std::unordered_map<std::uint32_t, std::size_t> position;
        std::uint32_t phrase = *trapped;
        while (!position.contains(phrase)) {
            position[phrase] = path.size();
            path.push_back(phrase);
            phrase = lineOutcomes.at(m_phraseLines[phrase]).onward.front();
        }
        std::vector<std::uint32_t> circle(
            path.begin() + static_cast<std::ptrdiff_t>(position[phrase]), path.end());
        circle.push_back(phrase);
        return circle;
    }

    const PhraseTable& m_table;
    const PhraseIndex& m_index;
    std::vector<Line> m_lines;
    std::unordered_map<std::string_view, std::uint32_t> m_phraseIds;
    std::vector<std::string_view> m_phrases;
    std::vector<std::uint32_t> m_phraseLines;
};

// Tabs and line feeds inside a phrase, made visible.
std::string shown(std::string_view phrase)
{
    std::string out = "「";
    for (const char c : phrase) {
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    out += "」";
    return out;
}

std::string lineNumbers(const std::vector<std::size_t>& lines)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size() && i < kListLimit; ++i) {
        out += (i == 0 ? "" : ", ") + std::to_string(lines[i] + 1);
    }
    out += " 行目";
    if (lines.size() > kListLimit) {
        out += " ほか " + std::to_string(lines.size() - kListLimit) + " 行";
    }
    return out;
}

std::string breadthList(const std::vector<int>& breadths)
{
    std::string out;
    for (std::size_t i = 0; i < breadths.size();) {
        std::size_t j = i;
        while (j + 1 < breadths.size() && breadths[j + 1] == breadths[j] + 1) {
            ++j;
        }
        out += (out.empty() ? "" : ", ") + std::to_string(breadths[i]);
        if (j > i) {
            out += "〜" + std::to_string(breadths[j]);
        }
        i = j + 1;
    }
    return out;
}

} // namespace

CheckReport checkPhraseTable(const PhraseTable& table)
{
    CheckReport report;
    const PhraseIndex index(table);
    report.encoding = table.encoding();
    report.lineCount = table.lineCount();
    report.keyCount = index.keyCount();
    report.hasStartLine = index.contains(kEndMarker);
    report.startLine = static_cast<std::size_t>(index.lookup(kEndMarker));

    std::vector<std::string_view> tokens;
    splitAtSpaces(table.slot(report.startLine), tokens);
    std::vector<std::string_view> starts(tokens.begin() + std::min<std::size_t>(tokens.size(), 1),
                                         tokens.end());
    report.startPhrases.assign(starts.begin(), starts.end());

    std::unordered_map<std::string_view, std::size_t> repeated; // key -> entry in repeatedKeys
    std::unordered_map<std::string_view, std::size_t> missing;  // phrase -> entry in missingLines
    auto lookedUp = [&](std::string_view phrase, std::size_t line) {
        if (const auto composite = splitComposite(phrase)) {
            phrase = composite->second;
        }
        // The end marker and the empty phrase end a verse line or are reported on their own.
        if (phrase.empty() || phrase == kEndMarker || index.contains(phrase) ||
            missing.contains(phrase)) {
            return;
        }
        missing.emplace(phrase, report.missingLines.size());
        report.missingLines.push_back({std::string(phrase), line});
    };

    for (std::size_t i = 0; i < table.lineCount(); ++i) {
        const std::string_view text = table.slot(i);
        if (text.find('\n') != std::string_view::npos) {
            report.bareLineFeedLines.push_back(i);
        }
        if (text.empty()) {
            continue;
        }
        if (text.back() == ' ') {
            report.trailingSpaceLines.push_back(i);
        } else if (text.front() == ' ' || text.find("  ") != std::string_view::npos) {
            report.emptyPhraseLines.push_back(i);
        }
        splitAtSpaces(text, tokens);
        const std::string_view key = tokens.front();
        if (static_cast<std::size_t>(index.lookup(key)) != i) {
            auto [it, added] = repeated.try_emplace(key, report.repeatedKeys.size());
            if (added) {
                report.repeatedKeys.push_back(
                    {std::string(key), static_cast<std::size_t>(index.lookup(key)), {}});
            }
            report.repeatedKeys[it->second].shadowedLines.push_back(i);
            continue;
        }
        for (std::size_t k = 1; k < tokens.size(); ++k) {
            lookedUp(tokens[k], i);
        }
    }
    report.readsAsOneLine = table.lineCount() == 1 && !report.bareLineFeedLines.empty();

    if (report.usable()) {
        report.endless = EndlessWalkFinder(table, index).find(starts);
    }
    return report;
}

std::string formatCheckReport(const CheckReport& report, const std::string& fileName)
{
    std::string out;
    auto line = [&out](const std::string& text) {
        out += text;
        out += '\n';
    };

    line("ファイル: " + fileName);
    line(std::string("文字コード: ") + encodingName(report.encoding));
    line("行数: " + std::to_string(report.lineCount));
    line("キー数: " + std::to_string(report.keyCount));
    if (report.hasStartLine) {
        line("開始行: " + std::to_string(report.startLine + 1) + " 行目");
    } else {
        line("開始行: キーが EOS の行がないため、1 行目を開始行にします");
    }
    if (report.startPhrases.empty()) {
        line("開始フレーズ: なし");
    } else {
        std::string phrases;
        for (std::size_t i = 0; i < report.startPhrases.size() && i < kListLimit; ++i) {
            phrases += shown(report.startPhrases[i]);
        }
        if (report.startPhrases.size() > kListLimit) {
            phrases += " ほか " + std::to_string(report.startPhrases.size() - kListLimit) + " 個";
        }
        line("開始フレーズ: " + std::to_string(report.startPhrases.size()) + " 個 " + phrases);
    }

    if (report.repeatedKeys.empty()) {
        line("重複したキー: なし");
    } else {
        line("重複したキー: " + std::to_string(report.repeatedKeys.size()) +
             " 個 (後の行は使われません)");
        for (const RepeatedKey& key : report.repeatedKeys) {
            line("  " + shown(key.key) + " " + std::to_string(key.line + 1) +
                 " 行目を使い、使われない行は " + lineNumbers(key.shadowedLines));
        }
    }

    if (report.missingLines.empty()) {
        line("自分の行がないフレーズ: なし");
    } else {
        line("自分の行がないフレーズ: " + std::to_string(report.missingLines.size()) +
             " 個 (続きは 1 行目から選ばれます)");
        for (const MissingLine& missing : report.missingLines) {
            line("  " + shown(missing.phrase) + " " + std::to_string(missing.firstLine + 1) +
                 " 行目など");
        }
    }

    if (report.trailingSpaceLines.empty()) {
        line("行末が空白の行: なし");
    } else {
        line("行末が空白の行 (最後が空のフレーズになります): " +
             lineNumbers(report.trailingSpaceLines));
    }
    if (!report.emptyPhraseLines.empty()) {
        line("空のフレーズがある行 (行頭の空白か、続いた空白): " +
             lineNumbers(report.emptyPhraseLines));
    }

    if (report.readsAsOneLine) {
        line("改行: LF だけの改行です。ファイル全体が 1 行として読まれます "
             "(改行は CR+LF か CR にしてください)");
    } else if (!report.bareLineFeedLines.empty()) {
        line("CR のない LF を含む行 (LF は行の一部になります): " +
             lineNumbers(report.bareLineFeedLines));
    } else {
        line("改行: 問題なし");
    }

    if (report.endless.breadths.empty()) {
        line("終わらない行: なし");
    } else {
        line("終わらない行: 幅 " + breadthList(report.endless.breadths) +
             " では、EOS に届かないまま巡り続ける行ができます (" +
             std::to_string(kMaxPhrasesPerLine) + " フレーズで打ち切ります)");
        std::string circle;
        for (std::size_t i = 0; i < report.endless.circle.size(); ++i) {
            circle += (i == 0 ? "" : " → ") + shown(report.endless.circle[i]);
        }
        line("  例: " + circle);
    }

    line(report.usable() ? "判定: 使えます" : "判定: 使えません (開始フレーズがありません)");
    return out;
}

} // namespace utahako
