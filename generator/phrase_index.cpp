#include "generator/phrase_index.h"

#include <algorithm>
#include <bit>
#include <functional>

#include "generator/phrase_table.h"

namespace utahako {
namespace {

std::string_view firstToken(std::string_view line)
{
    return line.substr(0, line.find(' '));
}

} // namespace

PhraseIndex::PhraseIndex(const PhraseTable& table)
    : m_table(table)
    , m_entries(std::bit_ceil(std::max<std::size_t>(table.lineCount() * 2, 16)))
{
    const std::size_t mask = m_entries.size() - 1;
    for (std::size_t i = 0; i < table.lineCount(); ++i) {
        const std::string_view line = table.slot(i);
        if (line.empty()) {
            continue;
        }
        const std::string_view key = firstToken(line);
        const std::uint32_t hash = hashOf(key);
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            Entry& entry = m_entries[at];
            if (entry.lineAfter == 0) {
                entry = {hash, static_cast<std::uint32_t>(i + 1)};
                ++m_keyCount;
                break;
            }
            // A key already present keeps its earlier line.
            if (entry.hash == hash && keyOf(entry) == key) {
                break;
            }
        }
    }
}

std::uint32_t PhraseIndex::hashOf(std::string_view key)
{
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(key));
}

std::string_view PhraseIndex::keyOf(const Entry& entry) const
{
    return firstToken(m_table.slot(entry.lineAfter - 1));
}

const PhraseIndex::Entry* PhraseIndex::find(std::string_view key, std::uint32_t hash) const
{
    const std::size_t mask = m_entries.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Entry& entry = m_entries[at];
        if (entry.lineAfter == 0) {
            return nullptr;
        }
        if (entry.hash == hash && keyOf(entry) == key) {
            return &entry;
        }
    }
}

std::int32_t PhraseIndex::lookup(std::string_view key) const
{
    const Entry* entry = find(key, hashOf(key));
    return entry ? static_cast<std::int32_t>(entry->lineAfter - 1) : 0;
}

} // namespace utahako
