#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace utahako {

class PhraseTable;
class PhraseBytes;

// Maps the first token of each line to its line number. The first line with a key keeps it,
// empty lines have no entry, and a text that is no key looks up as line 0. Keys compare as text:
// over a table of bytes, two keys whose bytes read as the same text are one key. The index reads
// its keys from the table and must not outlive it.
template <class Table> class BasicPhraseIndex
{
public:
    explicit BasicPhraseIndex(const Table& table);

    std::int32_t lookup(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    // The line of a key, or -1 for a text that is no key.
    std::int32_t lineOf(std::string_view key) const;
    std::size_t keyCount() const { return m_keyCount; }

private:
    // Open addressing over line numbers: the whole index is one array built anew for every
    // generation, with no allocation per key. A line number fits 16 bits, and the other 16 hold
    // part of the key's hash, so that most keys that differ are told apart without reading them.
    struct Entry
    {
        std::uint16_t tag = 0;
        std::uint16_t lineAfter = 0; // line number + 1; 0 marks a free entry
    };

    std::size_t hashOf(std::string_view key) const;
    std::string_view keyOf(std::size_t line) const;
    const Entry* find(std::string_view key) const;

    const Table& m_table;
    std::vector<Entry> m_entries; // a power of two, at most half full
    // Over decoded text, where check looks up every phrase: the length of each line's key, found
    // once. The walk over bytes looks up few and finds them afresh.
    std::vector<std::uint32_t> m_keyLengths;
    std::size_t m_keyCount = 0;
};

using PhraseIndex = BasicPhraseIndex<PhraseTable>;
using PhraseBytesIndex = BasicPhraseIndex<PhraseBytes>;

extern template class BasicPhraseIndex<PhraseTable>;
extern template class BasicPhraseIndex<PhraseBytes>;

} // namespace utahako
