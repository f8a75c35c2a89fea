#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// What an outsider puts in place of a file once it was checked: other
// bytes, or a FIFO. A FIFO is watched by a writer that keeps trying to open
// it without blocking: that succeeds only while something holds it open to
// read, so a reader that would wait for ever is seen (and let go, with an
// end of file) rather than hanging the test.
class SwappedFile
{
public:
    enum Kind { OtherBytes, Fifo };

    SwappedFile(const QString &path, Kind kind, const QByteArray &otherBytes = QByteArray())
        : m_path(QFile::encodeName(path))
    {
        QFile::remove(path);
        if (kind == OtherBytes) {
            QFile file(path);
            m_made = file.open(QIODevice::WriteOnly) && file.write(otherBytes) == otherBytes.size();
            return;
        }
        m_made = ::mkfifo(m_path.constData(), 0600) == 0;
        if (m_made)
            m_writer = std::thread([this]() { watch(); });
    }
    ~SwappedFile()
    {
        m_stop = true;
        if (m_writer.joinable())
            m_writer.join();
    }
    SwappedFile(const SwappedFile &) = delete;
    SwappedFile &operator=(const SwappedFile &) = delete;

    bool isMade() const { return m_made; }
    // Whether anything opened the FIFO to read.
    bool wasOpened() const { return m_opened; }

private:
    void watch()
    {
        while (!m_stop) {
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_opened = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_opened{false};
    std::thread m_writer;
};
