#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/phrase_folder.h"

namespace utahako {
namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// The value of XDG_DOCUMENTS_DIR in user-dirs.dirs, with "$HOME" put in; empty when the file
// does not set it. The file is shell syntax, but xdg-user-dirs writes only this form:
// XDG_DOCUMENTS_DIR="$HOME/Documents" or an absolute path in quotes.
std::string documentsFromUserDirs(const std::string& home)
{
    std::string config = environment("XDG_CONFIG_HOME");
    if (config.empty() || config.front() != '/') {
        config = home + "/.config";
    }
    std::ifstream in(config + "/user-dirs.dirs");
    std::string found;
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";
    for (std::string line; std::getline(in, line);) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, kKey.size(), kKey) != 0) {
            continue;
        }
        std::string value = line.substr(start + kKey.size());
        if (value.size() >= 2 && value.front() == '"' && value.rfind('"') > 0) {
            value = value.substr(1, value.rfind('"') - 1);
        }
        if (value.rfind("$HOME", 0) == 0) {
            value = home + value.substr(5);
        }
        // The last assignment wins, as when the shell reads the file.
        found = value;
    }
    return found;
}

} // namespace

std::filesystem::path userPhraseFolder()
{
    const std::string home = environment("HOME");
    if (home.empty()) {
        return {};
    }
    std::string documents = documentsFromUserDirs(home);
    if (documents.empty()) {
        documents = environment("XDG_DOCUMENTS_DIR");
    }
    // xdg-user-dir answers the home folder for a folder that is not set, or set to something
    // that is not absolute.
    if (documents.empty() || documents.front() != '/') {
        documents = home;
    }
    return std::filesystem::path(documents) / "ウタハコ";
}

} // namespace utahako
