#include "generator/phrase_index.h"

#include "generator/phrase_table.h"

namespace utahako {

PhraseIndex::PhraseIndex(const PhraseTable& table)
{
    m_lines.reserve(table.lineCount());
    for (std::size_t i = 0; i < table.lineCount(); ++i) {
        const std::string_view line = table.slot(i);
        if (line.empty()) {
            continue;
        }
        // try_emplace leaves an existing key alone, so the earlier line wins.
        m_lines.try_emplace(line.substr(0, line.find(' ')), static_cast<std::int32_t>(i));
    }
}

std::int32_t PhraseIndex::lookup(std::string_view key) const
{
    const auto it = m_lines.find(key);
    return it == m_lines.end() ? 0 : it->second;
}

} // namespace utahako
