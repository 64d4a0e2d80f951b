#pragma once

#include <QCoreApplication>
#include <QString>

#include "utahako/version.h"

namespace utahako::app {

// The application's own properties, shared by every window.

// The program's name where it is an identity (the settings' folder and file): never translated.
inline const QString kName = QStringLiteral("ウタハコ");
// The name as the user sees it, asked for each time so that it is in the language installed.
inline QString title()
{
    return QCoreApplication::translate("utahako::app", "ウタハコ");
}
// Major, minor and revision, as the title bar and the About dialog show them.
inline const QString kVersion = QString::fromLatin1(version::kText);

} // namespace utahako::app
