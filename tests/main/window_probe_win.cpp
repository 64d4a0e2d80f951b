// What the system itself says of the program's main window and its stored placement, for the
// scripts that check the placement under Wine:
//   window_probe rect                       the window's outer rectangle (GetWindowRect):
//                                           left top width height
//   window_probe show maximized|minimized   maximizes or minimizes it
//   window_probe get                        the four stored values, one a line ("-" for an
//                                           absent one)
//   window_probe set LEFT TOP               stores the two edges; "-" removes the whole section
// It waits up to 60 seconds for the window to appear.
#include <cstdio>
#include <cwchar>
#include <string>
#include <windows.h>

#include "utahako/version.h"

namespace {

// The main window's caption: its name and "Ver. " before the version.
std::wstring caption()
{
    std::wstring text = L"\u30A6\u30BF\u30CF\u30B3 Ver. ";
    for (const char* c = utahako::version::kText; *c; ++c) {
        text += static_cast<wchar_t>(*c);
    }
    return text;
}

const wchar_t kBranch[] =
    L"Software\\VB and VBA Program Settings\\\u30A6\u30BF\u30CF\u30B3\\Settings";
const wchar_t* const kKeys[] = {L"MainLeft", L"MainTop", L"MainWidth", L"MainHeight"};

HWND findWindow()
{
    const std::wstring wanted = caption();
    for (int i = 0; i < 600; ++i) {
        HWND window = FindWindowW(nullptr, wanted.c_str());
        if (window && IsWindowVisible(window)) {
            return window;
        }
        Sleep(100);
    }
    return nullptr;
}

std::string narrow(const std::wstring& text)
{
    std::string ascii;
    for (wchar_t c : text) {
        ascii += c < 128 ? static_cast<char>(c) : '?';
    }
    return ascii;
}

int get()
{
    HKEY key = nullptr;
    const bool open =
        RegOpenKeyExW(HKEY_CURRENT_USER, kBranch, 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS;
    for (const wchar_t* name : kKeys) {
        wchar_t value[256] = {};
        DWORD size = sizeof value - sizeof(wchar_t);
        DWORD type = 0;
        if (open &&
            RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) ==
                ERROR_SUCCESS &&
            type == REG_SZ) {
            std::printf("%s\n", narrow(value).c_str());
        } else {
            std::printf("-\n");
        }
    }
    if (open) {
        RegCloseKey(key);
    }
    return 0;
}

int set(const char* left, const char* top)
{
    if (std::string(left) == "-") {
        RegDeleteKeyW(HKEY_CURRENT_USER, kBranch);
        return 0;
    }
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kBranch, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return 1;
    }
    const char* values[] = {left, top, "7000", "5000"};
    for (int i = 0; i < 4; ++i) {
        std::wstring wide;
        for (const char* c = values[i]; *c; ++c) {
            wide += static_cast<wchar_t>(*c);
        }
        RegSetValueExW(key, kKeys[i], 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                       static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
    }
    RegCloseKey(key);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "get") {
        return get();
    }
    if (command == "set" && argc == 4) {
        return set(argv[2], argv[3]);
    }
    if (command == "rect" || command == "show") {
        HWND window = findWindow();
        if (!window) {
            std::fprintf(stderr, "window_probe: no window\n");
            return 1;
        }
        if (command == "show") {
            const bool maximize = argc > 2 && std::string(argv[2]) == "maximized";
            ShowWindow(window, maximize ? SW_MAXIMIZE : SW_MINIMIZE);
            return 0;
        }
        RECT rect;
        GetWindowRect(window, &rect);
        std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top);
        return 0;
    }
    std::fprintf(stderr, "usage: window_probe rect | show maximized|minimized | get | set L T\n");
    return 2;
}
