#pragma once

#include <filesystem>
#include <optional>

namespace utahako {

// The phrase file installed with the program, found from the program's own folder; nullopt when
// the program runs from where it was built, or the file is not there.
std::optional<std::filesystem::path> bundledPhraseFile();

} // namespace utahako
