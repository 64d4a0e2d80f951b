// utahako-start, what the menu entry runs: the window in the user's own phrase folder, which it
// makes at the first start with a copy of the bundled phrase_m. The window itself reads phrase_m
// of whatever folder it is started in, as it does on Windows, where the installer makes the
// folder and the shortcut names it.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include "platform/installed_files.h"
#include "platform/phrase_folder.h"

namespace {

// The window: beside this program in a build tree, PREFIX/bin/utahako when installed in
// PREFIX/libexec/utahako.
std::filesystem::path windowProgram(const std::filesystem::path& self)
{
    std::error_code ec;
    const std::filesystem::path beside = self.parent_path() / "utahako";
    if (std::filesystem::is_regular_file(beside, ec)) {
        return beside;
    }
    return self.parent_path().parent_path().parent_path() / "bin" / "utahako";
}

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path window = windowProgram(utahako::programPath());
    const std::optional<std::filesystem::path> bundled = utahako::bundledPhraseFileOf(window);
    const std::filesystem::path folder = utahako::userPhraseFolder();
    std::error_code ec;
    if (utahako::preparePhraseFolder(folder, bundled)) {
        std::filesystem::current_path(folder, ec);
    } else {
        std::fprintf(stderr, "utahako-start: フォルダー「%s」を用意できません。\n", folder.c_str());
        // Poems still come, from the bundled file, in its folder.
        if (bundled) {
            std::filesystem::current_path(bundled->parent_path(), ec);
        }
    }
    std::string name = window.string();
    argv[0] = name.data();
    (void)argc;
    execv(name.c_str(), argv);
    std::perror(name.c_str());
    return 127;
}
