#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace utahako {

// What a verse test says of a line, or of the start of one.
enum class VerseFit
{
    Short, // not this line, but a longer one that begins so may still do
    Fits,  // and the line may end here
    Over,  // neither this line nor any longer one that begins so
};

// Says whether a drawn verse line may stand at its place in the poem. The walk asks it after
// each phrase, so that a line may end where it fits and is given up as soon as it cannot.
class VerseTest
{
public:
    virtual ~VerseTest() = default;
    // verse counts from 0; text is the line as the poem writes it, in UTF-8, without its break.
    virtual VerseFit fit(std::size_t verse, std::string_view text) = 0;
    // What the line at verse must be, for the message when no drawn line fits ("5 音").
    virtual std::string requirement(std::size_t verse) const = 0;
};

// Lines drawn for one place before a poem gives up on it. A line is one walk and one test, so
// even a file that can never give the line is turned down within a second; a file that can
// give it rarely still does here, where a poet would not try so often by hand.
inline constexpr std::uint32_t kMaxVerseDraws = 20000;

// What a poem must be beyond the four values. Left as it is, the poem is the walk's alone.
struct PoemShape
{
    // The first line begins with the start phrase that is this text, else with one of those
    // that hold it, drawn evenly. Empty: any start phrase.
    std::string start;
    // With a test, the poem has verseCount lines (the row count is not read) and each line is
    // drawn again, start phrase and walk, until the test takes it. A line ends early where it
    // fits and has Min to Max phrases; a line the poem has already is never taken again.
    VerseTest* verses = nullptr;
    std::size_t verseCount = 0;
    std::uint32_t maxDraws = kMaxVerseDraws;
};

// The start phrases a first line may begin with: the one that is text, else all that hold it,
// as positions in the given list (written texts, in file order).
std::vector<std::size_t> startPhrasesFor(const std::vector<std::string>& phrases,
                                         std::string_view text);

// The start phrases nearest to a text none of them holds: those that come closest to holding
// it (fewest characters to change), at most limit of them, and none that would need more than
// half the text's characters changed.
std::vector<std::string> nearestStartPhrases(const std::vector<std::string>& phrases,
                                             std::string_view text, std::size_t limit = 5);

} // namespace utahako
