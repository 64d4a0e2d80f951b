#pragma once

#include <string>
#include <string_view>

#include "platform/utf16.h"

namespace utahako::platform {

// The Windows edge: UTF-8 in, the wide text the W functions take out. wchar_t holds UTF-16
// there.
inline std::wstring wideFromUtf8(std::string_view utf8)
{
    const std::u16string utf16 = utf16FromUtf8(utf8);
    return std::wstring(utf16.begin(), utf16.end());
}

} // namespace utahako::platform
