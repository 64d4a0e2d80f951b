/*
 * Hands an address to Qt, which picks the program for it.
 */
#include "ui/common/desktop.h"

#include <QDesktopServices>

namespace utahako::ui {

bool QtDesktop::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace utahako::ui
