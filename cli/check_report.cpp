/*
 * Puts a CheckReport into words. formatCheckReport calls the sections of ReportText in the order
 * they are to appear; each appends whole lines to one shared string, which take hands over at the
 * end. Names and phrases go through escaped before they are printed. The report counts lines from
 * 0, and the text shows them from 1.
 */
#include "cli/check_report.h"

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/language.h"
#include "generator/check.h"
#include "generator/poem.h"

namespace utahako::cli {
namespace {

// Caps the line numbers and the start phrases shown; what is beyond it is given as a number only.
// Repeated keys and missing lines are listed in full.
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
            // The two hex digits are the upper and lower half of the byte: 0x1B gives 1, then b.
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
            // Bytes of longer characters pass one at a time and come out whole.
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string shown(std::string_view phrase)
{
    // The quotation marks come from the message, so they follow the language in use.
    return say(MessageId::QuotedPhrase, {escaped(phrase)});
}

std::string lineNumbers(const std::vector<std::size_t>& lines)
{
    std::string numbers;
    for (std::size_t i = 0; i < lines.size() && i < kListLimit; ++i) {
        numbers += (i == 0 ? "" : ", ") + std::to_string(lines[i] + 1);
    }
    std::string out = say(MessageId::CliCheckLineList, {numbers});
    // With a limit of 10, a list of 13 lines would show 10 numbers and mention 3 more.
    if (lines.size() > kListLimit) {
        out += say(MessageId::CliCheckMoreLines, {std::to_string(lines.size() - kListLimit)});
    }
    return out;
}

// Runs of breadths in a row as "2〜5".
std::string breadthList(const std::vector<int>& breadths)
{
    std::string out;
    for (std::size_t i = 0; i < breadths.size();) {
        std::size_t j = i;
        // Moves j to the last breadth of the run that starts at i. For 2, 3, 4, 7 it stops at 4,
        // which gives one range, and the next turn starts at 7 and writes it alone. The breadths
        // must be in ascending order for runs to be found.
        while (j + 1 < breadths.size() && breadths[j + 1] == breadths[j] + 1) {
            ++j;
        }
        out += out.empty() ? "" : ", ";
        // Two neighbours already make a range: 4, 5 is written as 4 to 5.
        out += j > i ? say(MessageId::CliCheckRange,
                           {std::to_string(breadths[i]), std::to_string(breadths[j])})
                     : std::to_string(breadths[i]);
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

    // Moves the text out, so it is the last call on the object.
    std::string take() { return std::move(m_out); }

    void header(const std::string& fileName)
    {
        line(MessageId::CliCheckFile, {escaped(fileName)});
        line(MessageId::CliCheckEncoding, {encodingName(m_report.encoding)});
        line(MessageId::CliCheckLineCount, {std::to_string(m_report.lineCount)});
        line(MessageId::CliCheckKeyCount, {std::to_string(m_report.keyCount)});
        // startLine means something only when hasStartLine is set.
        if (m_report.hasStartLine) {
            line(MessageId::CliCheckStartLine, {std::to_string(m_report.startLine + 1)});
        } else {
            line(MessageId::CliCheckNoStartLine);
        }
    }

    void startPhrases()
    {
        // The total is startPhraseCount, not the size of startPhrases. The loop below checks both
        // the size and the limit, so it holds even if the list has fewer entries than the count.
        if (m_report.startPhraseCount == 0) {
            line(MessageId::CliCheckNoStartPhrases);
            return;
        }
        std::string phrases;
        for (std::size_t i = 0; i < m_report.startPhrases.size() && i < kListLimit; ++i) {
            phrases += shown(m_report.startPhrases[i]);
        }
        if (m_report.startPhraseCount > kListLimit) {
            phrases += say(MessageId::CliCheckMorePhrases,
                           {std::to_string(m_report.startPhraseCount - kListLimit)});
        }
        // The phrases are gathered first because the message takes them as one argument after the
        // total.
        line(MessageId::CliCheckStartPhrases, {std::to_string(m_report.startPhraseCount), phrases});
    }

    void repeatedKeys()
    {
        if (m_report.repeatedKeys.empty()) {
            line(MessageId::CliCheckNoRepeatedKeys);
            return;
        }
        // Counts the keys that repeat, not the lines they stand on. Each key then gets a line with
        // its own place and the lines it shadows, and only that last list is capped.
        line(MessageId::CliCheckRepeatedKeys, {std::to_string(m_report.repeatedKeys.size())});
        for (const RepeatedKey& key : m_report.repeatedKeys) {
            line(MessageId::CliCheckRepeatedKey,
                 {shown(key.key), std::to_string(key.line + 1), lineNumbers(key.shadowedLines)});
        }
    }

    void missingLines()
    {
        if (m_report.missingLines.empty()) {
            line(MessageId::CliCheckNoMissingLines);
            return;
        }
        // One line for each phrase that leads nowhere, with the first place it occurs, however
        // many others there are.
        line(MessageId::CliCheckMissingLines, {std::to_string(m_report.missingLines.size())});
        for (const MissingLine& missing : m_report.missingLines) {
            line(MessageId::CliCheckMissingLine,
                 {shown(missing.phrase), std::to_string(missing.firstLine + 1)});
        }
    }

    void spaces()
    {
        // Trailing spaces are reported either way, so the reader sees that the check was made.
        // Empty phrases are mentioned only when there are some.
        if (m_report.trailingSpaceLines.empty()) {
            line(MessageId::CliCheckNoTrailingSpace);
        } else {
            line(MessageId::CliCheckTrailingSpace, {lineNumbers(m_report.trailingSpaceLines)});
        }
        if (!m_report.emptyPhraseLines.empty()) {
            line(MessageId::CliCheckEmptyPhrases, {lineNumbers(m_report.emptyPhraseLines)});
        }
    }

    void lineEnds()
    {
        // Reading as one line is the graver finding and hides the bare line feeds. suspicions
        // tests the two in the same order, so both places name the same one.
        if (m_report.readsAsOneLine) {
            line(MessageId::CliCheckOneLine);
        } else if (!m_report.bareLineFeedLines.empty()) {
            line(MessageId::CliCheckBareLineFeeds, {lineNumbers(m_report.bareLineFeedLines)});
        } else {
            line(MessageId::CliCheckLineEndsFine);
        }
    }

    void unreadText()
    {
        // Unlike the other sections, this one says nothing at all when it has found nothing.
        if (!m_report.tabTextLines.empty()) {
            line(MessageId::CliCheckTabText, {lineNumbers(m_report.tabTextLines)});
        }
        if (m_report.undecodableBytes > 0) {
            // Gives the bytes and the lines separately, since one line can hold several such
            // bytes.
            line(MessageId::CliCheckUndecodable, {std::to_string(m_report.undecodableBytes),
                                                  lineNumbers(m_report.undecodableLines)});
        }
        if (m_report.nulBytes > 0) {
            line(MessageId::CliCheckNul,
                 {std::to_string(m_report.nulBytes), lineNumbers(m_report.nulLines)});
        }
        if (!m_report.controlLines.empty()) {
            line(MessageId::CliCheckControl, {lineNumbers(m_report.controlLines)});
        }
    }

    void endlessWalk()
    {
        const EndlessWalk& endless = m_report.endless;
        // No breadths means that no endless walk was found, and circle is then not looked at.
        if (endless.breadths.empty()) {
            line(MessageId::CliCheckNoEndless);
            return;
        }
        line(MessageId::CliCheckEndless,
             {breadthList(endless.breadths), std::to_string(kMaxPhrasesPerLine)});
        std::string circle;
        for (std::size_t i = 0; i < endless.circle.size(); ++i) {
            // The arrow goes before every phrase but the first.
            circle += (i == 0 ? "" : say(MessageId::CliCheckArrow)) + shown(endless.circle[i]);
        }
        line(MessageId::CliCheckExample, {circle});
    }

    void verdict()
    {
        // The report itself decides the verdict; this only words it. The reasons follow for a
        // suspicious file alone.
        switch (m_report.verdict()) {
        case CheckVerdict::Usable:
            line(MessageId::CliCheckUsable);
            break;
        case CheckVerdict::Suspicious:
            line(MessageId::CliCheckSuspicious);
            suspicions();
            break;
        case CheckVerdict::Unusable:
            line(MessageId::CliCheckUnusable);
            break;
        }
    }

private:
    // Why a usable file is suspicious, one reason a line.
    void suspicions()
    {
        // These conditions have to keep step with CheckReport::verdict(): a cause known there but
        // not here would leave a file called suspicious without a reason. Repeated keys, missing
        // lines and endless walks have sections above but give no reason here.
        if (m_report.readsAsOneLine) {
            line(MessageId::CliCheckWhyOneLine);
        } else if (!m_report.bareLineFeedLines.empty()) {
            line(MessageId::CliCheckWhyBareLineFeed);
        }
        if (!m_report.tabTextLines.empty()) {
            line(MessageId::CliCheckWhyTabText);
        }
        if (m_report.undecodableBytes > 0) {
            // Names the encoding, as bytes are undecodable only with regard to the one the file
            // was read in.
            line(MessageId::CliCheckWhyUndecodable, {encodingName(m_report.encoding)});
        }
        if (m_report.nulBytes > 0) {
            line(MessageId::CliCheckWhyNul);
        }
        if (!m_report.controlLines.empty()) {
            line(MessageId::CliCheckWhyControl);
        }
        if (!m_report.trailingSpaceLines.empty()) {
            line(MessageId::CliCheckWhyTrailingSpace);
        }
    }

    void line(MessageId id, std::vector<std::string> args = {})
    {
        // Every section writes through here, which gives each message exactly one line end.
        m_out += say(id, std::move(args));
        m_out += '\n';
    }

    // Only a reference, so the report has to outlive this object. formatCheckReport keeps to that
    // by using both within one call.
    const CheckReport& m_report;
    std::string m_out;
};

} // namespace

std::string formatCheckReport(const CheckReport& report, const std::string& fileName)
{
    ReportText text(report);
    // The order of these calls is the order of the report. The verdict comes last, after the
    // findings it rests on.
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
