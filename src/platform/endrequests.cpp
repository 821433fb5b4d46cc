/*
 * Turns the end signals into a Qt signal through a pipe: the handler writes one byte to its write
 * end, a socket notifier on the read end wakes the event loop, and readPending drains it and emits
 * requested() once per wake. The pipe is global because a signal handler can reach no object.
 */
#include "platform/endrequests.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// The handler may do nothing but write a byte; the event loop reads it.
int g_pipe[2] = {-1, -1};
const int Signals[] = {SIGTERM, SIGHUP, SIGINT};

extern "C" void onEndSignal(int)
{
    // The write may change errno under the code the signal interrupted, so it is put back.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

EndRequests::EndRequests(QObject *parent) : QObject(parent)
{
    Q_ASSERT(g_pipe[0] < 0);
    // Non-blocking, so a full pipe makes the handler's write fail instead of hanging, and
    // readPending's loop stops once the pipe is empty.
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return;   // the signals keep their default effect
    }
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &EndRequests::readPending);
    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : Signals)
        ::sigaction(s, &action, nullptr);
}

EndRequests::~EndRequests()
{
    if (g_pipe[0] < 0)
        return;
    for (int s : Signals)
        ::signal(s, SIG_DFL);
    delete m_notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void EndRequests::readPending()
{
    char buffer[16];
    bool any = false;
    while (::read(g_pipe[0], buffer, sizeof buffer) > 0)
        any = true;
    if (any)
        emit requested();
}

} // namespace platform
