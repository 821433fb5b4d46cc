// Start-up of Lodera: the application object with Qt's Turkish texts, then
// the program's windows and the password gate (ProgramStart), then the event
// loop until the main window is closed.
#include "app/loderaapplication.h"
#include "app/programstart.h"
#include "platform/programlocale.h"
#include "report/ui/tfrxpreviewform.h"
#include "report/ui/tfrxpreviewreportrun.h"

int main(int argc, char **argv)
{
    LoderaApplication app(argc, argv);
    platform::useProgramLocale();
    app.setQuitOnLastWindowClosed(true);
    // Reports show their pages in the preview window.
    frxInstallReportPreview();

    ProgramStart start;
    switch (start.run()) {
    case ProgramStart::Outcome::Failed:
        return 1;
    case ProgramStart::Outcome::EndProgram:
        return 0;
    case ProgramStart::Outcome::RunEventLoop:
        break;
    }
    return app.exec();
}
