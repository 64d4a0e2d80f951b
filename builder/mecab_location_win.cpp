#include <utility>
#include <windows.h>

#include "builder/mecab_location.h"
#include "text/wide_win.h"

namespace utahako::builder {
namespace {

// The running program's own path; empty if the system cannot say. The buffer grows until the
// whole path fits, long paths included.
std::wstring programPath()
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

} // namespace

std::vector<std::string> mecabArguments()
{
    const std::wstring path = programPath();
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) {
        return {"mecab"};
    }
    // MeCab takes UTF-8 paths on Windows and opens them through the wide functions, so a
    // folder under a Japanese user name works.
    const std::string folder = utf8FromWide(std::wstring_view(path).substr(0, slash + 1));
    return {"mecab", "-r", folder + "mecabrc", "-d", folder + "dic\\ipadic"};
}

Message explainMissingDictionary(Message reason)
{
    // The installer offers the dictionary as a component of its own, which may be left out.
    return {MessageId::MecabDictionaryFromInstaller, {}, {std::move(reason)}};
}

} // namespace utahako::builder
