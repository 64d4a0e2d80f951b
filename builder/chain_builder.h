#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "builder/segmenter.h"

namespace utahako::builder {

// The lines of a phrase file, without line ends. Line 0 is the start line "EOS ...".
struct PhraseLines
{
    std::vector<std::string> lines;
    std::size_t droppedPhrases = 0; // distinct phrases that found no line under the limit
    std::size_t endsAdded = 0;      // lines that were given an "EOS" so that no walk circles
};

// Counts which phrase follows which over many sentences and turns the counts into a phrase file.
//
// A successor list starts with every phrase seen after the key, the most frequent first and
// ties in the order they were first seen. A successor seen n times stands min(n, kWeightCap)
// times in a row, so the walk's draw leans towards what the text says most often without one
// habit of the writer drowning everything else. Then come, once each, up to kSharedSuccessors
// phrases seen after other phrases with the same tail (ending on the same function word), except
// after a phrase that ends a sentence (処理します, ですか), those that can close a verse line first
// and then the most frequent first: breadth 0 keeps to the text where it can, and the wider the
// breadth the more the walk composes.
//
// Phrases in Latin script are neither lent to other lists nor begin a verse line while Japanese
// phrases can: a name stays where the text has it, and the walk rarely wanders into technical
// words. A phrase that lost its head (one that begins with a particle) begins no verse line.
//
// A phrase holding a hub word (see kHubOneIn) is lent to no other list, and where the text has it
// it keeps its place but stands once: a narrow breadth still reaches what the text has after a
// phrase (7 before 月), but a hub does not fill every line of a poem. Nor is a headless phrase
// lent, so a する stays with the nouns the text gives it.
//
// "EOS" never stands after a phrase that waits for more. It stands where sentences ended after
// the key and, in a tagged text, last in the list of every phrase that does not wait, so that a
// verse line that has reached its budget stops at the next phrase that can end it. A phrase that
// closes a clause lists it first as well, once for every kClauseEndShare successors: at a narrow
// breadth a verse line often stops at a clause end before its budget, as lines of verse do.
class ChainBuilder
{
public:
    static constexpr std::size_t kWeightCap = 3;
    // The walk counts successors in 16 bits; one place stays free for an added "EOS".
    static constexpr std::size_t kMaxListLength = 32766;
    static constexpr std::size_t kSharedSuccessors = 24;
    // A phrase that closes a clause lists "EOS" first, once for every kClauseEndShare successors.
    static constexpr std::size_t kClauseEndShare = 4;
    // A phrase of this many characters or more (ウイルス除去ソフトウェアは) is most of a line of
    // verse, and one that does not wait may end the line as a clause end does.
    static constexpr std::size_t kLongPhrase = 8;
    // A content word in at least one phrase in kHubOneIn (and kHubMinimum times at least) is a
    // hub: the text comes back to it from everywhere, and a walk that keeps to the commonest
    // successors, as a narrow breadth does, would bring it back line after line.
    static constexpr std::uint64_t kHubOneIn = 300;
    static constexpr std::uint64_t kHubMinimum = 8;

    // Phrases are bytes of the output encoding. One that is empty, is "EOS", or holds a space, a
    // tab or a line end would break the file and is passed over.
    void addPhrases(const std::vector<Phrase>& phrases);
    // Phrases without tails: only their own successors.
    void addSentence(const std::vector<std::string>& phrases);

    std::size_t sentenceCount() const { return m_sentences; }
    std::size_t phraseCount() const { return m_phrases; }
    std::size_t distinctPhraseCount() const { return m_nodes.size() - 1; }

    // At most maxLines lines, the start line included. With more distinct phrases the most
    // frequent ones keep a line (ties: the first seen), and the others are taken out of every
    // successor list. A list left empty gets "EOS", and every verse line can reach an end at
    // every breadth: see ensureEnds in the source.
    PhraseLines finish(std::size_t maxLines) const;

private:
    struct Successor
    {
        std::uint32_t id;
        std::uint32_t count;
    };
    struct Node
    {
        const std::string* text = nullptr;
        std::uint64_t count = 0;
        std::vector<Successor> successors; // in the order first seen
        std::uint32_t tail = 0;            // 0: none
        bool waits = false;
        bool closes = false;
        bool plainForm = false;
        bool endsSentence = false;
        bool latin = false;
        bool headless = false;
        bool predicateHead = false;
        bool longPhrase = false;          // kLongPhrase characters or more
        std::vector<std::uint32_t> words; // ids in m_words
        std::uint64_t sentenceEnds = 0;   // times a sentence ended after it
    };

    // The phrases that keep a line, the start line first: ids by line, and lines by id.
    struct KeptLines
    {
        std::vector<std::uint32_t> ids;
        std::vector<std::uint32_t> lineOf;
    };
    static constexpr std::uint32_t kNoLine = UINT32_MAX;

    // Waits for more where the text has it: a plain form that the text mostly puts before a
    // noun (新しい|ファイル) modifies one, and a verse line ending on it reads cut off.
    static bool waitsForMore(const Node& node);
    KeptLines keepLines(std::size_t maxLines) const;
    // By line, whether the phrase holds a hub word.
    std::vector<bool> hubLines(const KeptLines& kept) const;
    // By tail, what follows all kept phrases with that tail, the most frequent first; no hubs.
    std::vector<std::vector<Successor>> sharedSuccessors(const KeptLines& kept,
                                                         const std::vector<bool>& hubs) const;
    // What the text has after the line's phrase, the most frequent first.
    std::vector<Successor> seenSuccessors(std::uint32_t line, const KeptLines& kept,
                                          bool waits) const;
    // The line's successor list as the file writes it; inList marks what it already holds.
    std::vector<std::uint32_t> successorList(std::uint32_t line, const KeptLines& kept, bool waits,
                                             const std::vector<Successor>& shared,
                                             const std::vector<bool>& hubs,
                                             std::vector<std::uint32_t>& inList) const;

    std::uint32_t intern(const Phrase& phrase);
    void link(std::uint32_t from, std::uint32_t to);

    std::unordered_map<std::string, std::uint32_t> m_ids;
    std::vector<Node> m_nodes = {Node{}};                     // 0 is "EOS"
    std::unordered_map<std::uint64_t, std::uint32_t> m_edges; // from, to -> index in successors
    std::unordered_map<std::string, std::uint32_t> m_tails;   // tail -> its number from 1
    std::vector<bool> m_nounTails = {false};                  // by tail: a noun ends the phrase
    std::unordered_map<std::string, std::uint32_t> m_words;   // content word -> its number
    std::size_t m_sentences = 0;
    std::size_t m_phrases = 0;
};

} // namespace utahako::builder
