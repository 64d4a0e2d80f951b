#include "platform/phrase_folder.h"

#include <system_error>

namespace utahako {

bool preparePhraseFolder(const std::filesystem::path& folder,
                         const std::optional<std::filesystem::path>& bundled)
{
    std::error_code ec;
    if (folder.empty()) {
        return false;
    }
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        return false;
    }
    const std::filesystem::path file = folder / "phrase_m";
    // A dangling link or anything else by that name is the user's too.
    if (std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found) {
        return true;
    }
    if (!bundled) {
        return true;
    }
    // skip_existing: a file made in the meantime stays as it is.
    std::filesystem::copy_file(*bundled, file, std::filesystem::copy_options::skip_existing, ec);
    return !ec;
}

} // namespace utahako
