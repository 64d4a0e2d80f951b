/*
 * Lends the child the user's own registry branch: the constructor copies its values and empties
 * it, write and read work on it directly, and the destructor empties it again and puts the copies
 * back. The object therefore has to outlive the child.
 */
#include <QSettings>

#include "child_placement.h"

namespace utahako::test {
namespace {

// On Windows the program keeps its placement in the registry, whatever the environment says.
QSettings registryBranch()
{
    return QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software\\VB and VBA Program "
                                    "Settings\\ウタハコ\\Settings"),
                     QSettings::NativeFormat);
}

} // namespace

ChildPlacementStore::ChildPlacementStore()
{
    QSettings branch = registryBranch();
    for (const QString& key : branch.childKeys()) {
        m_savedKeys << key;
        m_savedTexts << branch.value(key).toString();
    }
    branch.remove(QString());
}

ChildPlacementStore::~ChildPlacementStore()
{
    QSettings branch = registryBranch();
    branch.remove(QString());
    // Both lists were filled in step, so one index pairs a key with its text.
    for (qsizetype i = 0; i < m_savedKeys.size(); ++i) {
        branch.setValue(m_savedKeys[i], m_savedTexts[i]);
    }
}

bool ChildPlacementStore::isValid() const
{
    return registryBranch().status() == QSettings::NoError;
}

void ChildPlacementStore::write(const QString& key, const QString& text)
{
    registryBranch().setValue(key, text);
}

QString ChildPlacementStore::read(const QString& key) const
{
    const QVariant value = registryBranch().value(key);
    return value.isValid() ? value.toString() : QString();
}

// The child goes to that branch without being told.
void ChildPlacementStore::prepare(QProcessEnvironment&) const {}

} // namespace utahako::test
