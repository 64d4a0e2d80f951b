#include "cli/phrase_file_location.h"

#include <system_error>

#include "cli/language.h"
#include "generator/phrase_table.h"
#include "platform/installed_files.h"
#include "platform/phrase_folder.h"
#include "text/file_read.h"

namespace utahako::cli {
namespace {

// Anything by the name counts, a folder or an unreadable file too: reading it then says what
// is wrong with it, rather than another file being taken in its place.
bool present(const std::filesystem::path& file)
{
    std::error_code ec;
    return std::filesystem::symlink_status(file, ec).type() !=
           std::filesystem::file_type::not_found;
}

} // namespace

PhraseFileChoice choosePhraseFile(const std::filesystem::path& current,
                                  const std::filesystem::path& userFolder,
                                  const std::optional<std::filesystem::path>& bundled)
{
    if (present(current)) {
        return {current, {}};
    }
    if (!userFolder.empty()) {
        const std::filesystem::path own = userFolder / "phrase_m";
        if (present(own)) {
            return {own, say(MessageId::CliUsingOwnPhraseFile, {shownPath(own)})};
        }
    }
    if (bundled) {
        return {*bundled, say(MessageId::CliUsingBundledPhraseFile, {shownPath(*bundled)})};
    }
    return {current, {}};
}

PhraseFileChoice defaultPhraseFile()
{
    return choosePhraseFile(defaultPhrasePath(), userPhraseFolder(), bundledPhraseFile());
}

} // namespace utahako::cli
