#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace utahako::builder {

// The most bytes of text MeCab is given at once. Its lattice grows with the run it reads, and a
// run of katakana or of text without punctuation costs far more for each character the longer it
// gets; a longer sentence is chained in runs of about this size, each cut after its last whole
// phrase.
inline constexpr std::size_t kLongestSegmenterRun = 1024;

// The characters of UTF-8 text: the bytes that begin one.
inline std::size_t utf8Characters(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// A phrase with what the chains need to know of its last word.
struct Phrase
{
    std::string text;
    // Its characters, counted before text was encoded for the file; 0: text is UTF-8 and counts.
    std::size_t characters = 0;
    // Phrases with the same tail end in the same way (the same particle or auxiliary, or the
    // same part of speech and form) and may take each other's successors. Empty: none known.
    std::string tail;
    // The last word needs more after it: a case or binding particle, the の between nouns, a
    // prenominal form, an adnominal or a prefix, a connective that leaves the clause open, or a
    // trailing 、. A verse line should not stop there.
    bool waits = false;
    // The last word closes a clause (a predicate in its final form, a sentence-final particle, the
    // te form): a verse line may well stop here before it has reached its budget.
    bool closes = false;
    // The last word is an adjective or an auxiliary in its plain form (新しい, 使えない), which
    // may end a clause or modify a noun after it: the text tells which it mostly does.
    bool plainForm = false;
    // Closes a sentence: a polite final form (〜ます, 〜ました, 〜です) or a sentence-final
    // particle. Nothing but an end reads well after it (処理します|マクロ), so it takes no other
    // phrase's successors.
    bool endsSentence = false;
    // Holds Latin letters: kept where the text has it, but lent to no other phrase.
    bool latin = false;
    // Begins with a word that leans on one before it (a particle, an auxiliary, a suffix): the
    // text lost its head here, so no verse line starts with it.
    bool headless = false;
    // Begins with a verb, an adjective or an adverb (ある, 新しい, よく): after a bare noun
    // (言語|ある) it reads as a particle left out, unless the text has it so.
    bool predicateHead = false;
    // Nothing but a person's name (八津尾雄介, Murdock さん): a sentence of names is a credit.
    bool name = false;
    // The base forms of its content words, by which the chains see one word in many phrases.
    std::vector<std::string> words;
};

// A word as the dictionary reads it.
struct Reading
{
    std::string surface;
    std::string kana; // its reading in katakana; empty when the dictionary has none
};

// Cuts one sentence (UTF-8, without its final 。) into phrases, each a content word with the
// particles, auxiliaries and suffixes that follow it. The phrases come out as the text has them;
// the builder removes spaces and characters the output cannot hold afterwards.
class Segmenter
{
public:
    virtual ~Segmenter() = default;
    virtual std::vector<std::string> segment(std::string_view sentence) = 0;

    // The phrases with their tails. A segmenter that knows no parts of speech gives none.
    virtual std::vector<Phrase> segmentPhrases(std::string_view sentence)
    {
        std::vector<Phrase> phrases;
        for (std::string& text : segment(sentence)) {
            phrases.emplace_back().text = std::move(text);
        }
        return phrases;
    }

    // Another segmenter on the same dictionary, which may cut text on another thread while this
    // one does. Null when there can be none; this one must outlive it.
    virtual std::unique_ptr<Segmenter> beside() { return nullptr; }

    // The words of a text with their readings. Nothing when this segmenter reads no words.
    virtual std::optional<std::vector<Reading>> readings(std::string_view text)
    {
        static_cast<void>(text);
        return std::nullopt;
    }
};

// Cuts text into runs of at most kLongestSegmenterRun bytes and hands the phrases of each to
// add: a run ends before its last phrase, which is read again with what follows, unless that
// phrase is all the run has or the text ends there. readRun gives a run's phrases.
void segmentInRuns(std::string_view text,
                   const std::function<std::vector<Phrase>(std::string_view)>& readRun,
                   const std::function<void(std::vector<Phrase>&&)>& add);

} // namespace utahako::builder
