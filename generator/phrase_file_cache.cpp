/*
 * Keeps the last phrase file's lines and index, rebuilding both only when the file's bytes have
 * changed.
 */
#include "generator/phrase_file_cache.h"

#include <optional>
#include <utility>

namespace utahako {

void PhraseFileCache::read(const std::filesystem::path& path)
{
    std::unique_ptr<PhraseBytes> table;
    if (m_table) {
        std::optional<PhraseBytes> changed = PhraseBytes::loadIfChanged(path, *m_table);
        if (!changed) {
            return;
        }
        table = std::make_unique<PhraseBytes>(std::move(*changed));
    } else {
        table = std::make_unique<PhraseBytes>(PhraseBytes::load(path));
    }
    auto index = std::make_unique<PhraseBytesIndex>(*table);
    // Loading and indexing are done by now, so a throw there leaves the old pair. The old index
    // goes first, as it reads the old table.
    m_index.reset();
    m_table = std::move(table);
    m_index = std::move(index);
}

} // namespace utahako
