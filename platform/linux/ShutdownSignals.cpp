/*
 * Turns SIGTERM and SIGINT into the Qt signal requested(), emitted from the event loop, where
 * ordinary code may run. onSignal() writes the signal's number into a socket pair, and the
 * notifier at the other end calls onReadable(), which emits once per byte.
 */
#include "ShutdownSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace {

const int watchedSignals[] = {SIGTERM, SIGINT};
constexpr int watchedCount = int(sizeof watchedSignals / sizeof watchedSignals[0]);

// [0] is read by the notifier, [1] written by the handler.
int g_pair[2] = {-1, -1};
struct sigaction g_previous[watchedCount];

// Async-signal-safe: one write on a non-blocking socket, errno kept. A full
// socket drops the byte; the reader only needs one.
void onSignal(int signalNumber)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    const ssize_t written = ::write(g_pair[1], &byte, 1);
    (void)written;
    errno = savedErrno;
}

} // namespace

ShutdownSignals::ShutdownSignals(QObject *parent)
    : QObject(parent)
{
    // The pair is shared by the process: while one object holds it, another installs nothing.
    if (g_pair[0] != -1)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_pair) != 0) {
        g_pair[0] = g_pair[1] = -1;
        return;
    }
    m_notifier = new QSocketNotifier(g_pair[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ShutdownSignals::onReadable);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls that can be resumed go on instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < watchedCount; ++i)
        ::sigaction(watchedSignals[i], &action, &g_previous[i]);
    m_installed = true;
}

ShutdownSignals::~ShutdownSignals()
{
    if (!m_installed)
        return;
    // The former handlers return before the sockets close, or a late signal would write to a
    // closed or reused descriptor.
    for (int i = 0; i < watchedCount; ++i)
        ::sigaction(watchedSignals[i], &g_previous[i], nullptr);
    delete m_notifier;
    m_notifier = nullptr;
    ::close(g_pair[0]);
    ::close(g_pair[1]);
    g_pair[0] = g_pair[1] = -1;
}

void ShutdownSignals::onReadable()
{
    unsigned char bytes[16];
    // Bytes beyond 16 make the notifier fire again; a failed read gives -1 and skips the loop.
    const ssize_t count = ::read(g_pair[0], bytes, sizeof bytes);
    for (ssize_t i = 0; i < count; ++i) {
        m_requested = true;
        emit requested(int(bytes[i]));
    }
}
