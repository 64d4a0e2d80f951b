#pragma once

#include <QString>

namespace utahako::app {

// The application's own properties, shared by every window.
inline const QString kTitle = QStringLiteral("ウタハコ");
constexpr int kVersionMajor = 0;
constexpr int kVersionMinor = 0;
constexpr int kVersionRevision = 1;
// The program ships no help file.
inline const QString kHelpFile;

} // namespace utahako::app
