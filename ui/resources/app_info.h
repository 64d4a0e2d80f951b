#pragma once

#include <QString>

#include "utahako/version.h"

namespace utahako::app {

// The application's own properties, shared by every window.
inline const QString kTitle = QStringLiteral("ウタハコ");
// Major, minor and revision, as the title bar and the About dialog show them.
inline const QString kVersion = QString::fromLatin1(version::kText);
// The program ships no help file.
inline const QString kHelpFile;

} // namespace utahako::app
