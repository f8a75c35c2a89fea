#pragma once

#include "ChannelBindDBInfo.h"

#include <QList>
#include <QtGlobal>

struct PLAYDATA;

// One window of a video grid as the core drives it: the live-stream registry
// reopens streams in it, the live-page polling hands it its tour list and the
// preview tour switches its channel. The live view's windows implement it.
class ILiveWindow
{
public:
    // The native handle of the video surface, made when first asked for.
    virtual int getWinId() const = 0;
    // Whether handle is the video surface's, without making a native window.
    virtual bool hasWinId(int handle) const = 0;
    // Plays live video or a recording, or is opening one.
    virtual bool isPlaying() const = 0;
    virtual bool isLivePlaying() const = 0;
    virtual void getPlayData(PLAYDATA &out) const = 0;
    virtual void setPlayData(const PLAYDATA &data) = 0;
    // 0 idle, 1 opening, 2 playing.
    virtual void setPlayState(int state) = 0;
    virtual void setLivePlaying(bool playing) = 0;
    // A live start (201) was sent into the window: its answer is the window's
    // to read. A window that does not follow its starts ignores it.
    virtual void noteStartSent(const PLAYDATA &data) { Q_UNUSED(data) }

    virtual void setPollingList(const QList<ChannelBindDBInfo> &binds) = 0;
    virtual QList<ChannelBindDBInfo> pollingList() const = 0;
    virtual void startPolling() = 0;
    virtual void stopPolling() = 0;
    // Paints the window again (an idle window shows its empty look).
    virtual void repaintWindow() = 0;

protected:
    ~ILiveWindow() = default;
};
