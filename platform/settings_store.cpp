#include "platform/settings_store.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include <QDir>
#include <QSettings>
#include <QStringList>
#include <QVariant>

#include "platform/settings_native.h"

namespace utahako::platform {

SettingsStore::SettingsStore(QString folder)
    : m_folder(std::move(folder))
{
}

namespace {

// Whether an INI file may be read and written there: nothing yet, a regular file, or a link to
// one. QSettings reads its file as soon as it is made, and a FIFO would hold it for good; a
// device or socket is no settings file, and writing would put a regular file in its place.
bool isSettingsFile(const QString& path)
{
    const std::filesystem::path file = std::filesystem::path(path.toStdU16String());
    std::error_code error;
    const auto entry = std::filesystem::symlink_status(file, error);
    if (entry.type() == std::filesystem::file_type::not_found) {
        return true;
    }
    if (error) {
        return false;
    }
    // A link is followed, as users who keep their dotfiles elsewhere expect, to a regular file
    // only: a dangling one would make a file wherever it points.
    return std::filesystem::is_regular_file(std::filesystem::status(file, error)) && !error;
}

// An INI file of this size holds no settings of a person's making, and parsing it at every start
// would cost a noticeable while (a 10 MB value: a tenth of a second): it reads as absent and is
// not written, like any other file that is no settings file.
constexpr std::uintmax_t kLongestReadableFile = 1024 * 1024;

bool isTooLongToRead(const QString& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path.toStdU16String(), error);
    return !error && size > kLongestReadableFile;
}

} // namespace

std::unique_ptr<QSettings> SettingsStore::open(const QString& application) const
{
    if (m_folder.isEmpty()) {
        if (auto native = openNativeStore(application)) {
            return native;
        }
    }
    const QString path = iniFilePath(application);
    if (path.isEmpty() || !isSettingsFile(path) || isTooLongToRead(path)) {
        return nullptr;
    }
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

QString SettingsStore::iniFilePath(const QString& application) const
{
    const QString base = m_folder.isEmpty() ? userConfigFolder() : m_folder;
    if (base.isEmpty()) {
        return {};
    }
    return QDir(base).filePath(application + QLatin1Char('/') + application +
                               QStringLiteral(".ini"));
}

QString SettingsStore::read(const QString& application, const QString& section, const QString& key,
                            const QString& defaultText) const
{
    auto store = open(application);
    if (!store) {
        return defaultText;
    }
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
    if (!store) {
        return false;
    }
    store->beginGroup(section);
    store->setValue(key, text);
    store->endGroup();
    store->sync();
    switch (store->status()) {
    case QSettings::NoError:
        return true;
    case QSettings::FormatError: {
        // A line QSettings could not parse (a stray word, say) is a fault of the old file, not
        // of the writing, which drops that line and keeps the rest: the value tells.
        store.reset();
        auto check = open(application);
        if (!check) {
            return false;
        }
        check->beginGroup(section);
        return check->value(key).toString() == text;
    }
    default:
        return false;
    }
}

} // namespace utahako::platform
