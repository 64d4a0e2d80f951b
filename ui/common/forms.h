#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace utahako::ui {

// The windows that are loaded, in the order they were loaded; the main window comes first.
// A window joins when it loads and leaves when it unloads.
class LoadedForms
{
public:
    static void add(QWidget* form);
    static void remove(QWidget* form);
    static qsizetype count();
    static QWidget* at(qsizetype index);

    // Unloads every window after the first, the most recently loaded first.
    static void unloadAllButFirst();
};

} // namespace utahako::ui
