#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "ui/main/startup.h"
#include "ui/resources/app_icon.h"
#include "ui/resources/app_info.h"

int main(int argc, char** argv)
{
    // The settings store is addressed by these names, so they come before anything else.
    QApplication::setOrganizationName(utahako::app::kTitle);
    QApplication::setApplicationName(utahako::app::kTitle);
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(utahako::app::kVersionMajor)
                                            .arg(utahako::app::kVersionMinor)
                                            .arg(utahako::app::kVersionRevision));
    QApplication application(argc, argv);
    QApplication::setWindowIcon(utahako::resources::appIcon());

    // The window speaks Japanese whatever the user's locale, so Qt's own buttons and dialogs do
    // too.
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTranslator);
    }

    utahako::ui::startProgram();
    return QApplication::exec();
}
