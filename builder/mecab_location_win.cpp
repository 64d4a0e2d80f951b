#include <utility>
#include <windows.h>

#include "builder/mecab_location.h"
#include "platform/installed_files.h"
#include "text/wide_win.h"

namespace utahako::builder {

std::vector<std::string> mecabArguments()
{
    const std::wstring path = programPath().native();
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
