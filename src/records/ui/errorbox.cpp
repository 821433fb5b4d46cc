#include "records/ui/errorbox.h"

#include "platform/loderaerror.h"
#include "platform/profilefaults.h"

#include <QApplication>
#include <QMessageBox>

void ErrorBox::show(const std::exception &error)
{
    if (dynamic_cast<const QuietRefusal *>(&error))
        return;
    const auto *own = dynamic_cast<const LoderaError *>(&error);
    const QString text = own ? own->message() : QString::fromUtf8(error.what());
    if (own && !own->detail().isEmpty())
        qWarning("Hata: %s\n%s", qUtf8Printable(text), qUtf8Printable(own->detail()));
    else
        qWarning("Hata: %s", qUtf8Printable(text));
    // A settings file's fault is told once a run: its first failed write (or
    // what the start found) has said it already.
    const auto *settings = dynamic_cast<const ProfileWriteError *>(&error);
    if (settings && !ProfileFaults::tell(settings->file()))
        return;
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), text);
}

bool ErrorBox::guard(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const std::exception &e) {
        show(e);
        return false;
    }
}
