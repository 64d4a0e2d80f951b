// The baseline for start-up: an empty Qt window, shown once.
#include <QApplication>
#include <QWidget>

#include "quit_when_shown.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    quitWhenFirstShown();
    QWidget window;
    window.show();
    return QApplication::exec();
}
