/*
 * Gives the child a settings file of its own below a temporary folder, which prepare names to it
 * as XDG_CONFIG_HOME, so that write, read and the child meet at one path.
 */
#include <QDir>
#include <QSettings>

#include "child_placement.h"

namespace utahako::test {
namespace {

QString iniPath(const QTemporaryDir& folder)
{
    return QDir(folder.path()).filePath(QStringLiteral("ウタハコ/ウタハコ.ini"));
}

} // namespace

ChildPlacementStore::ChildPlacementStore() = default;

ChildPlacementStore::~ChildPlacementStore() = default;

bool ChildPlacementStore::isValid() const
{
    return m_folder.isValid();
}

void ChildPlacementStore::write(const QString& key, const QString& text)
{
    // The object saves on leaving this call, so a child started afterwards finds the value.
    QSettings ini(iniPath(m_folder), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Settings/") + key, text);
}

QString ChildPlacementStore::read(const QString& key) const
{
    QSettings ini(iniPath(m_folder), QSettings::IniFormat);
    const QVariant value = ini.value(QStringLiteral("Settings/") + key);
    return value.isValid() ? value.toString() : QString();
}

void ChildPlacementStore::prepare(QProcessEnvironment& environment) const
{
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder.path());
}

} // namespace utahako::test
