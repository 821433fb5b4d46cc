#pragma once
// The standard error box of the program: an error raised while an event was
// handled is shown with its text under the program's title, and the program
// goes on. Every error shown also goes to the log (standard error) with its technical
// detail, which the box leaves out.
#include "platform/loderaerror.h"

#include <exception>
#include <functional>

// Stops the action in hand where the user has just been asked and chose to
// stop (a store answered "Hayır"): it leaves like any refused store, so the
// row stays in edit and a move stays where it was, but the error box lets it
// pass without a box of its own, as the user already knows.
class QuietRefusal : public LoderaError
{
public:
    QuietRefusal() : LoderaError(QStringLiteral("İşlem kullanıcının isteğiyle durduruldu.")) {}
};

class ErrorBox
{
public:
    // Shows nothing for a QuietRefusal, nor for a ProfileWriteError of a
    // settings file whose fault has been told already in this run.
    static void show(const std::exception &error);

    // Runs `action`; an error it raises is shown instead of leaving through
    // the toolkit's own frames. Returns false when it raised one.
    static bool guard(const std::function<void()> &action);
};
