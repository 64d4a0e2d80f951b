#pragma once

#include <filesystem>
#include <memory>

#include "generator/phrase_index.h"
#include "generator/phrase_table.h"

namespace utahako {

// The last phrase file poems were made from, cut into lines and indexed, for a program that
// makes poem after poem from one file. The file is read again for every poem; only when its
// bytes are the ones kept are the lines and their index used again rather than made anew, so
// that every change to the file is read as it is.
class PhraseFileCache
{
public:
    PhraseFileCache() = default;
    PhraseFileCache(const PhraseFileCache&) = delete;
    PhraseFileCache& operator=(const PhraseFileCache&) = delete;

    // Reads the file. Throws GenerationError as PhraseBytes::load does, and then keeps what it
    // held.
    void read(const std::filesystem::path& path);

    // What the last read gave; read() first.
    const PhraseBytes& table() const { return *m_table; }
    const PhraseBytesIndex& index() const { return *m_index; }

private:
    // The index reads the table's keys: the table lives where it was made, and, declared first,
    // goes after it.
    std::unique_ptr<PhraseBytes> m_table;
    std::unique_ptr<PhraseBytesIndex> m_index;
};

} // namespace utahako
