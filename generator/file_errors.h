#pragma once

#include <filesystem>
#include <string>

namespace utahako {

// Why a file could not be opened or read, as a short Japanese sentence, from an errno value.
std::string fileErrorReason(int error);

// The path as messages show it: made absolute, so the user sees which folder was searched.
std::string shownPath(const std::filesystem::path& path);

} // namespace utahako
