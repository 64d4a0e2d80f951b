#pragma once

#include <QIcon>
#include <QPixmap>

namespace utahako::resources {

// The pixel sizes the icon is drawn at; other sizes are scaled from the nearest.
inline constexpr int kAppIconSizes[] = {16, 32, 48, 64, 128, 256};

// The orange book shown as the window icon and in the About dialog.
QIcon appIcon();
// The picture at size × size device-independent pixels, sharp on high-density screens.
QPixmap appIconPixmap(int size);

} // namespace utahako::resources
