#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace utahako {

class PhraseTable;

// Maps the first token of each line to its line number. The first line with a key keeps it,
// empty lines have no entry, and a text that is no key looks up as line 0. The index reads its
// keys from the table and must not outlive it.
class PhraseIndex
{
public:
    explicit PhraseIndex(const PhraseTable& table);

    std::int32_t lookup(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key, hashOf(key)) != nullptr; }
    std::size_t keyCount() const { return m_keyCount; }

private:
    // Open addressing over line numbers: the whole index is one array built anew for every
    // generation, with no allocation per key.
    struct Entry
    {
        std::uint32_t hash = 0;
        std::uint32_t lineAfter = 0; // line number + 1; 0 marks a free entry
    };

    static std::uint32_t hashOf(std::string_view key);
    std::string_view keyOf(const Entry& entry) const;
    const Entry* find(std::string_view key, std::uint32_t hash) const;

    const PhraseTable& m_table;
    std::vector<Entry> m_entries; // a power of two, at most half full
    std::size_t m_keyCount = 0;
};

} // namespace utahako
