#include "generator/phrase_index.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <type_traits>

#include "generator/line_tokens.h"
#include "generator/phrase_table.h"

namespace utahako {
namespace {

static_assert(PhraseTable::kSlotCount < 0xFFFF, "line numbers + 1 must fit an entry");

std::string_view firstToken(std::string_view line)
{
    return line.substr(0, line.find(' '));
}

// The text itself: decoded already, or read through the table's decoder.
std::size_t textHash(const PhraseTable&, std::string_view key)
{
    return static_cast<std::size_t>(hashShortText(key));
}

std::size_t textHash(const PhraseBytes& table, std::string_view key)
{
    return table.decoder().hash(key);
}

// A line's key and its hash.
std::size_t keyOfLine(const PhraseTable& table, std::string_view line, std::string_view& key)
{
    key = firstToken(line);
    return textHash(table, key);
}

std::size_t keyOfLine(const PhraseBytes& table, std::string_view line, std::string_view& key)
{
    std::size_t length = 0;
    const std::size_t hash = table.decoder().firstWord(line, length);
    key = line.substr(0, length);
    return hash;
}

bool sameText(const PhraseTable&, std::string_view a, std::string_view b)
{
    return sameShortText(a, b);
}

bool sameText(const PhraseBytes& table, std::string_view a, std::string_view b)
{
    return table.decoder().equal(a, b);
}

std::uint16_t tagOf(std::size_t hash)
{
    return static_cast<std::uint16_t>(hash >> (sizeof hash * 8 - 16));
}

} // namespace

template <class Table>
BasicPhraseIndex<Table>::BasicPhraseIndex(const Table& table)
    : m_table(table)
    , m_entries(std::bit_ceil(std::max<std::size_t>(table.lineCount() * 2, 16)))
{
    static_assert(std::bit_ceil(PhraseTable::kSlotCount * 2) <= std::size_t{1} << 16,
                  "an entry's place fits the low 16 bits of a hash");
    if constexpr (std::is_same_v<Table, PhraseTable>) {
        m_keyLengths.resize(table.lineCount());
    }
    // Every key is hashed first, in one pass over the lines, and put in its place in a second:
    // the places are scattered over the table, and a loop of little else than looking them up
    // waits for many of them at once.
    std::vector<std::uint32_t> hashes(table.lineCount());
    for (std::size_t i = 0; i < table.lineCount(); ++i) {
        const std::string_view line = table.slot(i);
        if (line.empty()) {
            continue;
        }
        std::string_view key;
        const std::size_t hash = keyOfLine(table, line, key);
        hashes[i] = static_cast<std::uint32_t>(tagOf(hash)) << 16 | (hash & 0xFFFF);
        if constexpr (std::is_same_v<Table, PhraseTable>) {
            m_keyLengths[i] = static_cast<std::uint32_t>(key.size());
        }
    }
    const std::size_t mask = m_entries.size() - 1;
    for (std::size_t i = 0; i < table.lineCount(); ++i) {
        if (table.slot(i).empty()) {
            continue;
        }
        const std::uint16_t tag = static_cast<std::uint16_t>(hashes[i] >> 16);
        for (std::size_t at = hashes[i] & mask;; at = (at + 1) & mask) {
            Entry& entry = m_entries[at];
            if (entry.lineAfter == 0) {
                entry = {tag, static_cast<std::uint16_t>(i + 1)};
                ++m_keyCount;
                break;
            }
            // A key already present keeps its earlier line.
            if (entry.tag == tag && sameText(m_table, keyOf(entry.lineAfter - 1u), keyOf(i))) {
                break;
            }
        }
    }
}

template <class Table> std::size_t BasicPhraseIndex<Table>::hashOf(std::string_view key) const
{
    return textHash(m_table, key);
}

template <class Table> std::string_view BasicPhraseIndex<Table>::keyOf(std::size_t line) const
{
    if constexpr (std::is_same_v<Table, PhraseTable>) {
        return m_table.slot(line).substr(0, m_keyLengths[line]);
    } else {
        return firstToken(m_table.slot(line));
    }
}

template <class Table>
auto BasicPhraseIndex<Table>::find(std::string_view key) const -> const Entry*
{
    const std::size_t hash = hashOf(key);
    const std::uint16_t tag = tagOf(hash);
    const std::size_t mask = m_entries.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Entry& entry = m_entries[at];
        if (entry.lineAfter == 0) {
            return nullptr;
        }
        if (entry.tag == tag && sameText(m_table, keyOf(entry.lineAfter - 1u), key)) {
            return &entry;
        }
    }
}

template <class Table> std::int32_t BasicPhraseIndex<Table>::lookup(std::string_view key) const
{
    const Entry* entry = find(key);
    return entry ? static_cast<std::int32_t>(entry->lineAfter - 1) : 0;
}

template <class Table> std::int32_t BasicPhraseIndex<Table>::lineOf(std::string_view key) const
{
    const Entry* entry = find(key);
    return entry ? static_cast<std::int32_t>(entry->lineAfter - 1) : -1;
}

template class BasicPhraseIndex<PhraseTable>;
template class BasicPhraseIndex<PhraseBytes>;

} // namespace utahako
