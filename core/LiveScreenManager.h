#pragma once

#include "GuardedInterface.h"
#include "ILivePage.h"
#include "ILiveWindow.h"
#include "PLAYDATA.h"

#include <QList>
#include <QObject>

// Remembers every live stream opened through CCommon::StartRealPlay, keyed by
// the native handle of its video window, and reopens a device's streams in its
// idle windows when the device has logged in again. One process-wide object,
// created on first use on the GUI thread; it lives until the program ends.
class LiveScreenManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSingleWindowKind = 99;

    static LiveScreenManager *instance();
    // Deletes the object; the next instance() makes a new one (tests).
    static void release();

    // kind 1..4: a window of that live page; 99: the single-window view.
    void addWindow(int kind, ILiveWindow *window);
    void setLivePage(int page, ILivePage *widget);
    // A later stream into a registered window replaces its record, so that a
    // re-login reopens what the window showed last.
    void addStream(int hWnd, int wayNum, int streamType, int devId, int groupId);
    void removeStream(int hWnd);
    void reopenDeviceStreams(int devId);

    QList<PLAYDATA> streams() const { return m_streams; }

public slots:
    void onSlotRecevieMsg(void *pMsg);

private:
    LiveScreenManager();
    ~LiveScreenManager() override = default;

    bool reopenIn(ILiveWindow *window, const PLAYDATA &stream);

    // Windows may be destroyed with their grid; a dead one is simply skipped.
    QList<GuardedInterface<ILiveWindow>> m_pageWindows[4];
    GuardedInterface<ILiveWindow> m_singleWindow;
    GuardedInterface<ILivePage> m_livePages[4];
    QList<PLAYDATA> m_streams;
};
