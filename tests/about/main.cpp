/*
 * Runs the three suites in one QApplication, offscreen unless QT_QPA_PLATFORM is set, and exits
 * with 1 if any test failed.
 */
#include <QApplication>

#include "about_tests.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    int failures = 0;
    failures += utahako::test::runGetKeyValueTests(argc, argv);
    failures += utahako::test::runSysInfoTests(argc, argv);
    failures += utahako::test::runFrmAboutTests(argc, argv);
    return failures == 0 ? 0 : 1;
}
