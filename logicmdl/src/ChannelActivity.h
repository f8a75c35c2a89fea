#pragma once

#include "RecordingFile.h"

#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>

// What runs on a device channel besides its video windows: local recordings
// of its live stream into files (206, 207) and talkbacks (701, 702). The
// channel state answers from here. Thread-safe.
class ChannelActivity
{
public:
    struct Recording
    {
        RecordingFile::Info info;   // end is set when the recording stops
        int streamType = 0;
        QString file;               // written while it runs
        QString folder;             // where the finished file is named; empty: file stays
    };

    // Replaces a recording of the same channel and stream. The main and the
    // sub stream of a channel record apart.
    void startRecording(const Recording &recording);
    // The recording of that channel and stream; another stream's goes on.
    bool stopRecording(const QString &devId, int channel, int streamType, Recording *out);
    bool recording(const QString &devId, int channel, int streamType) const;
    // Every recording, or those of one device; they no longer run.
    QList<Recording> takeRecordings(const QString &devId = QString());

    void startTalk(const QString &devId, int channel);
    bool stopTalk(const QString &devId, int channel);
    bool talking(const QString &devId, int channel) const;
    void stopTalks(const QString &devId);

private:
    static QString key(const QString &devId, int channel);

    mutable QMutex m_mutex;
    QList<Recording> m_recordings;
    QSet<QString> m_talks;
};
