#pragma once

#include <memory>

#include <QSettings>
#include <QString>

namespace utahako::platform {

// The system's own store for application's settings, or nullptr where INI files are the store.
std::unique_ptr<QSettings> openNativeStore(const QString& application);

// The user's configuration folder that INI files go in; empty when the environment names none
// that may be used.
QString userConfigFolder();

} // namespace utahako::platform
