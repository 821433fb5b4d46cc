#include "app/programstart.h"

#include "app/appicons.h"
#include "app/tform1.h"
#include "records/db/maindatasets.h"
#include "records/ui/errorbox.h"
#include "settings/tayarfrm.h"
#include "settings/tpasswdfrm.h"
#include "stats/tform3.h"

#include <QApplication>
#include <exception>

ProgramStart::ProgramStart() = default;

ProgramStart::~ProgramStart() = default;

ProgramStart::Outcome ProgramStart::run()
{
    try {
        m_form = std::make_unique<TForm1>();
    } catch (const std::exception &e) {
        // No database, a wrong key, a damaged file: say why and end.
        ErrorBox::show(e);
        return Outcome::Failed;
    }
    if (!m_form->startAllowed())
        return Outcome::EndProgram;

    // The settings window lives as long as the main window, then the
    // change-password window, then the statistics editor window.
    m_settings = new TAyarFrm(m_form->options(), m_form.get());
    new TPassWdFrm(m_form.get());
    new TForm3(m_form->DataSource6, m_form->data().ADOQuery1, m_form.get());

    // The prompt stands alone on the screen and is known by the program's
    // icon; the application object normally gives it already.
    if (QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(AppIcons::programIcon());
    if (!m_settings->AskPassword(PasswordPrompt::OnlyIfActive))
        return Outcome::EndProgram;

    m_form->show();
    return Outcome::RunEventLoop;
}
