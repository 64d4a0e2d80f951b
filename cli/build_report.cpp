/*
 * Puts the outcome of a build into words for standard error. formatBuildSummary starts with a line
 * of totals and adds a further line only for counts above zero, with writeLeftOut breaking down
 * the sentences that were no prose. formatBuildProgress stands alone and is called while the build
 * runs.
 */
#include "cli/build_report.h"

#include <sstream>

#include "builder/segmenter.h"
#include "cli/language.h"

namespace utahako::cli {
namespace {

// say takes its arguments as strings.
std::string count(std::size_t value)
{
    return std::to_string(value);
}

// The sentences left out as no prose, by reason.
void writeLeftOut(std::ostream& out, const builder::BuildSummary& summary, std::size_t leftOut)
{
    // Indexed by the value of LeftOut, so the order must be that of the enum: Markup, Address,
    // Option, Latin. A new reason needs its message at the same place.
    static constexpr MessageId kReasons[builder::kLeftOutReasons] = {
        MessageId::CliBuildLeftOutMarkup, MessageId::CliBuildLeftOutAddresses,
        MessageId::CliBuildLeftOutOptions, MessageId::CliBuildLeftOutLatin};
    out << say(MessageId::CliBuildLeftOut, {count(leftOut)});
    // Changes to the list separator only after a reason is written, so reasons with no sentences
    // leave no stray separator. Counts of 3, 0, 2, 0 name markup with 3, then options with 2.
    std::string separator = " ";
    for (std::size_t reason = 0; reason < builder::kLeftOutReasons; ++reason) {
        if (summary.leftOut[reason] > 0) {
            out << separator << say(kReasons[reason]) << " " << summary.leftOut[reason];
            separator = say(MessageId::CliListSeparator);
        }
    }
    out << "\n";
}

} // namespace

std::string formatBuildSummary(const builder::BuildSummary& summary,
                               const builder::BuildOptions& options)
{
    std::ostringstream out;
    std::size_t leftOut = 0;
    for (const std::size_t reason : summary.leftOut) {
        leftOut += reason;
    }
    // The first number is everything read: 12 sentences kept and 5 left out give 17, followed by
    // the 12.
    out << say(MessageId::CliBuildSummary,
               {count(summary.sentences + leftOut), count(summary.sentences),
                count(summary.phrases), count(summary.distinctPhrases), count(summary.lines),
                count(summary.dropped.count)})
        << "\n";
    if (leftOut > 0) {
        writeLeftOut(out, summary, leftOut);
    }
    if (summary.longSentences > 0) {
        out << say(MessageId::CliBuildLongSentences,
                   {count(builder::kLongestSegmenterRun), count(summary.longSentences)})
            << "\n";
    }
    if (summary.marksRemoved > 0) {
        out << say(MessageId::CliBuildMarksRemoved, {count(summary.marksRemoved)}) << "\n";
    }
    if (summary.droppedPhrases > 0) {
        out << say(MessageId::CliBuildDroppedPhrases,
                   {count(options.maxLines), count(summary.droppedPhrases)})
            << "\n";
    }
    if (summary.dropped.count > 0) {
        // The reason for dropping a character depends on the output: in UTF-8 only unreadable ones
        // are reported, otherwise those that CP932 lacks.
        out << say(options.utf8 ? MessageId::CliBuildDroppedUnreadable
                                : MessageId::CliBuildDroppedNotCp932,
                   {count(summary.dropped.count)});
        for (const std::string& character : summary.dropped.examples) {
            out << ' ' << character;
        }
        out << "\n";
    }
    if (summary.endsAdded > 0) {
        out << say(MessageId::CliBuildEndsAdded, {count(summary.endsAdded)}) << "\n";
    }
    // Calling str() on the moved stream hands over its buffer instead of copying it.
    return std::move(out).str();
}

std::string formatBuildProgress(int percent)
{
    // A line of its own each time, so that logs stay readable.
    return say(MessageId::CliBuildProgress, {std::to_string(percent)}) + "\n";
}

} // namespace utahako::cli
