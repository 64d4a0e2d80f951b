#include "ui/about/frm_about.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include "ui/about/sys_info.h"
#include "ui/common/forms.h"
#include "ui/resources/app_info.h"

namespace utahako::ui {

frmAbout::frmAbout(const Services& services, QWidget* owner)
    // A dialog owned by the main window gets no task-bar button of its own.
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_services(services)
{
    buildForm();
    m_frameWatch = new QTimer(this);
    m_frameWatch->setInterval(20);
    connect(m_frameWatch, &QTimer::timeout, this, &frmAbout::watchFrame);
}

void frmAbout::showEvent(QShowEvent* event)
{
    // A spontaneous show is the window system's, a restore say: no new showing.
    if (!event->spontaneous()) {
        Form_Load();
        // Centred on the owner at every showing, also after the user moved it last time.
        m_centredWithFrame = centreOnOwner(this);
        m_frameWatchTicks = 0;
        m_frameWatch->start();
    }
    QDialog::showEvent(event);
}

void frmAbout::watchFrame()
{
    // A window manager frames the dialog only once it is mapped, and says nothing to the dialog
    // when it does; its frame may not be the owner's, which the centring took for it.
    const QMargins frame = frameMargins(this);
    if (!isVisible() || ++m_frameWatchTicks > 100) {
        m_frameWatch->stop();
        return;
    }
    if (frame.isNull()) {
        return;
    }
    m_frameWatch->stop();
    if (frame != m_centredWithFrame) {
        centreOnOwner(this);
    }
}

void frmAbout::Form_Load()
{
    m_lblVersion->setText(QStringLiteral("ﾊﾞｰｼﾞｮﾝ ") + app::kVersion);
    m_lblTitle->setText(app::kTitle);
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
