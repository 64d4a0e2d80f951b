#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/message.h"

namespace utahako {

// What a verse form says of a line, or of the start of one.
enum class VerseFit
{
    Short, // not this line, but a longer one that begins so may still do
    Fits,  // and the line may end here
    Over,  // neither this line nor any longer one that begins so
};

// A verse form: how many lines a poem has, and whether a drawn line may stand at its place. The
// walk asks after each phrase, so that a line may end where it fits and is given up as soon as
// it cannot.
class VerseForm
{
public:
    virtual ~VerseForm() = default;
    virtual std::size_t lineCount() const = 0;
    // verse counts from 0; text is the line as the poem writes it, in UTF-8, without its break.
    virtual VerseFit fit(std::size_t verse, std::string_view text) = 0;
    // What the line at verse must be, for the message when no drawn line fits ("5 音").
    virtual Message requirement(std::size_t verse) const = 0;
};

// Lines drawn for one place before a poem gives up on it. A line is one walk and one question to
// the form, so even a file that can never give the line is turned down within a second; a file that
// can give it rarely still does here, where a poet would not try so often by hand.
inline constexpr std::uint32_t kMaxVerseDraws = 20000;

// How a text sounds, in katakana (海 as ウミ): nothing when it cannot be read.
using ReadingOf = std::function<std::optional<std::string>(std::string_view)>;

// What a poem must be beyond the four values. Left as it is, the poem is the walk's alone.
struct PoemRequest
{
    // The first line begins with the start phrase that is this text, else with one of those
    // that hold it, drawn evenly. Empty: any start phrase.
    std::string start;
    // With a form, the poem has the form's lines (the row count is not read) and each line is
    // drawn again, start phrase and walk, until the form takes it. A line ends early where it
    // fits and has Min to Max phrases; a line the poem has already is never taken again.
    VerseForm* form = nullptr;
    std::uint32_t maxDraws = kMaxVerseDraws;
    // When no start phrase holds start, the nearest ones named are also those that sound like
    // it. Empty: they are compared as written, hiragana and katakana alike.
    ReadingOf reading = {};
    // Where the walk writes down the end of each phrase of the poem, as byte offsets in it, for
    // a page that breaks long lines only between phrases. Nothing changes in the poem.
    std::vector<std::size_t>* phraseEnds = nullptr;
};

// The start phrases a first line may begin with: the one that is text, else all that hold it,
// as positions in the given list (written texts, in file order).
std::vector<std::size_t> startPhrasesFor(const std::vector<std::string>& phrases,
                                         std::string_view text);

// The start phrases nearest to a text none of them holds, at most limit of them: first those
// whose reading holds the text's reading (うみ and 海), the same sound first; else those that come
// closest to holding it as written (fewest characters to change, never more than half the
// text's); then those holding the longest part of the text that any of them holds (海 of 海岸線),
// a part of at least a third of the text, and more than one hiragana or a letter of another kind.
std::vector<std::string> nearestStartPhrases(const std::vector<std::string>& phrases,
                                             std::string_view text, std::size_t limit = 5,
                                             const ReadingOf& reading = {});

// Phrases whose readings are compared, at most: a start list of many more is read no further.
inline constexpr std::size_t kMaxReadStartPhrases = 20000;

} // namespace utahako
