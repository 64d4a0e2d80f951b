#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace utahako::platform {

// A key handle: one of the predefined roots or a key opened below one.
using RegistryKey = std::uintptr_t;

// The predefined roots, sign-extended the way the Windows headers widen them on 64-bit builds.
inline constexpr RegistryKey kCurrentUser =
    static_cast<RegistryKey>(static_cast<std::intptr_t>(static_cast<std::int32_t>(0x80000001u)));
inline constexpr RegistryKey kLocalMachine =
    static_cast<RegistryKey>(static_cast<std::intptr_t>(static_cast<std::int32_t>(0x80000002u)));

// Result codes, the Windows error numbers.
inline constexpr long kRegistrySuccess = 0;
inline constexpr long kRegistryFileNotFound = 2;
inline constexpr long kRegistryAccessDenied = 5;
inline constexpr long kRegistryInvalidHandle = 6;
inline constexpr long kRegistryInvalidParameter = 87;
inline constexpr long kRegistryMoreData = 234;

// Value type codes.
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;
inline constexpr std::uint32_t kRegMultiSz = 7;

// Read control and the three read rights of a key; nothing that would let us write.
inline constexpr std::uint32_t kKeyRead = 0x20019;

// The read side of the registry, as its wide functions see it. Key and value names are UTF-8 and
// reach the system as UTF-16, so no ANSI code page stands in between. Value data comes back as
// the system stores it: text types (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) in UTF-16, low byte
// first.
class Registry
{
public:
    virtual ~Registry() = default;

    // Opens subKey below parent; 0 and the new handle in *result on success.
    virtual long openKey(RegistryKey parent, const std::string& subKey, std::uint32_t options,
                         std::uint32_t access, RegistryKey* result) = 0;
    // Copies the value's data into data, which holds *size bytes. *size becomes the size of the
    // data and *type its type code. kRegistryMoreData when the data does not fit.
    virtual long queryValue(RegistryKey key, const std::string& valueName, std::uint32_t* type,
                            unsigned char* data, std::uint32_t* size) = 0;
    virtual long closeKey(RegistryKey key) = 0;
};

// True for the types whose data is UTF-16 text.
bool isTextType(std::uint32_t type);

// A registry held in memory: the only one there is where the system has none, and the one the
// tests fill. It can only be read, so an open that asks for more than kKeyRead is refused, as
// the system refuses it to a standard user below HKEY_LOCAL_MACHINE. ASCII letters in names
// compare without case.
class MemoryRegistry : public Registry
{
public:
    long openKey(RegistryKey parent, const std::string& subKey, std::uint32_t options,
                 std::uint32_t access, RegistryKey* result) override;
    long queryValue(RegistryKey key, const std::string& valueName, std::uint32_t* type,
                    unsigned char* data, std::uint32_t* size) override;
    long closeKey(RegistryKey key) override;

    // Creates the key (and its parents) below root when it is missing.
    void addKey(RegistryKey root, const std::string& path);
    // Stores data as given, as the system's RegSetValueExW does.
    void setValue(RegistryKey root, const std::string& path, const std::string& valueName,
                  std::uint32_t type, std::string_view data);
    // Stores UTF-8 text the way the system holds it: UTF-16 with its terminating NUL.
    void setText(RegistryKey root, const std::string& path, const std::string& valueName,
                 std::uint32_t type, std::string_view utf8);
    void clear();

    // Handles opened and not yet closed.
    std::ptrdiff_t openKeyCount() const { return std::ptrdiff_t(m_open.size()); }

private:
    struct Value
    {
        std::uint32_t type = 0;
        std::string data;
    };
    struct Key
    {
        std::map<std::string, Value> values; // by folded name
    };

    bool fullPath(RegistryKey parent, const std::string& subKey, std::string* path) const;

    std::map<std::string, Key> m_keys;         // by folded full path, root included
    std::map<RegistryKey, std::string> m_open; // open handle -> its key's path
    RegistryKey m_nextHandle = 0x1000;
};

// The system's registry: the Windows registry on Windows, an empty MemoryRegistry elsewhere.
Registry& systemRegistry();

} // namespace utahako::platform
