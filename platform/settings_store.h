#pragma once

#include <memory>

#include <QString>

class QSettings;

namespace utahako::platform {

// The per-user store of application settings: text values addressed by application, section and
// key. On Windows it is the registry branch that VB-style programs share, so placements stored
// by earlier versions keep working; elsewhere an INI file per application in the user's
// configuration folder.
class SettingsStore
{
public:
    // The usual place of the system.
    SettingsStore() = default;
    // Every application's INI file under folder instead, on every platform; the empty text is
    // the usual place. For tests.
    explicit SettingsStore(QString folder);

    // The stored text, or defaultText when the application, section or key is absent, or when
    // the INI file is not a regular file (a FIFO, socket, device or folder) or is over 1 MiB: that
    // is never opened.
    QString read(const QString& application, const QString& section, const QString& key,
                 const QString& defaultText) const;
    // Stores text, creating the application and section when absent. False when the store could
    // not be written, and at once for an INI file that is not a regular file or a link to one,
    // or is over 1 MiB, which is left as it is.
    bool save(const QString& application, const QString& section, const QString& key,
              const QString& text) const;

    // The INI file that holds application's settings, where INI files are used; empty when the
    // environment names no configuration folder (no HOME, and no absolute XDG_CONFIG_HOME).
    QString iniFilePath(const QString& application) const;

private:
    // Nothing for an INI file that must not be opened.
    std::unique_ptr<QSettings> open(const QString& application) const;

    QString m_folder;
};

} // namespace utahako::platform
