#include "ui/main/startup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include "ui/main/frm_main.h"
#include "ui/resources/app_icon.h"
#include "ui/resources/app_info.h"

namespace utahako::ui {
namespace {

// The program-wide reference to the main window. Nothing else reads it.
QPointer<frmMain> g_frmMain;

} // namespace

void nameApplication()
{
    QApplication::setOrganizationName(app::kTitle);
    QApplication::setApplicationName(app::kTitle);
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(app::kVersionMajor)
                                            .arg(app::kVersionMinor)
                                            .arg(app::kVersionRevision));
}

void prepareApplication()
{
    QApplication::setWindowIcon(resources::appIcon());
    auto* qtTranslator = new QTranslator(qApp);
    if (qtTranslator->load(QStringLiteral("qtbase_ja"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(qtTranslator);
    }
}

void startProgram()
{
    g_frmMain = new frmMain;
    g_frmMain->setAttribute(Qt::WA_DeleteOnClose);
    g_frmMain->show();
}

} // namespace utahako::ui
