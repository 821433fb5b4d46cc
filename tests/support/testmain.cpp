// Test main shared by every test executable: a QApplication on the offscreen
// platform (set before the application exists, so widget tests never need a
// display), then the program's own start-up decision on language - Turkish
// dates, numbers, sorting and Qt texts whatever LANG says - unless a test pins
// another locale. Reports run with the program's windows, as in the program.
#include "platform/programlocale.h"
#include "report/ui/tfrxreportuirun.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::useProgramLocale();
    QApplication::setApplicationName(QStringLiteral("Lodera"));
    frxInstallReportUi();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
