#include "generator/phrase_index.h"

#include <algorithm>
#include <bit>
#include <type_traits>
#include <vector>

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

// The hash of each decoded line's key, and its length, in a pass of their own over the lines;
// over bytes they were found as the lines were cut.
std::vector<std::uint32_t> keyHashes(const PhraseTable& table, std::vector<std::uint32_t>& lengths)
{
    std::vector<std::uint32_t> hashes(table.lineCount());
    lengths.resize(table.lineCount());
    for (std::size_t i = 0; i < table.lineCount(); ++i) {
        const std::string_view key = firstToken(table.slot(i));
        hashes[i] = static_cast<std::uint32_t>(textHash(table, key));
        lengths[i] = static_cast<std::uint32_t>(key.size());
    }
    return hashes;
}

bool sameText(const PhraseTable&, std::string_view a, std::string_view b)
{
    return sameShortText(a, b);
}

bool sameText(const PhraseBytes& table, std::string_view a, std::string_view b)
{
    return table.decoder().equal(a, b);
}

// A key's place comes from the low 16 bits of its hash, and the next 16 tell keys apart.
std::uint16_t tagOf(std::size_t hash)
{
    return static_cast<std::uint16_t>(hash >> 16);
}

} // namespace

template <class Table>
BasicPhraseIndex<Table>::BasicPhraseIndex(const Table& table)
    : m_table(table)
    , m_entries(std::bit_ceil(std::max<std::size_t>(table.lineCount() * 2, 16)))
{
    static_assert(std::bit_ceil(PhraseTable::kSlotCount * 2) <= std::size_t{1} << 16,
                  "an entry's place fits the low 16 bits of a hash");
    // Every key is hashed before any is placed: the places are scattered over the table, and a
    // loop of little else than looking them up waits for many of them at once.
    std::vector<std::uint32_t> hashes;
    if constexpr (std::is_same_v<Table, PhraseTable>) {
        hashes = keyHashes(table, m_keyLengths);
    }
    const std::size_t mask = m_entries.size() - 1;
    for (std::size_t i = 0; i < table.lineCount(); ++i) {
        if (table.slot(i).empty()) {
            continue;
        }
        std::uint32_t hash = 0;
        if constexpr (std::is_same_v<Table, PhraseTable>) {
            hash = hashes[i];
        } else {
            hash = table.keyHash(i);
        }
        const std::uint16_t tag = tagOf(hash);
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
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
