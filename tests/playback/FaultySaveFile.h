#pragma once

#include <QSaveFile>

// Writes like a disk with room bytes left, or refuses to open like a folder
// the client may not write into.
class FaultySaveFile : public QSaveFile
{
public:
    FaultySaveFile(const QString &path, qint64 room, bool refuseOpen)
        : QSaveFile(path)
        , m_room(room)
        , m_refuseOpen(refuseOpen)
    {
    }

    bool open(OpenMode mode) override
    {
        if (m_refuseOpen) {
            setErrorString(QStringLiteral("Read-only file system"));
            return false;
        }
        return QSaveFile::open(mode);
    }

protected:
    qint64 writeData(const char *data, qint64 len) override
    {
        const qint64 part = qMin(len, m_room - m_written);
        if (part > 0)
            m_written += QSaveFile::writeData(data, part);
        if (part < len) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        return part;
    }

private:
    qint64 m_room;
    qint64 m_written = 0;
    bool m_refuseOpen;
};
