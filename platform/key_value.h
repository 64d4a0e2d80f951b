#pragma once

#include <stdexcept>
#include <string>

#include "platform/registry.h"
#include "text/message.h"

namespace utahako::platform {

// Raised by readKeyValue when the value's 1024 bytes hold no NUL to end the text at.
class RegistryValueError : public std::runtime_error
{
public:
    RegistryValueError();

    static Message message() { return {MessageId::RegistryValueUnterminated}; }
};

// The value buffer of the About box's lookup, in code page 932 bytes.
inline constexpr std::size_t kKeyValueBufferSize = 1024;

// Reads the value valueName of the key keyName below root into keyVal (UTF-8): text values as
// they are, DWORD values as their unsigned decimal number. A value of any other type leaves
// keyVal as the caller passed it and still counts as read. False, with keyVal emptied, when the
// key cannot be opened with kKeyRead or the value does not fit into 1024 bytes. The bytes are
// counted as the value's code page 932 form, each character that page cannot hold as one byte,
// so the limit is the same on every system whatever the registry's own form. The key is closed
// on every way out, also when RegistryValueError is raised.
bool readKeyValue(Registry& registry, RegistryKey root, const std::string& keyName,
                  const std::string& valueName, std::string& keyVal);

// The size in bytes of text's code page 932 form, as readKeyValue counts it.
std::size_t cp932FormSize(std::u16string_view text);

} // namespace utahako::platform
