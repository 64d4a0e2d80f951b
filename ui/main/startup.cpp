#include "ui/main/startup.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>

#include "ui/main/frm_main.h"
#include "ui/resources/app_icon.h"
#include "ui/resources/app_info.h"

namespace utahako::ui {
namespace {

// Every text of the program is Japanese. When the system's interface font has no Japanese
// glyphs (DejaVu Sans on a C locale, say), each run of Japanese is drawn through font fallback,
// which looks uneven and costs time at every poem; a Japanese interface font serves instead, at
// the system's size. Japanese needs no glyph shaping, so it is skipped where a script does not
// need it: laying out a poem then takes half the time.
void chooseInterfaceFont()
{
    QFont font = QApplication::font();
    if (!QFontDatabase::writingSystems(font.family()).contains(QFontDatabase::Japanese)) {
        const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
        const QString preferred = QStringLiteral("Noto Sans CJK JP");
        if (!japanese.isEmpty()) {
            font.setFamily(japanese.contains(preferred) ? preferred : japanese.first());
        }
    }
    font.setStyleStrategy(QFont::PreferNoShaping);
    QApplication::setFont(font);
}

// Qt's own texts (context menus, dialog buttons, the font and file dialogs) in Japanese. A Linux
// system keeps the catalogue in Qt's translations folder; the Windows program carries its own in
// translations/ beside the .exe, where Qt's deployment puts it.
void installQtTranslation()
{
    auto* translator = new QTranslator(qApp);
    const QString name = QStringLiteral("qtbase_ja");
    const QString beside =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"));
    if (translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        translator->load(name, beside)) {
        QApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

} // namespace

void nameApplication()
{
    QApplication::setOrganizationName(app::kName);
    QApplication::setApplicationName(app::kName);
    QApplication::setApplicationVersion(app::kVersion);
}

void prepareApplication()
{
    QApplication::setWindowIcon(resources::appIcon());
    chooseInterfaceFont();
    installQtTranslation();
}

void startProgram(const Services& services)
{
    // Qt deletes the window once it is closed; the program ends with it.
    auto* form = new frmMain(services);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
}

} // namespace utahako::ui
