#pragma once

#include <QIcon>

namespace utahako::resources {

// The orange book shown as the window icon and in the About dialog.
QIcon appIcon();

} // namespace utahako::resources
