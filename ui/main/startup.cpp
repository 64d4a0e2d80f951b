#include "ui/main/startup.h"

#include <QPointer>

#include "ui/main/frm_main.h"

namespace utahako::ui {
namespace {

// The program-wide reference to the main window. Nothing else reads it.
QPointer<frmMain> g_frmMain;

} // namespace

void startProgram()
{
    g_frmMain = new frmMain;
    g_frmMain->setAttribute(Qt::WA_DeleteOnClose);
    g_frmMain->show();
}

} // namespace utahako::ui
