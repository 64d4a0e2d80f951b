#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "text/text.h"

namespace utahako {

class PhraseTable;
class PhraseBytes;

// The report lists at most this many start phrases, and of each kind of line.
inline constexpr std::size_t kCheckListLimit = 20;

// Line numbers below are slot numbers, counted from 0; the printed report counts from 1 as
// editors do.

struct RepeatedKey
{
    std::string key;
    std::size_t line = 0;                   // the line the walk uses
    std::vector<std::size_t> shadowedLines; // later lines with the same key, never reached
};

// A phrase the walk looks up that is no key, so the walk goes on from line 0. For a composite
// phrase this is its second part.
struct MissingLine
{
    std::string phrase;
    std::size_t firstLine = 0; // first line that lists it
};

// Breadths at which a verse line can run on for ever, and one circle of phrases that does it.
struct EndlessWalk
{
    std::vector<int> breadths;
    std::vector<std::string> circle; // first phrase repeated at the end
};

// What check concludes: the walk cannot run, it runs but the file is almost certainly not read
// as its author meant, or nothing stands against it.
enum class CheckVerdict
{
    Usable,
    Suspicious,
    Unusable,
};

struct CheckReport
{
    Encoding encoding = Encoding::Ascii;
    std::size_t lineCount = 0;
    std::size_t keyCount = 0;
    bool hasStartLine = false; // a line keyed EOS; without one line 0 serves
    std::size_t startLine = 0;
    std::size_t startPhraseCount = 0;
    std::vector<std::string> startPhrases; // the first kCheckListLimit of them
    std::vector<RepeatedKey> repeatedKeys;
    std::vector<MissingLine> missingLines;
    std::vector<std::size_t> trailingSpaceLines; // end in a space: an empty last phrase
    std::vector<std::size_t> emptyPhraseLines;   // a leading space or two in a row
    std::vector<std::size_t> bareLineFeedLines;  // hold an LF that no CR precedes
    bool readsAsOneLine = false;                 // LF line ends only: the whole file is one line
    std::vector<std::size_t> tabTextLines;       // hold the text "<TAB>" where a tab was meant
    std::vector<std::size_t> undecodableLines;   // hold bytes the encoding cannot read (U+FFFD)
    std::size_t undecodableBytes = 0;
    std::vector<std::size_t> nulLines; // hold NUL bytes, which no text file holds
    std::size_t nulBytes = 0;
    // Hold another control character (not tab or LF, nor NUL), written as it is into poems.
    std::vector<std::size_t> controlLines;
    EndlessWalk endless;

    // The walk can run: there is a start phrase to draw.
    bool usable() const { return startPhraseCount > 0; }
    // Unusable without start phrases; suspicious for line feeds that are no line ends, a
    // written-out <TAB>, a line that ends in a space, bytes that read as U+FFFD, NUL bytes or
    // other control characters: every finding listed but repeated keys, missing lines, empty
    // phrases and endless lines.
    CheckVerdict verdict() const;
};

// The same report from the decoded lines and from the file's bytes, which are decoded only for
// the texts the report shows.
CheckReport checkPhraseTable(const PhraseTable& table);
CheckReport checkPhraseTable(const PhraseBytes& table);

} // namespace utahako
