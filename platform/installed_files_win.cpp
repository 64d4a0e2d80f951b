#include <string>
#include <system_error>
#include <windows.h>

#include "platform/installed_files.h"

namespace utahako {
// The buffer grows until the whole path fits, long paths included.
std::filesystem::path programPath()
{
    std::wstring path(MAX_PATH, L'\0');
    while (path.size() <= 65536) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
    return {};
}

std::optional<std::filesystem::path> bundledPhraseFile()
{
    return bundledPhraseFileOf(programPath());
}

std::optional<std::filesystem::path> bundledPhraseFileOf(const std::filesystem::path& program)
{
    if (program.empty()) {
        return std::nullopt;
    }
    // The installed copy sits in the program's folder or under share\utahako beside bin.
    const std::filesystem::path folder = program.parent_path();
    std::error_code ec;
    for (const std::filesystem::path& file :
         {folder / L"phrase_m", folder.parent_path() / L"share" / L"utahako" / L"phrase_m"}) {
        if (std::filesystem::is_regular_file(file, ec)) {
            return file.lexically_normal();
        }
    }
    return std::nullopt;
}

} // namespace utahako
