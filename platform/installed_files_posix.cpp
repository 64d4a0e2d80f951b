#include <system_error>

#include "platform/installed_files.h"

namespace utahako {

std::filesystem::path programPath()
{
    std::error_code ec;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : program;
}

std::optional<std::filesystem::path> bundledPhraseFile()
{
    return bundledPhraseFileOf(programPath());
}

std::optional<std::filesystem::path> bundledPhraseFileOf(const std::filesystem::path& program)
{
    if (!program.has_parent_path()) {
        return std::nullopt;
    }
    std::error_code ec;
    // PREFIX/bin/utahako beside PREFIX/share/utahako/phrase_m.
    const std::filesystem::path file =
        program.parent_path().parent_path() / "share" / "utahako" / "phrase_m";
    if (!std::filesystem::is_regular_file(file, ec)) {
        return std::nullopt;
    }
    return file.lexically_normal();
}

} // namespace utahako
