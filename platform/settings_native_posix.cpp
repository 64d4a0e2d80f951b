/*
 * Offers no native store, which sends SettingsStore::open on to its INI file.
 */
#include "platform/settings_native.h"

namespace utahako::platform {

std::unique_ptr<QSettings> openNativeStore(const QString& /*application*/)
{
    return nullptr;
}

} // namespace utahako::platform
