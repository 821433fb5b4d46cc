/*
 * Runs every event delivery inside a catch of std::exception, so an error raised while any handler
 * works is shown in the error box and the event loop carries on.
 */
#include "app/loderaapplication.h"

#include "app/programlook.h"
#include "records/ui/errorbox.h"

#include <exception>

LoderaApplication::LoderaApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Lodera"));
    installProgramLook();
}

bool LoderaApplication::notify(QObject *receiver, QEvent *event)
{
    return guarded([&] { return QApplication::notify(receiver, event); });
}

bool LoderaApplication::guarded(const std::function<bool()> &deliver)
{
    try {
        // Only exceptions derived from std::exception are caught; any other kind still leaves
        // notify.
        return deliver();
    } catch (const std::exception &e) {
        ErrorBox::show(e);
        return true;
    }
}
