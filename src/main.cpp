// Start-up of Lodera: the application object with Qt's Turkish texts, then
// the program's windows and the password gate (ProgramStart), then the event
// loop until the main window is closed.
#include "app/loderaapplication.h"
#include "app/programstart.h"
#include "app/tform1.h"
#include "platform/endrequests.h"
#include "platform/programlocale.h"
#include "report/ui/tfrxexportmenu.h"
#include "report/ui/tfrxpreviewform.h"
#include "report/ui/tfrxpreviewreportrun.h"
#include "settings/exportfolderstore.h"

int main(int argc, char **argv)
{
    LoderaApplication app(argc, argv);
    // The desktop entry's name without .desktop: docks and task bars match
    // the window to the menu entry and its icon by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.lodera.Lodera"));
    platform::useProgramLocale();
    app.setQuitOnLastWindowClosed(true);
    // Reports show their pages in the preview window.
    frxInstallReportPreview();
    // Their "Veri Ver" opens in the folder of the last export, kept in Lodera.ini.
    frxSetExportFolderStore({[] { return ExportFolderStore().load(); },
                             [](const QString &folder) { ExportFolderStore().save(folder); }});

    ProgramStart start;
    // The session ending (or `kill`) ends the program as closing its main
    // window does, with the settings written; before the main window has been
    // shown there is nothing to write, and an open prompt is given up.
    platform::EndRequests ends;
    bool endRequested = false;
    bool running = false;
    QObject::connect(&ends, &platform::EndRequests::requested, &app, [&] {
        endRequested = true;
        if (running)
            start.mainWindow()->close();
        QCoreApplication::quit();
    });

    switch (start.run()) {
    case ProgramStart::Outcome::Failed:
        return 1;
    case ProgramStart::Outcome::EndProgram:
        return 0;
    case ProgramStart::Outcome::RunEventLoop:
        break;
    }
    running = true;
    if (endRequested) {
        start.mainWindow()->close();
        return 0;
    }
    return app.exec();
}
