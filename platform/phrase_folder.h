#pragma once

#include <filesystem>
#include <optional>

namespace utahako {

// The user's own folder of phrase files, ウタハコ in the user's documents folder (on Linux the
// folder xdg-user-dir names DOCUMENTS, which is the home folder when none is set); empty when
// the system names neither.
std::filesystem::path userPhraseFolder();

// Makes the folder and gives it a copy of the bundled phrase file when it holds no phrase_m;
// one that is there, perhaps the user's own, is never written over. False when the folder could
// not be made or the copy failed.
bool preparePhraseFolder(const std::filesystem::path& folder,
                         const std::optional<std::filesystem::path>& bundled);

} // namespace utahako
