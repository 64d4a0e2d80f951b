#include "platform/key_value.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "text/encoder.h"
#include "text/utf16.h"

namespace utahako::platform {
namespace {

// A character takes at most four bytes of UTF-16 and at least one byte of its code page 932 form,
// so data beyond this cannot fit 1024 bytes of that form either, and one query is enough.
constexpr std::size_t kQueryBufferSize = 4 * kKeyValueBufferSize;

class KeyCloser
{
public:
    KeyCloser(Registry& registry, RegistryKey key)
        : m_registry(registry)
        , m_key(key)
    {
    }
    ~KeyCloser() { m_registry.closeKey(m_key); }
    KeyCloser(const KeyCloser&) = delete;
    KeyCloser& operator=(const KeyCloser&) = delete;

private:
    Registry& m_registry;
    RegistryKey m_key;
};

} // namespace

RegistryValueError::RegistryValueError()
    : std::runtime_error(messageText(message()))
{
}

std::size_t cp932FormSize(std::u16string_view text)
{
    DroppedCharacters dropped;
    const std::string form = createCp932Encoder()->encode(utf8FromUtf16(text), dropped);
    // What the page cannot hold still takes a byte there: the system puts its default character
    // in its place.
    return form.size() + dropped.count;
}

bool readKeyValue(Registry& registry, RegistryKey root, const std::string& keyName,
                  const std::string& valueName, std::string& keyVal)
{
    RegistryKey key = 0;
    // Reading is all we do; asking for write rights too would be refused to a standard user
    // below HKEY_LOCAL_MACHINE.
    if (registry.openKey(root, keyName, 0, kKeyRead, &key) != kRegistrySuccess) {
        keyVal.clear();
        return false;
    }
    const KeyCloser closer(registry, key);

    // Cleared first, so data shorter than four bytes reads as zero in its missing bytes.
    std::vector<unsigned char> buffer(kQueryBufferSize, 0);
    auto size = static_cast<std::uint32_t>(buffer.size());
    std::uint32_t type = 0;
    if (registry.queryValue(key, valueName, &type, buffer.data(), &size) != kRegistrySuccess) {
        keyVal.clear();
        return false;
    }
    size = std::min<std::uint32_t>(size, static_cast<std::uint32_t>(buffer.size()));

    const std::u16string text =
        isTextType(type)
            ? utf16FromBytes(std::string_view(reinterpret_cast<const char*>(buffer.data()), size))
            : std::u16string();
    const std::size_t formSize = isTextType(type) ? cp932FormSize(text) : size;
    if (formSize > kKeyValueBufferSize) {
        keyVal.clear();
        return false;
    }
    // The text ends at its first NUL. A form that fills the 1024 bytes without one has no end.
    const bool hasNul = isTextType(type) ? text.find(u'\0') != std::u16string::npos
                                         : std::find(buffer.begin(), buffer.begin() + size, 0) !=
                                               buffer.begin() + size;
    if (formSize == kKeyValueBufferSize && !hasNul) {
        throw RegistryValueError();
    }

    switch (type) {
    case kRegSz:
        keyVal = utf8FromUtf16(std::u16string_view(text).substr(0, text.find(u'\0')));
        break;
    case kRegDword: {
        // Stored least significant byte first. The type is unsigned, so it is shown unsigned.
        const std::uint32_t number = std::uint32_t(buffer[0]) | (std::uint32_t(buffer[1]) << 8) |
                                     (std::uint32_t(buffer[2]) << 16) |
                                     (std::uint32_t(buffer[3]) << 24);
        keyVal = std::to_string(number);
        break;
    }
    default:
        break;
    }
    return true;
}

} // namespace utahako::platform
