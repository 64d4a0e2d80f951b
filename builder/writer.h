#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace utahako::builder {

class WriteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The file's bytes: every line, the last one too, ends with CRLF, which the program reads as
// a line end whatever the encoding.
std::string joinLines(const std::vector<std::string>& lines);

// Replaces the file only once the new contents are completely on disk (flushed to the device),
// so that a failed write never leaves a phrase file cut short; the replaced file's permissions
// stay. The temporary file beside it goes again when writing fails or the program is
// interrupted. A file with several hard links is written over in place once the complete copy
// is on disk, so that all its names see the new contents. A path that exists but is no regular
// file (a device, a pipe) is written to directly. Throws WriteError naming the path.
void writeFileReplacing(const std::filesystem::path& path, const std::string& bytes);

} // namespace utahako::builder
