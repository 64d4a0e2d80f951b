/*
 * Sets up the application, shows its window, then stays in Qt's event loop until quit.
 */
#include <QApplication>

#include "ui/main/startup.h"

int main(int argc, char** argv)
{
    utahako::ui::nameApplication();
    QApplication application(argc, argv);
    utahako::ui::prepareApplication();
    utahako::ui::startProgram(utahako::ui::systemServices());
    return QApplication::exec();
}
