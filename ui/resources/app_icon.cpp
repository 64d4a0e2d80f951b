#include "ui/resources/app_icon.h"

namespace utahako::resources {

QIcon appIcon()
{
    return QIcon();
}

} // namespace utahako::resources
