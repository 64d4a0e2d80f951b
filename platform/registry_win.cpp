/*
 * Passes the Registry calls on to the Windows registry functions, turning UTF-8 names into wide
 * text on the way in and returning the system's status codes unchanged. systemRegistry hands every
 * caller the same object, which holds no state of its own; the handles belong to the callers, who
 * close them with closeKey.
 */
#include <windows.h>

#include "platform/registry.h"
#include "text/wide_win.h"

namespace utahako::platform {
namespace {

HKEY toHandle(RegistryKey key)
{
    return reinterpret_cast<HKEY>(key);
}

// The wide functions: names and text reach us as the registry holds them, whatever the
// system's ANSI code page is.
class WindowsRegistry : public Registry
{
public:
    long openKey(RegistryKey parent, const std::string& subKey, std::uint32_t options,
                 std::uint32_t access, RegistryKey* result) override
    {
        // A local handle, so *result keeps its old value when the open fails.
        HKEY opened = nullptr;
        const LSTATUS status = RegOpenKeyExW(toHandle(parent), wideFromUtf8(subKey).c_str(),
                                             options, static_cast<REGSAM>(access), &opened);
        if (status == ERROR_SUCCESS) {
            *result = reinterpret_cast<RegistryKey>(opened);
        }
        return status;
    }

    long queryValue(RegistryKey key, const std::string& valueName, std::uint32_t* type,
                    unsigned char* data, std::uint32_t* size) override
    {
        DWORD valueType = 0;
        DWORD dataSize = size ? static_cast<DWORD>(*size) : 0;
        const LSTATUS status =
            RegQueryValueExW(toHandle(key), wideFromUtf8(valueName).c_str(), nullptr, &valueType,
                             data, size ? &dataSize : nullptr);
        if (type) {
            *type = valueType;
        }
        // Copied back whatever the status: with ERROR_MORE_DATA the system puts the needed size
        // here, and the caller learns it this way.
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
