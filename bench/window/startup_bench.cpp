// The program's own start-up, ending when frmMain is first shown. Keep it in step with
// ui/main/main.cpp.
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "quit_when_shown.h"
#include "ui/main/startup.h"
#include "ui/resources/app_icon.h"
#include "ui/resources/app_info.h"

int main(int argc, char** argv)
{
    QApplication::setOrganizationName(utahako::app::kTitle);
    QApplication::setApplicationName(utahako::app::kTitle);
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(utahako::app::kVersionMajor)
                                            .arg(utahako::app::kVersionMinor)
                                            .arg(utahako::app::kVersionRevision));
    QApplication application(argc, argv);
    QApplication::setWindowIcon(utahako::resources::appIcon());
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTranslator);
    }

    quitWhenFirstShown();
    utahako::ui::startProgram();
    return QApplication::exec();
}
