#pragma once

#include <QIcon>

namespace utahako::resources {

// The pixel sizes the icon is drawn at; other sizes are scaled from the nearest.
inline constexpr int kAppIconSizes[] = {16, 32, 48, 64, 128, 256};

// The orange book shown as the window icon and in the About dialog.
QIcon appIcon();
} // namespace utahako::resources
