#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace utahako::test {

// The placement store of the program started as a child process, which the test fills: an INI
// file below a configuration folder of the test's own on POSIX, the registry branch of the
// program's settings on Windows (kept aside before and put back afterwards).
class ChildPlacementStore
{
public:
    ChildPlacementStore();
    ~ChildPlacementStore();
    ChildPlacementStore(const ChildPlacementStore&) = delete;
    ChildPlacementStore& operator=(const ChildPlacementStore&) = delete;

    bool isValid() const;
    void write(const QString& key, const QString& text);
    // The stored text, or the null text when the key is absent.
    QString read(const QString& key) const;
    // Points the child at this store.
    void prepare(QProcessEnvironment& environment) const;

private:
    QTemporaryDir m_folder;
    QStringList m_savedKeys;
    QStringList m_savedTexts;
};

} // namespace utahako::test
