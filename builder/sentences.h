#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace utahako::builder {

// Cuts UTF-8 text into sentences. A sentence ends at 。, ！ or ？ (a run of them counts as one end)
// and at every line end: LF, CR and CRLF alike, since the input is ordinary text and not a phrase
// file. The 。 itself is left out, while ！ and ？ stay with the sentence because they carry its
// tone. Other control characters become spaces. Empty sentences are left out.
std::vector<std::string> splitSentences(std::string_view text);

// Removes what may not stand inside a phrase: the ASCII space and the tab separate the tokens of
// a phrase file, the ideographic space is white space as well, and control characters (line ends
// among them) would break the file's lines.
std::string cleanPhrase(std::string_view phrase);

} // namespace utahako::builder
