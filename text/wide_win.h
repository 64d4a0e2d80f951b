#pragma once

#include <string>
#include <string_view>

#include "text/utf16.h"

namespace utahako {

// The Windows edge: UTF-8 to the wide text the W functions take, and back. wchar_t holds UTF-16
// there.
inline std::wstring wideFromUtf8(std::string_view utf8)
{
    const std::u16string utf16 = utf16FromUtf8(utf8);
    return std::wstring(utf16.begin(), utf16.end());
}

inline std::string utf8FromWide(std::wstring_view wide)
{
    return utf8FromUtf16(std::u16string(wide.begin(), wide.end()));
}

} // namespace utahako
