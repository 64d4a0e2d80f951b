#pragma once

#include <QString>

namespace utahako::platform {

// The per-user store of application settings: text values addressed by application, section and
// key. On Windows it is the registry branch that VB-style programs share, so placements stored
// by earlier versions keep working; elsewhere an INI file per application in the user's
// configuration folder.
class SettingsStore
{
public:
    // The stored text, or defaultText when the application, section or key is absent.
    static QString read(const QString& application, const QString& section, const QString& key,
                        const QString& defaultText);
    // Stores text, creating the application and section when absent. False when the store could
    // not be written.
    static bool save(const QString& application, const QString& section, const QString& key,
                     const QString& text);

    // Keeps every application's INI file under folder instead of the usual place, on every
    // platform; the empty text restores the usual place. For tests.
    static void setLocation(const QString& folder);
    // The INI file that holds application's settings, where INI files are used.
    static QString iniFilePath(const QString& application);
};

} // namespace utahako::platform
