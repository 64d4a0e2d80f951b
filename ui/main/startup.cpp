#include "ui/main/startup.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/user_language.h"
#include "ui/main/frm_main.h"
#include "ui/resources/app_icon.h"
#include "ui/resources/app_info.h"

namespace utahako::ui {
namespace {

// The window's texts are Japanese unless translated. When the system's interface font has no
// Japanese glyphs (DejaVu Sans on a C locale, say), each run of Japanese is drawn through font
// fallback, which looks uneven and costs time at every poem; a Japanese interface font serves
// instead, at the system's size. Japanese needs no glyph shaping, so it is skipped where a script
// does not need it: laying out a poem then takes half the time.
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

// The folders a catalogue is looked for in: translations/ beside the program (the Windows
// program and every build tree), then the installed share/utahako/translations on Linux, then,
// for Qt's own, Qt's translations folder.
QStringList translationFolders()
{
    const QDir program(QCoreApplication::applicationDirPath());
    return {program.filePath(QStringLiteral("translations")),
            program.filePath(QStringLiteral("../share/utahako/translations")),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

bool installCatalogue(const QString& name)
{
    auto* translator = new QTranslator(qApp);
    for (const QString& folder : translationFolders()) {
        if (translator->load(name, folder)) {
            QApplication::installTranslator(translator);
            return true;
        }
    }
    delete translator;
    return false;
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
    installTranslations(QString::fromStdString(platform::userLanguage()));
}

bool installTranslations(const QString& language)
{
    const bool translated = !language.isEmpty() && language != QLatin1String("ja") &&
                            installCatalogue(QStringLiteral("utahako_") + language);
    const QString spoken = translated ? language : QStringLiteral("ja");
    // Qt's own texts are English to begin with.
    if (spoken != QLatin1String("en")) {
        installCatalogue(QStringLiteral("qtbase_") + spoken);
    }
    return translated;
}

void startProgram(const Services& services)
{
    // Qt deletes the window once it is closed; the program ends with it.
    auto* form = new frmMain(services);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
}

} // namespace utahako::ui
