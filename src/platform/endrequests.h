#pragma once
// A request from outside to end the program: SIGTERM (the session ending,
// a shutdown, `kill`), SIGHUP (the terminal gone) or SIGINT (Ctrl+C in the
// terminal that started it). While an object of this class lives, these
// signals no longer end the process on the spot; each one becomes a
// requested() signal in the event loop, so the program can end the way
// closing its main window ends it, with its settings written.
//
// One object at a time; its destruction gives the signals back their
// default effect.
#include <QObject>

class QSocketNotifier;

namespace platform {

class EndRequests : public QObject
{
    Q_OBJECT
public:
    explicit EndRequests(QObject *parent = nullptr);
    ~EndRequests() override;

signals:
    void requested();

private:
    void readPending();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace platform
