#include "ui/common/dialogs.h"

namespace utahako::ui {

// Qt here has no printing: the windows say so and offer the picture instead.
bool printingAvailable()
{
    return false;
}

bool QtDialogs::choosePrinter(QWidget*, QPrinter*)
{
    return false;
}

} // namespace utahako::ui
