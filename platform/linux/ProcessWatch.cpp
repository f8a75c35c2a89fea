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

// A process that has ended but was not reaped yet still answers kill(pid, 0).
bool hasEnded(qint64 pid)
{
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const int close = line.lastIndexOf(')');
    return close < 0 || line.size() < close + 3 || line.at(close + 2) == 'Z' || line.at(close + 2) == 'X';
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

    // Kernels without pidfd: look again every 50 ms.
    QElapsedTimer clock;
    clock.start();
    while (!hasEnded(pid)) {
        if (clock.elapsed() >= timeoutMs)
            return false;
        ::usleep(50 * 1000);
    }
    return true;
}
