#include "ui/main/startup.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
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

// Every text of the program is Japanese. When the system's interface font has no Japanese
// glyphs (DejaVu Sans on a C locale, say), each line of Japanese is shaped through font
// fallback, which looks uneven and costs time at every poem; a Japanese interface font serves
// instead, at the system's size.
void preferJapaneseInterfaceFont()
{
    QFont font = QApplication::font();
    if (QFontDatabase::writingSystems(font.family()).contains(QFontDatabase::Japanese)) {
        return;
    }
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    if (japanese.isEmpty()) {
        return;
    }
    const QString preferred = QStringLiteral("Noto Sans CJK JP");
    font.setFamily(japanese.contains(preferred) ? preferred : japanese.first());
    QApplication::setFont(font);
}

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
    preferJapaneseInterfaceFont();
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
