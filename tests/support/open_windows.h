#pragma once

#include <QList>
#include <QWidget>

namespace utahako::test {

// The windows the user sees open: shown top-level widgets, menus and tooltips aside.
QList<QWidget*> openWindows();

} // namespace utahako::test
