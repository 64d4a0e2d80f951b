#include <system_error>

#include "platform/installed_files.h"

namespace utahako {

std::optional<std::filesystem::path> bundledPhraseFile()
{
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !program.has_parent_path()) {
        return std::nullopt;
    }
    // PREFIX/bin/utahako beside PREFIX/share/utahako/phrase_m.
    const std::filesystem::path file =
        program.parent_path().parent_path() / "share" / "utahako" / "phrase_m";
    if (!std::filesystem::is_regular_file(file, ec)) {
        return std::nullopt;
    }
    return file.lexically_normal();
}

} // namespace utahako
