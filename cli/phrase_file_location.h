#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace utahako::cli {

// The phrase file a poem is made from when -f names none: phrase_m of the current folder, else
// that of the user's phrase folder, else the one installed with the program. With none of them
// there it is the current folder's, whose message then names the installed one.
struct PhraseFileChoice
{
    std::filesystem::path path;
    // What to tell on standard error when the file is not the current folder's; empty otherwise.
    std::string note;
};

PhraseFileChoice choosePhraseFile(const std::filesystem::path& current,
                                  const std::filesystem::path& userFolder,
                                  const std::optional<std::filesystem::path>& bundled);

// The choice for this run: the current folder, the user's phrase folder and the installed file
// as the system gives them.
PhraseFileChoice defaultPhraseFile();

} // namespace utahako::cli
