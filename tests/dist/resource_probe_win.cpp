// Reads a program's version resource and icons back the way Explorer's Properties does, and
// prints them in UTF-8, one NAME=VALUE a line, for the checks of the Windows build.
#include <cstdio>
#include <string>
#include <vector>
#include <windows.h> // with shellapi.h, for ExtractIconExW

#include "text/wide_win.h"

namespace {

void print(const std::string& name, const std::wstring& value)
{
    std::printf("%s=%s\n", name.c_str(), utahako::utf8FromWide(value).c_str());
}

} // namespace

// Returns 2 for wrong usage and 1 when the version resource or its translation is absent. A
// missing single string is no failure: its line is just left out.
int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: resource_probe PROGRAM.exe\n");
        return 2;
    }
    const wchar_t* file = argv[1];
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(file, &handle);
    // VerQueryValueW hands out pointers into this block, so it has to outlive fixed, translations
    // and value.
    std::vector<char> block(size);
    if (size == 0 || !GetFileVersionInfoW(file, 0, size, block.data())) {
        std::fprintf(stderr, "resource_probe: no version resource\n");
        return 1;
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) &&
        length >= sizeof(VS_FIXEDFILEINFO)) {
        // Each 32-bit half packs two numbers, high word first: 0x00010002 and 0x00030004 print as
        // 1.2.3.4.
        std::printf("Fixed=%u.%u.%u.%u\n", unsigned{HIWORD(fixed->dwFileVersionMS)},
                    unsigned{LOWORD(fixed->dwFileVersionMS)},
                    unsigned{HIWORD(fixed->dwFileVersionLS)},
                    unsigned{LOWORD(fixed->dwFileVersionLS)});
    }
    // Matches the layout of an entry in the Translation array; only the first entry is used.
    struct Translation
    {
        WORD language;
        WORD codePage;
    };
    Translation* translations = nullptr;
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translations), &length) ||
        length < sizeof(Translation)) {
        std::fprintf(stderr, "resource_probe: no translation\n");
        return 1;
    }
    wchar_t prefix[64];
    // The strings sit under a key of language and code page, four hex digits each: 0x0411 and 1200
    // give 041104b0.
    std::swprintf(prefix, 64, L"\\StringFileInfo\\%04x%04x\\", translations->language,
                  translations->codePage);
    // Language in hex but code page in decimal, so 1200 prints as 1200 and not as 04b0.
    std::printf("Translation=%04x %u\n", translations->language, translations->codePage);
    for (const wchar_t* name :
         {L"ProductName", L"ProductVersion", L"FileVersion", L"FileDescription", L"CompanyName",
          L"LegalCopyright", L"OriginalFilename"}) {
        wchar_t* value = nullptr;
        const std::wstring path = std::wstring(prefix) + name;
        if (VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) &&
            value != nullptr) {
            print(utahako::utf8FromWide(name), std::wstring(value));
        }
    }
    // With index -1 and no arrays to fill, ExtractIconExW returns the number of icons and extracts
    // none.
    std::printf("Icons=%u\n", ExtractIconExW(file, -1, nullptr, nullptr, 0));
    return 0;
}
