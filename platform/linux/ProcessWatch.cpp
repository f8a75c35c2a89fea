#include "ProcessWatch.h"

#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <csignal>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef SYS_pidfd_open
#define SYS_pidfd_open 434
#endif

namespace {

// A process that has ended but was not reaped yet still answers kill(pid, 0),
// and its main thread shows as a zombie while other threads of it still run
// (and hold its files). A status that cannot be read proves nothing.
bool hasEnded(qint64 pid)
{
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return true;
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return !QFile::exists(QStringLiteral("/proc/%1").arg(pid));
    bool zombie = false;
    int threads = -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("State:"))
            zombie = line.contains("Z (") || line.contains("X (");
        else if (line.startsWith("Threads:"))
            threads = line.mid(8).trimmed().toInt();
    }
    return zombie && threads == 1;
}

} // namespace

bool ProcessWatch::waitForExit(qint64 pid, int timeoutMs)
{
    if (pid <= 0)
        return true;
    const int fd = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
    if (fd >= 0) {
        pollfd entry{fd, POLLIN, 0};
        int result;
        do {
            result = ::poll(&entry, 1, timeoutMs);
        } while (result < 0 && errno == EINTR);
        ::close(fd);
        return result > 0;
    }
    if (errno == ESRCH)
        return true;
    return waitForExitByPolling(pid, timeoutMs);
}

bool ProcessWatch::waitForExitByPolling(qint64 pid, int timeoutMs)
{
    if (pid <= 0)
        return true;
    QElapsedTimer clock;
    clock.start();
    while (!hasEnded(pid)) {
        if (clock.elapsed() >= timeoutMs)
            return false;
        ::usleep(50 * 1000);
    }
    return true;
}
