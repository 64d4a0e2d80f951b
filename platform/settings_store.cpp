#include "platform/settings_store.h"

#include <memory>
#include <utility>

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include "platform/settings_native.h"

namespace utahako::platform {

SettingsStore::SettingsStore(QString folder)
    : m_folder(std::move(folder))
{
}

std::unique_ptr<QSettings> SettingsStore::open(const QString& application) const
{
    if (m_folder.isEmpty()) {
        if (auto native = openNativeStore(application)) {
            return native;
        }
    }
    return std::make_unique<QSettings>(iniFilePath(application), QSettings::IniFormat);
}

QString SettingsStore::iniFilePath(const QString& application) const
{
    const QString base =
        m_folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                           : m_folder;
    return QDir(base).filePath(application + QLatin1Char('/') + application +
                               QStringLiteral(".ini"));
}

QString SettingsStore::read(const QString& application, const QString& section, const QString& key,
                            const QString& defaultText) const
{
    auto store = open(application);
    store->beginGroup(section);
    const QVariant value = store->value(key);
    if (!value.isValid()) {
        return defaultText;
    }
    // A hand-edited INI value with an unquoted comma (a decimal comma, say) comes back as a list.
    if (value.typeId() == QMetaType::QStringList) {
        return value.toStringList().join(QLatin1Char(','));
    }
    return value.toString();
}

bool SettingsStore::save(const QString& application, const QString& section, const QString& key,
                         const QString& text) const
{
    auto store = open(application);
    store->beginGroup(section);
    store->setValue(key, text);
    store->endGroup();
    store->sync();
    return store->status() == QSettings::NoError;
}

} // namespace utahako::platform
