/*
 * Keeps the running recordings and the open talks in memory behind one mutex. Recordings are told
 * apart by device, channel and stream type, talks by a text key of device and channel. The class
 * only does the bookkeeping: a stopped recording can be handed back to the caller, and no file is
 * touched here.
 */
#include "ChannelActivity.h"

QString ChannelActivity::key(const QString &devId, int channel)
{
    return devId + QLatin1Char('|') + QString::number(channel);
}

void ChannelActivity::startRecording(const Recording &recording)
{
    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < m_recordings.size(); ++i) {
        const Recording &r = m_recordings.at(i);
        if (r.info.devId == recording.info.devId && r.info.channel == recording.info.channel
            && r.streamType == recording.streamType) {
            // Replacing in place keeps at most one entry per device, channel and stream, which
            // stopRecording() relies on, as it removes only the first match.
            m_recordings[i] = recording;
            return;
        }
    }
    m_recordings.append(recording);
}

bool ChannelActivity::stopRecording(const QString &devId, int channel, int streamType,
                                    Recording *out)
{
    QMutexLocker lock(&m_mutex);
    int found = -1;
    for (int i = 0; i < m_recordings.size() && found < 0; ++i) {
        const Recording &r = m_recordings.at(i);
        if (r.info.devId == devId && r.info.channel == channel && r.streamType == streamType)
            found = i;
    }
    if (found < 0)
        return false;
    if (out)
        *out = m_recordings.at(found);
    m_recordings.removeAt(found);
    return true;
}

bool ChannelActivity::recording(const QString &devId, int channel, int streamType) const
{
    QMutexLocker lock(&m_mutex);
    for (const Recording &r : m_recordings) {
        if (r.info.devId == devId && r.info.channel == channel && r.streamType == streamType)
            return true;
    }
    return false;
}

QList<ChannelActivity::Recording> ChannelActivity::takeRecordings(const QString &devId)
{
    QMutexLocker lock(&m_mutex);
    QList<Recording> taken;
    for (int i = 0; i < m_recordings.size();) {
        // takeAt() moves the next entry to i, so i advances only when an entry stays; otherwise
        // neighbours would be skipped.
        if (devId.isEmpty() || m_recordings.at(i).info.devId == devId)
            taken << m_recordings.takeAt(i);
        else
            ++i;
    }
    return taken;
}

void ChannelActivity::startTalk(const QString &devId, int channel)
{
    QMutexLocker lock(&m_mutex);
    // The talks are a set, so a repeated start adds nothing and one stop ends the talk.
    m_talks.insert(key(devId, channel));
}

bool ChannelActivity::stopTalk(const QString &devId, int channel)
{
    QMutexLocker lock(&m_mutex);
    return m_talks.remove(key(devId, channel));
}

void ChannelActivity::stopTalks(const QString &devId)
{
    QMutexLocker lock(&m_mutex);
    // The separator belongs to the prefix: without it, stopping "dev1" would also stop the talks
    // of "dev10".
    const QString prefix = devId + QLatin1Char('|');
    for (auto it = m_talks.begin(); it != m_talks.end();) {
        if (it->startsWith(prefix))
            it = m_talks.erase(it);
        else
            ++it;
    }
}

bool ChannelActivity::talking(const QString &devId, int channel) const
{
    QMutexLocker lock(&m_mutex);
    return m_talks.contains(key(devId, channel));
}
