#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace utahako {

// Why a file could not be read: an errno value, and whether the file was opened at all.
struct FileReadError
{
    int error;
    bool opened;
};

// Reads a file in pieces of 64 KiB and hands each to piece; the size the file system reports,
// when it knows one, goes to size first. More than maxBytes in all, announced or read, fails with
// EFBIG. The file is closed in every case. Throws FileReadError.
void readFileInPieces(const std::filesystem::path& path, std::uintmax_t maxBytes,
                      const std::function<void(std::size_t)>& size,
                      const std::function<void(std::string_view)>& piece);

// Why a file could not be opened or read, as a short Japanese sentence, from an errno value.
std::string fileErrorReason(int error);

// The path as messages show it: made absolute, so the user sees which folder was searched.
std::string shownPath(const std::filesystem::path& path);

} // namespace utahako
