#include <windows.h>

#include "platform/registry.h"

namespace utahako::platform {
namespace {

HKEY toHandle(RegistryKey key)
{
    return reinterpret_cast<HKEY>(key);
}

// The A functions take names in the system's ANSI code page, as the local 8-bit encoding is on
// Windows.
QByteArray ansiName(const QString& name)
{
    return name.toLocal8Bit();
}

class WindowsRegistry : public Registry
{
public:
    long openKey(RegistryKey parent, const QString& subKey, std::uint32_t options,
                 std::uint32_t access, RegistryKey* result) override
    {
        HKEY opened = nullptr;
        const LSTATUS status = RegOpenKeyExA(toHandle(parent), ansiName(subKey).constData(),
                                             options, static_cast<REGSAM>(access), &opened);
        if (status == ERROR_SUCCESS) {
            *result = reinterpret_cast<RegistryKey>(opened);
        }
        return status;
    }

    long queryValue(RegistryKey key, const QString& valueName, std::uint32_t* type,
                    unsigned char* data, std::uint32_t* size) override
    {
        DWORD valueType = 0;
        DWORD dataSize = size ? static_cast<DWORD>(*size) : 0;
        const LSTATUS status =
            RegQueryValueExA(toHandle(key), ansiName(valueName).constData(), nullptr, &valueType,
                             data, size ? &dataSize : nullptr);
        if (type) {
            *type = valueType;
        }
        if (size) {
            *size = dataSize;
        }
        return status;
    }

    long closeKey(RegistryKey key) override { return RegCloseKey(toHandle(key)); }
};

} // namespace

Registry& systemRegistry()
{
    static WindowsRegistry system;
    return system;
}

} // namespace utahako::platform
