#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace utahako::builder {

// Why a sentence was left out of the chains.
enum class LeftOut
{
    Markup,  // template variables, roff escapes, program code
    Address, // URLs, mail addresses, file paths
    Option,  // command-line options such as -x or --name
    Latin,   // mostly Latin script, or hardly any Japanese at all
};
inline constexpr std::size_t kLeftOutReasons = 4;

struct Prose
{
    std::vector<std::string> sentences;
    std::array<std::size_t, kLeftOutReasons> leftOut{};
    std::size_t marksRemoved = 0; // sentences kept without their footnote marks or faces
};

// Reads UTF-8 text as prose and cuts it into sentences. A sentence ends at 。, ！ or ？ (a run of
// them counts as one end), at a closing 」 or 』 unless a particle follows it, and at a blank
// line. A single line break continues the sentence where the text is wrapped to a width, or
// where the line plainly goes on (after 、 or a case particle); elsewhere lines are sentences of
// their own. Manual pages in roff keep their text lines and drop their requests and escapes.
// The 。 is left out, while ！ and ？ stay because they carry the tone.
//
// Markup tags are removed; sentences that hold template variables, URLs, paths or command-line
// options, or are mostly Latin script, are left out and counted.
Prose readProse(std::string_view text);

// Only the cutting, for text already known to be prose: as readProse without leaving anything out.
std::vector<std::string> splitSentences(std::string_view text);

// Removes what may not stand inside a phrase: the ASCII space and the tab separate the tokens of
// a phrase file, the ideographic space is white space as well, and control characters (line ends
// among them) would break the file's lines.
std::string cleanPhrase(std::string_view phrase);

} // namespace utahako::builder
