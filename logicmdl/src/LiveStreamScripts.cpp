/*
 * Keeps what tests script for live streams in three tables behind one mutex: answers per command
 * code and window, rates per device, channel and stream, and picture sizes per device and channel.
 * Setters replace an earlier entry. Lookups try the exact key first and then the -1 entries, and
 * leave the output untouched when nothing matches.
 */
#include "LiveStreamScripts.h"

#include "LogicMdlCode.h"

namespace {
// Channel 3 of device "A" gives "A|3", and the entry for all its channels is "A|-1". Rate keys add
// the stream, as in "A|3|0".
QString channelKey(const QString &devId, int channel)
{
    return devId + QLatin1Char('|') + QString::number(channel);
}
}

LiveStreamScripts &LiveStreamScripts::instance()
{
    static LiveStreamScripts scripts;
    return scripts;
}

bool LiveStreamScripts::carriesWindow(int code)
{
    switch (code) {
    case LM_REALPLAY_START:
    case LM_REALPLAY_STOP:
    case LM_PLAYBACK_START:
    case LM_PLAYBACK_PAUSE:
    case LM_PLAYBACK_STOP:
        return true;
    default:
        return false;
    }
}

void LiveStreamScripts::setWindowScript(int code, int hWnd, const LogicMdlTest::Script &script)
{
    QMutexLocker lock(&m_mutex);
    m_windowScripts.insert(qMakePair(code, hWnd), script);
}

bool LiveStreamScripts::takeWindowScript(int code, int hWnd, LogicMdlTest::Script *script)
{
    // In other codes nArg4 may mean something else, so their value must not match a window's
    // script.
    if (!carriesWindow(code))
        return false;
    QMutexLocker lock(&m_mutex);
    auto it = m_windowScripts.find(qMakePair(code, hWnd));
    if (it == m_windowScripts.end())
        return false;
    *script = it.value();
    // With times at 2, the first use leaves 1 and the second erases the entry. A script whose
    // times is 0 or less stays until it is replaced or reset.
    if (it->times > 0 && --it->times == 0)
        m_windowScripts.erase(it);
    return true;
}

// Takes no lock itself; the caller must hold the mutex that guards the table.
template <typename T>
bool LiveStreamScripts::lookUp(const QHash<QString, T> &table, const QString &devId, int channel, T *out)
{
    auto it = table.constFind(channelKey(devId, channel));
    if (it == table.constEnd())
        it = table.constFind(channelKey(devId, -1));
    if (it == table.constEnd())
        return false;
    *out = it.value();
    return true;
}

void LiveStreamScripts::setBytesPerSecond(const QString &devId, int channel, int streamType, int bytesPerSecond)
{
    QMutexLocker lock(&m_mutex);
    m_rates.insert(channelKey(devId, channel) + QLatin1Char('|') + QString::number(streamType), bytesPerSecond);
}

bool LiveStreamScripts::bytesPerSecond(const QString &devId, int channel, int streamType, int *out) const
{
    QMutexLocker lock(&m_mutex);
    // For channel 3, stream 1 the order is 3/1, 3/-1, -1/1, -1/-1, so a rate for the channel beats
    // one for the stream.
    for (int c : {channel, -1}) {
        for (int s : {streamType, -1}) {
            auto it = m_rates.constFind(channelKey(devId, c) + QLatin1Char('|') + QString::number(s));
            if (it != m_rates.constEnd()) {
                *out = it.value();
                return true;
            }
        }
    }
    return false;
}

void LiveStreamScripts::setVideoSize(const QString &devId, int channel, int width, int height)
{
    QMutexLocker lock(&m_mutex);
    m_sizes.insert(channelKey(devId, channel), qMakePair(width, height));
}

bool LiveStreamScripts::videoSize(const QString &devId, int channel, int *width, int *height) const
{
    QPair<int, int> size;
    {
        QMutexLocker lock(&m_mutex);
        if (!lookUp(m_sizes, devId, channel, &size))
            return false;
    }
    *width = size.first;
    *height = size.second;
    return true;
}

void LiveStreamScripts::reset()
{
    QMutexLocker lock(&m_mutex);
    m_windowScripts.clear();
    m_rates.clear();
    m_sizes.clear();
}
