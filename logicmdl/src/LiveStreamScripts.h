#pragma once

#include "LogicMdlTestControl.h"

#include <QHash>
#include <QMutex>
#include <QPair>
#include <QString>

// What tests script about live streams beyond the device scripts: answers for
// the commands of one window handle, and the figures a stream reports (bytes
// per second, picture size). Process-wide like the test control; thread-safe.
class LiveStreamScripts
{
public:
    static LiveStreamScripts &instance();

    // Codes whose nArg4 names the window: live start and stop, playback
    // start, pause and stop.
    static bool carriesWindow(int code);

    void setWindowScript(int code, int hWnd, const LogicMdlTest::Script &script);
    // Takes the script of the command's window, counting down its uses.
    bool takeWindowScript(int code, int hWnd, LogicMdlTest::Script *script);

    // channel -1: every channel of the device, streamType -1 both streams.
    // The most specific entry wins: the channel's over the device's, the
    // stream's over both streams'.
    void setBytesPerSecond(const QString &devId, int channel, int streamType, int bytesPerSecond);
    bool bytesPerSecond(const QString &devId, int channel, int streamType, int *out) const;
    void setVideoSize(const QString &devId, int channel, int width, int height);
    bool videoSize(const QString &devId, int channel, int *width, int *height) const;

    void reset();

private:
    LiveStreamScripts() = default;
    template <typename T>
    static bool lookUp(const QHash<QString, T> &table, const QString &devId, int channel, T *out);

    mutable QMutex m_mutex;
    QHash<QPair<int, int>, LogicMdlTest::Script> m_windowScripts;
    QHash<QString, int> m_rates;   // by device, channel and stream
    QHash<QString, QPair<int, int>> m_sizes;
};
