#include <windows.h>

// Both build on windows.h.
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/phrase_folder.h"

namespace utahako {

std::filesystem::path userPhraseFolder()
{
    // The folder the installer makes, $DOCUMENTS\ウタハコ.
    PWSTR documents = nullptr;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &documents))) {
        CoTaskMemFree(documents);
        return {};
    }
    std::filesystem::path folder(documents);
    CoTaskMemFree(documents);
    return folder / L"ウタハコ";
}

} // namespace utahako
