#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "builder/segmenter.h"
#include "generator/poem_shape.h"

namespace utahako::builder {

// The mora of a text in kana (UTF-8, hiragana, katakana or half-width katakana). Each kana
// counts one; the small ゃゅょぁぃぅぇぉゎ (and their katakana) join the kana before them and
// count nothing; っ, ん and the long mark ー count one each, as do ゝ and ヽ. Nothing when the
// text holds anything else.
std::optional<std::size_t> kanaMora(std::string_view kana);

// The mora of a line of verse, from the readings the segmenter gives its words: a word counts
// the mora of its reading, a word the dictionary cannot read but written in kana alone those of
// its kana, and punctuation nothing. A line with any other word has no count.
class MoraCounter
{
public:
    explicit MoraCounter(Segmenter& segmenter);

    std::optional<std::size_t> count(std::string_view line);

    // The counts kept: a few megabytes of lines.
    static constexpr std::size_t kMaxKnownLines = 50000;

private:
    std::optional<std::size_t> read(std::string_view line);

    Segmenter& m_segmenter;
    // The walk draws the same lines again and again.
    std::unordered_map<std::string, std::optional<std::size_t>> m_known;
};

// A poem's lines by their mora, one count a line, each line's count exact.
class MoraForm : public VerseTest
{
public:
    MoraForm(MoraCounter& counter, std::vector<std::size_t> mora);

    std::size_t lineCount() const { return m_mora.size(); }
    bool fits(std::size_t verse, std::string_view text) override;
    std::string requirement(std::size_t verse) const override;

private:
    MoraCounter& m_counter;
    std::vector<std::size_t> m_mora;
};

} // namespace utahako::builder
