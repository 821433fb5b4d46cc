// Test main shared by every test executable: a Qt application on the
// offscreen platform (set before the application exists, so no test ever
// needs a display), then the program's own start-up decision on language -
// Turkish dates, numbers, sorting and Qt texts whatever LANG says - unless a
// test pins another locale.
//
// Built three times. The tests of the layers below the windows get a
// QGuiApplication and link nothing of the user interface; tests that make
// widgets (LODERA_TEST_WIDGETS) get a QApplication; and in the tests of the
// program's windows (LODERA_TEST_REPORT_WINDOWS) reports run with the
// program's windows, as in the program.
#include "platform/programlocale.h"

#include <gtest/gtest.h>

#ifdef LODERA_TEST_REPORT_WINDOWS
#include "report/ui/tfrxreportuirun.h"
#endif

#ifdef LODERA_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    platform::useProgramLocale();
    TestApplication::setApplicationName(QStringLiteral("Lodera"));
#ifdef LODERA_TEST_REPORT_WINDOWS
    frxInstallReportUi();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
