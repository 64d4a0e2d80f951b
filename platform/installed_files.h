#pragma once

#include <filesystem>
#include <optional>

namespace utahako {

// The running program's own file, as the system names it; empty when the system cannot say.
std::filesystem::path programPath();

// The phrase file installed with the program, found from the program's own folder; nullopt when
// the program runs from where it was built, or the file is not there.
std::optional<std::filesystem::path> bundledPhraseFile();

// The same for another program of the installation, by its file.
std::optional<std::filesystem::path> bundledPhraseFileOf(const std::filesystem::path& program);

} // namespace utahako
