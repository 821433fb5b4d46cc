#include "app/programlook.h"

#include "app/appicons.h"
#include "records/ui/programfont.h"
#include "records/ui/widedropdowns.h"

#include <QApplication>

void installProgramLook()
{
    // The tray shows the application's icon, and windows without an icon of
    // their own take it: without it the desktop draws a blank or generic one.
    QApplication::setWindowIcon(AppIcons::programIcon());
    QApplication::setFont(ProgramFont::standard());
    WideDropDowns::install();
}
