#pragma once

#include <cstdint>
#include <map>

#include <QByteArray>
#include <QString>

namespace utahako::platform {

// A key handle: one of the predefined roots or a key opened below one.
using RegistryKey = std::uintptr_t;

// The predefined root, sign-extended the way the Windows headers widen it on 64-bit builds.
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

// Read control and the three read rights of a key; nothing that would let us write.
inline constexpr std::uint32_t kKeyRead = 0x20019;

// The read side of the registry. Names are passed to the system in its ANSI code page; value
// data comes back as raw bytes.
class Registry
{
public:
    virtual ~Registry() = default;

    // Opens subKey below parent; 0 and the new handle in *result on success.
    virtual long openKey(RegistryKey parent, const QString& subKey, std::uint32_t options,
                         std::uint32_t access, RegistryKey* result) = 0;
    // Copies the value's data into data, which holds *size bytes. *size becomes the size of the
    // data and *type its type code. kRegistryMoreData when the data does not fit; data stays
    // untouched then.
    virtual long queryValue(RegistryKey key, const QString& valueName, std::uint32_t* type,
                            unsigned char* data, std::uint32_t* size) = 0;
    virtual long closeKey(RegistryKey key) = 0;
};

// A registry held in memory: the only one there is where the system has none, and the one the
// tests fill. It can only be read, so an open that asks for more than kKeyRead is refused, as
// the system refuses it to a standard user below HKEY_LOCAL_MACHINE. Names compare without case.
class MemoryRegistry : public Registry
{
public:
    long openKey(RegistryKey parent, const QString& subKey, std::uint32_t options,
                 std::uint32_t access, RegistryKey* result) override;
    long queryValue(RegistryKey key, const QString& valueName, std::uint32_t* type,
                    unsigned char* data, std::uint32_t* size) override;
    long closeKey(RegistryKey key) override;

    // Creates the key (and its parents) below root when it is missing.
    void addKey(RegistryKey root, const QString& path);
    void setValue(RegistryKey root, const QString& path, const QString& valueName,
                  std::uint32_t type, const QByteArray& data);
    void clear();

    // Handles opened and not yet closed.
    qsizetype openKeyCount() const { return qsizetype(m_open.size()); }

private:
    struct Value
    {
        std::uint32_t type = 0;
        QByteArray data;
    };
    struct Key
    {
        std::map<QString, Value> values; // by case-folded name
    };

    QString fullPath(RegistryKey parent, const QString& subKey, bool* known) const;

    std::map<QString, Key> m_keys;         // by case-folded full path, root included
    std::map<RegistryKey, QString> m_open; // open handle -> its key's path
    RegistryKey m_nextHandle = 0x1000;
};

// The system's registry: the Windows registry on Windows, an empty MemoryRegistry elsewhere.
Registry& systemRegistry();

// The registry in use; the system's unless a test installs its own. nullptr restores it.
Registry& registry();
void setRegistry(Registry* replacement);

} // namespace utahako::platform
