// The baseline for start-up that the program is held to: a Qt window showing one Japanese
// label, shown once, so that finding and loading a Japanese font is on both sides.
#include <QApplication>
#include <QLabel>

#include "quit_when_shown.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    quitWhenFirstShown();
    QLabel window(QStringLiteral("詩を作る"));
    window.show();
    return QApplication::exec();
}
