#include "cli/check_report.h"

#include <cstddef>
#include <string_view>
#include <vector>

#include "generator/check.h"
#include "generator/poem.h"

namespace utahako::cli {
namespace {

constexpr std::size_t kListLimit = kCheckListLimit;

// Text as it stands in the file, with nothing in it that a terminal would obey: tabs and line
// feeds as \t and \n, other control characters as \x1b, and those of U+0080 to U+009F as
// \u009b.
std::string escaped(std::string_view text)
{
    constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else if (c == 0xC2 && at + 1 < text.size() &&
                   static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[at + 1]) < 0xA0) {
            const auto code = static_cast<unsigned char>(text[++at]);
            out += "\\u00";
            out += kHex[code >> 4];
            out += kHex[code & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string shown(std::string_view phrase)
{
    return "「" + escaped(phrase) + "」";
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

// Runs of breadths in a row as "2〜5".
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

// The report's lines, one section after another.
class ReportText
{
public:
    explicit ReportText(const CheckReport& report)
        : m_report(report)
    {
    }

    std::string take() { return std::move(m_out); }

    void header(const std::string& fileName)
    {
        line("ファイル: " + escaped(fileName));
        line(std::string("文字コード: ") + encodingName(m_report.encoding));
        line("行数: " + std::to_string(m_report.lineCount));
        line("キー数: " + std::to_string(m_report.keyCount));
        if (m_report.hasStartLine) {
            line("開始行: " + std::to_string(m_report.startLine + 1) + " 行目");
        } else {
            line("開始行: キーが EOS の行がないため、1 行目を開始行にします");
        }
    }

    void startPhrases()
    {
        if (m_report.startPhraseCount == 0) {
            line("開始フレーズ: なし");
            return;
        }
        std::string phrases;
        for (std::size_t i = 0; i < m_report.startPhrases.size() && i < kListLimit; ++i) {
            phrases += shown(m_report.startPhrases[i]);
        }
        if (m_report.startPhraseCount > kListLimit) {
            phrases += " ほか " + std::to_string(m_report.startPhraseCount - kListLimit) + " 個";
        }
        line("開始フレーズ: " + std::to_string(m_report.startPhraseCount) + " 個 " + phrases);
    }

    void repeatedKeys()
    {
        if (m_report.repeatedKeys.empty()) {
            line("重複したキー: なし");
            return;
        }
        line("重複したキー: " + std::to_string(m_report.repeatedKeys.size()) +
             " 個 (後の行は使われません)");
        for (const RepeatedKey& key : m_report.repeatedKeys) {
            line("  " + shown(key.key) + " " + std::to_string(key.line + 1) +
                 " 行目を使い、使われない行は " + lineNumbers(key.shadowedLines));
        }
    }

    void missingLines()
    {
        if (m_report.missingLines.empty()) {
            line("自分の行がないフレーズ: なし");
            return;
        }
        line("自分の行がないフレーズ: " + std::to_string(m_report.missingLines.size()) +
             " 個 (続きは 1 行目から選ばれます)");
        for (const MissingLine& missing : m_report.missingLines) {
            line("  " + shown(missing.phrase) + " " + std::to_string(missing.firstLine + 1) +
                 " 行目など");
        }
    }

    void spaces()
    {
        if (m_report.trailingSpaceLines.empty()) {
            line("行末が空白の行: なし");
        } else {
            line("行末が空白の行 (最後が空のフレーズになります): " +
                 lineNumbers(m_report.trailingSpaceLines));
        }
        if (!m_report.emptyPhraseLines.empty()) {
            line("空のフレーズがある行 (行頭の空白か、続いた空白): " +
                 lineNumbers(m_report.emptyPhraseLines));
        }
    }

    void lineEnds()
    {
        if (m_report.readsAsOneLine) {
            line("改行: LF だけの改行です。ファイル全体が 1 行として読まれます "
                 "(改行は CR+LF か CR にしてください)");
        } else if (!m_report.bareLineFeedLines.empty()) {
            line("CR のない LF を含む行 (LF は行の一部になります): " +
                 lineNumbers(m_report.bareLineFeedLines));
        } else {
            line("改行: 問題なし");
        }
    }

    void unreadText()
    {
        if (!m_report.tabTextLines.empty()) {
            line("「<TAB>」と書かれた行 (タブのつもりなら、本物のタブ文字にしてください): " +
                 lineNumbers(m_report.tabTextLines));
        }
        if (m_report.undecodableBytes > 0) {
            line("読めないバイト (� として読みます): " + std::to_string(m_report.undecodableBytes) +
                 " 個、" + lineNumbers(m_report.undecodableLines));
        }
        if (m_report.nulBytes > 0) {
            line("NUL バイト (\\x00 と書きます): " + std::to_string(m_report.nulBytes) + " 個、" +
                 lineNumbers(m_report.nulLines));
        }
        if (!m_report.controlLines.empty()) {
            line("制御文字を含む行 (\\x1b のように書きます): " +
                 lineNumbers(m_report.controlLines));
        }
    }

    void endlessWalk()
    {
        const EndlessWalk& endless = m_report.endless;
        if (endless.breadths.empty()) {
            line("終わらない行: なし");
            return;
        }
        line("終わらない行: 幅 " + breadthList(endless.breadths) +
             " では、EOS に届かないまま巡り続ける行ができます (" +
             std::to_string(kMaxPhrasesPerLine) + " フレーズで打ち切ります)");
        std::string circle;
        for (std::size_t i = 0; i < endless.circle.size(); ++i) {
            circle += (i == 0 ? "" : " → ") + shown(endless.circle[i]);
        }
        line("  例: " + circle);
    }

    void verdict()
    {
        switch (m_report.verdict()) {
        case CheckVerdict::Usable:
            line("判定: 使えます");
            break;
        case CheckVerdict::Suspicious:
            line("判定: 使えますが、書いた人の思ったとおりには読まれていないようです");
            suspicions();
            break;
        case CheckVerdict::Unusable:
            line("判定: 使えません (開始フレーズがありません)");
            break;
        }
    }

private:
    // Why a usable file is suspicious, one reason a line.
    void suspicions()
    {
        if (m_report.readsAsOneLine) {
            line("  - 改行が LF だけなので、ファイル全体が 1 行として読まれます");
        } else if (!m_report.bareLineFeedLines.empty()) {
            line("  - CR のない LF が行の区切りにならず、フレーズの一部になっています");
        }
        if (!m_report.tabTextLines.empty()) {
            line("  - 「<TAB>」が文字のまま入っていて、フレーズを区切りません");
        }
        if (m_report.undecodableBytes > 0) {
            line("  - " + std::string(encodingName(m_report.encoding)) +
                 " として読めないバイトがあり、� になっています (ファイルが壊れているか、"
                 "別の文字コードです)");
        }
        if (m_report.nulBytes > 0) {
            line("  - NUL バイトがあり、詩にそのまま入ります (テキストのファイルではないようです)");
        }
        if (!m_report.controlLines.empty()) {
            line("  - 制御文字があり、詩にそのまま入ります");
        }
        if (!m_report.trailingSpaceLines.empty()) {
            line("  - 行末の空白のために、行の最後が空のフレーズになっています");
        }
    }

    void line(const std::string& text)
    {
        m_out += text;
        m_out += '\n';
    }

    const CheckReport& m_report;
    std::string m_out;
};

} // namespace

std::string formatCheckReport(const CheckReport& report, const std::string& fileName)
{
    ReportText text(report);
    text.header(fileName);
    text.startPhrases();
    text.repeatedKeys();
    text.missingLines();
    text.spaces();
    text.lineEnds();
    text.unreadText();
    text.endlessWalk();
    text.verdict();
    return text.take();
}

} // namespace utahako::cli
