#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "builder/segmenter.h"
#include "generator/poem_request.h"

namespace utahako::builder {

// The mora of a text in kana (UTF-8, hiragana, katakana or half-width katakana). Each kana
// counts one; the small ゃゅょぁぃぅぇぉゎ (and their katakana) join the kana before them and
// count nothing; っ, ん and the long mark ー count one each, as do ゝ and ヽ. Nothing when the
// text holds anything else.
std::optional<std::size_t> kanaMora(std::string_view kana);

// How a text sounds, in katakana: each word's reading, or the word as written where the
// dictionary has none. Nothing when the segmenter reads no words.
std::optional<std::string> readingOf(Segmenter& segmenter, std::string_view text);

// The mora of a line of verse, from the readings the segmenter gives its words: a word counts
// the mora of its reading, a word the dictionary cannot read but written in kana alone those of
// its kana, and punctuation nothing. A line with any other word has no count.
class MoraCounter
{
public:
    explicit MoraCounter(Segmenter& segmenter);

    // Nothing, without asking the dictionary, for a line longer than kMaxVerseCharacters.
    std::optional<std::size_t> count(std::string_view line);
    // Whether a verse line may stop after the text: its last word does not wait for more (a
    // case particle, の, a prenominal or conditional form, a connective that leaves the clause
    // open, a trailing 、), by the parts of speech the segmenter gives.
    bool mayEnd(std::string_view line);

    // No verse line is longer: a form's longest line has 99 mora, and even one written in a
    // kanji a mora with a mark between each holds fewer characters. The walk of a file whose
    // lines never end is given up here, long before the dictionary would read all of it.
    static constexpr std::size_t kMaxVerseCharacters = 400;
    // The counts kept, in bytes of their lines and the map's own share of each.
    static constexpr std::size_t kMaxKnownBytes = 8 * 1024 * 1024;
    static constexpr std::size_t kBytesPerKnown = 96;

    std::size_t knownBytes() const { return m_knownBytes; }

private:
    std::optional<std::size_t> read(std::string_view line);

    Segmenter& m_segmenter;
    struct Known
    {
        std::optional<std::size_t> mora;
        std::optional<bool> mayEnd; // asked only of lines that fit
    };
    Known& known(std::string_view line);

    // The walk draws the same lines again and again.
    std::unordered_map<std::string, Known> m_known;
    std::size_t m_knownBytes = 0;
};

// A poem's lines by their mora, one count a line, each line's count exact and its end one where a
// line may stop. A line beyond its count, or one the dictionary cannot read, is over: a longer
// one would be too.
class MoraVerseForm : public VerseForm
{
public:
    MoraVerseForm(MoraCounter& counter, std::vector<std::size_t> mora);

    std::size_t lineCount() const override { return m_mora.size(); }
    VerseFit fit(std::size_t verse, std::string_view text) override;
    Message requirement(std::size_t verse) const override;

private:
    MoraCounter& m_counter;
    std::vector<std::size_t> m_mora;
    // The line last found short: one that only adds marks to it is short too, unread, so that a
    // walk through phrases of marks alone costs no reading at every phrase.
    std::size_t m_shortVerse = 0;
    std::string m_short;
    std::size_t m_shortCharacters = 0;
};

} // namespace utahako::builder
