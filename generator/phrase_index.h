#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace utahako {

class PhraseTable;

// Maps the first token of each line to its line number. The first line with a key keeps it,
// empty lines have no entry, and a text that is no key looks up as line 0. The index refers to
// the table's text and must not outlive it.
class PhraseIndex
{
public:
    explicit PhraseIndex(const PhraseTable& table);

    std::int32_t lookup(std::string_view key) const;
    bool contains(std::string_view key) const { return m_lines.contains(key); }
    std::size_t keyCount() const { return m_lines.size(); }

private:
    std::unordered_map<std::string_view, std::int32_t> m_lines;
};

} // namespace utahako
