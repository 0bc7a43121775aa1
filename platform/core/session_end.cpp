/*
 * Routes end-of-session signals to a Qt handler through a socket pair. The signal handler sets a
 * flag and writes a byte, and a QSocketNotifier on the other end reads that byte and calls the
 * handler on the event loop.
 */
#include "platform/core/session_end.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::SessionEnd {

namespace {

int g_pipe[2] = {-1, -1};
volatile std::sig_atomic_t g_received = 0;

// Only what is safe inside a signal handler: a flag and a write.
void onSignalArrived(int)
{
    g_received = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
}

} // namespace

bool onSignal(QObject *context, std::function<void()> handler, Interrupt interrupt)
{
    // The pair is made once and shared by later calls, each of which adds its own notifier; on
    // failure both ends go back to -1.
    if (g_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return false;
    }
    auto *notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [handler = std::move(handler)] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(g_pipe[0], &byte, 1);
        handler();
    });
    struct sigaction action = {};
    action.sa_handler = onSignalArrived;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    if (interrupt == Interrupt::AlsoEnds)
        sigaction(SIGINT, &action, nullptr);
    return true;
}

bool received()
{
    return g_received != 0;
}

} // namespace platform::SessionEnd
