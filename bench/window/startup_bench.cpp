// The program's own start-up, ending when frmMain is first shown. Keep it in step with
// ui/main/main.cpp.
#include <QApplication>

#include "quit_when_shown.h"
#include "ui/main/startup.h"

int main(int argc, char** argv)
{
    utahako::ui::nameApplication();
    QApplication application(argc, argv);
    utahako::ui::prepareApplication();

    quitWhenFirstShown();
    utahako::ui::startProgram(utahako::ui::systemServices());
    return QApplication::exec();
}
