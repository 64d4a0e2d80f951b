/*
 * Reports printing as available and lets Qt's modal print dialog set up the caller's printer.
 */
#include <QPrintDialog>
#include <QPrinter>

#include "ui/common/dialogs.h"

namespace utahako::ui {

bool printingAvailable()
{
    return true;
}

bool QtDialogs::choosePrinter(QWidget* parent, QPrinter* printer)
{
    QPrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace utahako::ui
