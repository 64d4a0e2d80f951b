#include "ui/about/frm_about.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "ui/about/sys_info.h"
#include "ui/common/window_placement.h"
#include "ui/resources/app_info.h"

namespace utahako::ui {

frmAbout::frmAbout(const Services& services, QWidget* owner)
    // A dialog owned by the main window gets no task-bar button of its own.
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_services(services)
{
    buildForm();
}

void frmAbout::showEvent(QShowEvent* event)
{
    // A spontaneous show is the window system's, a restore say: no new showing.
    if (!event->spontaneous()) {
        Form_Load();
        // Centred on the owner at every showing, also after the user moved it last time.
        centreOnOwner(this);
    }
    QDialog::showEvent(event);
}

void frmAbout::Form_Load()
{
    m_lblVersion->setText(tr("ﾊﾞｰｼﾞｮﾝ %1").arg(app::kVersion));
    m_lblTitle->setText(app::title());
    m_cmdOK->setFocus();
}

void frmAbout::cmdOK_Click()
{
    accept();
}

void frmAbout::cmdSysInfo_Click()
{
    StartSysInfo(m_services, this);
}

void showAbout(const Services& services, QWidget* owner)
{
    frmAbout dialog(services, owner);
    dialog.exec();
}

} // namespace utahako::ui
