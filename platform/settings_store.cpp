#include "platform/settings_store.h"

#include <memory>

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include "platform/settings_native.h"

namespace utahako::platform {
namespace {

QString g_location;

std::unique_ptr<QSettings> openStore(const QString& application)
{
    if (g_location.isEmpty()) {
        if (auto native = openNativeStore(application)) {
            return native;
        }
    }
    return std::make_unique<QSettings>(SettingsStore::iniFilePath(application),
                                       QSettings::IniFormat);
}

} // namespace

QString SettingsStore::iniFilePath(const QString& application)
{
    const QString base =
        g_location.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            : g_location;
    return QDir(base).filePath(application + QLatin1Char('/') + application +
                               QStringLiteral(".ini"));
}

QString SettingsStore::read(const QString& application, const QString& section, const QString& key,
                            const QString& defaultText)
{
    auto store = openStore(application);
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
                         const QString& text)
{
    auto store = openStore(application);
    store->beginGroup(section);
    store->setValue(key, text);
    store->endGroup();
    store->sync();
    return store->status() == QSettings::NoError;
}

void SettingsStore::setLocation(const QString& folder)
{
    g_location = folder;
}

} // namespace utahako::platform
