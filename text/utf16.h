#pragma once

#include <string>
#include <string_view>

namespace utahako {

// UTF-8 and UTF-16, the program's text and what the Windows wide functions take. Bytes or code
// units that form no character become U+FFFD, one for each; nothing is dropped silently.
std::u16string utf16FromUtf8(std::string_view utf8);
std::string utf8FromUtf16(std::u16string_view utf16);

// UTF-16 held as the registry stores it: two bytes a unit, low byte first. An odd last byte is
// not part of any unit.
std::u16string utf16FromBytes(std::string_view bytes);
std::string bytesFromUtf16(std::u16string_view utf16);

} // namespace utahako
