#pragma once

#include <QFile>
#include <QString>

#include <sys/inotify.h>
#include <unistd.h>

// Tells whether anything opened a file while it was watched: a place that
// takes a file as it is must leave it unread.
class FileOpenWatch
{
public:
    explicit FileOpenWatch(const QString &path)
        : m_watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        m_watching = m_watch >= 0
            && inotify_add_watch(m_watch, QFile::encodeName(path).constData(), IN_OPEN) >= 0;
    }
    ~FileOpenWatch()
    {
        if (m_watch >= 0)
            ::close(m_watch);
    }
    FileOpenWatch(const FileOpenWatch &) = delete;
    FileOpenWatch &operator=(const FileOpenWatch &) = delete;

    bool isWatching() const { return m_watching; }
    // Whether it was opened since the watch began or the last call.
    bool opened()
    {
        char events[4096];
        return ::read(m_watch, events, sizeof events) > 0;
    }

private:
    int m_watch;
    bool m_watching = false;
};
