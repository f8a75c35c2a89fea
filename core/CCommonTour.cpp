// Plan views played on the live pages, where every grid window cycles through
// its own copy of its bindings, and the preview tour of the plan-view editor,
// which the core runs itself. GUI thread; the page mutexes and the editor
// mutex are taken one at a time.

#include "CCommon.h"

#include "CoreClock.h"
#include "OperatorMessage.h"
#include "ILivePage.h"
#include "ILiveWindow.h"
#include "IVideoGrid.h"
#include "PLAYDATA.h"

#include <QMutexLocker>

// Pages count from 1 to 4 here and are stored at 0 to 3; other numbers are ignored. The pointer is
// only kept, not owned, so a page that goes away has to be replaced by null.
void CCommon::SetLivePageWidget(int page, ILivePage *widget)
{
    if (page >= 1 && page <= 4)
        m_livePages[page - 1] = widget;
}

void CCommon::SetPreviewMonitor(IVideoGrid *monitor)
{
    m_previewMonitor = monitor;
}

// page counts from 0 and is not checked here. The result is null while no widget is set for the
// page.
IVideoGrid *CCommon::pageMonitor(int page) const
{
    const ILivePage *widget = m_livePages[page];
    return widget ? widget->getRealTimeMonitor() : nullptr;
}

// page counts from 0, unlike in SetLivePageWidget. A plan view without bindings shows a message,
// and the page's playing id and bindings stay as they were.
void CCommon::PlayPlanView(int planviewId, int page)
{
    if (page < 0 || page > 3)
        return;
    QList<ChannelBindDBInfo> binds;
    m_planViewDb.openDatabase();
    m_planViewDb.getPlanView(m_playingPlanView[page], planviewId);
    m_planViewDb.getChannelBinds(planviewId, binds);
    m_planViewDb.close();
    if (binds.isEmpty()) {
        OperatorMessage::show(tr("View Plan is empty!"), OperatorMessage::Ok);
        return;
    }
    {
        // Bindings are appended to what the page still holds; StopPlanView is the call that
        // empties it.
        QMutexLocker locker(&m_pageMutex[page]);
        for (const ChannelBindDBInfo &bind : qAsConst(binds))
            m_pagePolling[page][bind.wndIndex].append(bind);
    }
    // The id must be set first, since setPollingPage returns at once for a page whose id is
    // negative.
    m_playingPlanViewId[page] = planviewId;
    setPollingPage(page, true);
}

void CCommon::StopPlanView(int page)
{
    if (page < 0 || page > 3)
        return;
    // Must come before the bindings and the id are dropped: setPollingPage finds the windows to
    // stop through m_pagePolling and does nothing once the id is -1.
    setPollingPage(page, false);
    {
        QMutexLocker locker(&m_pageMutex[page]);
        m_pagePolling[page].clear();
    }
    m_playingPlanViewId[page] = -1;
}

// -1 stands both for a page out of range and for a page whose plan view was stopped.
int CCommon::GetPlayingPlanViewId(int page)
{
    return page >= 0 && page <= 3 ? m_playingPlanViewId[page] : -1;
}

// The four calls with page numbers 1 to 4 map to pages 0 to 3. Switching off keeps bindings and
// playing id, so switching on resumes the same plan view.
void CCommon::SetPollingPage1(bool on)
{
    setPollingPage(0, on);
}

void CCommon::SetPollingPage2(bool on)
{
    setPollingPage(1, on);
}

void CCommon::SetPollingPage3(bool on)
{
    setPollingPage(2, on);
}

void CCommon::SetPollingPage4(bool on)
{
    setPollingPage(3, on);
}

// page 0..3.
void CCommon::setPollingPage(int page, bool on)
{
    if (m_playingPlanViewId[page] < 0)
        return;
    IVideoGrid *grid = pageMonitor(page);
    if (!grid)
        return;
    {
        QMutexLocker locker(&m_pageMutex[page]);
        const WindowBinds &windows = m_pagePolling[page];
        for (auto it = windows.cbegin(); it != windows.cend(); ++it) {
            ILiveWindow *window = grid->getSingleScreen(it.key());
            if (!window)
                continue;
            if (on) {
                // The list is handed over before polling starts, so the window begins with the
                // page's current bindings.
                window->setPollingList(it.value());
                window->startPolling();
            } else {
                window->stopPolling();
            }
        }
    }
    // Grid windows are numbered from 1. Those with nothing to cycle through are repainted, after
    // the page mutex has been released.
    for (int n = 1; n <= grid->getScreenNum(); ++n) {
        ILiveWindow *window = grid->getSingleScreen(n);
        if (window && window->pollingList().isEmpty())
            window->repaintWindow();
    }
}

// Each list is looked at because a key can remain with an empty list, for example after
// RemoveDeviceBinds took its last binding. A page out of range counts as empty.
bool CCommon::IsScreenPollingEmpty(int page)
{
    if (page < 1 || page > 4)
        return true;
    QMutexLocker locker(&m_pageMutex[page - 1]);
    const WindowBinds &windows = m_pagePolling[page - 1];
    for (auto it = windows.cbegin(); it != windows.cend(); ++it) {
        if (!it.value().isEmpty())
            return false;
    }
    return true;
}

// Marks every binding whose wndIndex is the window. The value is stored in skipFlag as given.
void CCommon::SetWindowPollingHold(int page, int window, int hold)
{
    if (page < 1 || page > 4)
        return;
    QMutexLocker locker(&m_pageMutex[page - 1]);
    WindowBinds &windows = m_pagePolling[page - 1];
    for (auto it = windows.begin(); it != windows.end(); ++it) {
        for (ChannelBindDBInfo &bind : it.value()) {
            if (bind.wndIndex == window)
                bind.skipFlag = hold;
        }
    }
}

void CCommon::RemoveDeviceBinds(int deviceId)
{
    auto removeFrom = [deviceId](WindowBinds &windows) {
        for (auto it = windows.begin(); it != windows.end(); ++it) {
            QList<ChannelBindDBInfo> &list = it.value();
            for (int i = list.size() - 1; i >= 0; --i) {
                if (list.at(i).deviceId == deviceId)
                    list.removeAt(i);
            }
        }
    };
    // The locker ends with each round, so one page's mutex is released before the next is taken,
    // and all are free when the editor's is locked.
    for (int page = 0; page < 4; ++page) {
        QMutexLocker locker(&m_pageMutex[page]);
        removeFrom(m_pagePolling[page]);
    }
    QMutexLocker locker(&m_editMutex);
    removeFrom(m_editBinds);
}

void CCommon::StartTourTimer()
{
    QMutexLocker locker(&m_editMutex);
    // UniqueConnection keeps repeated starts from running RunTourStep several times per timeout.
    // Starting a running timer begins its interval anew.
    connect(&m_tourTimer, &QTimer::timeout, this, &CCommon::RunTourStep, Qt::UniqueConnection);
    m_tourTimer.start(kTourIntervalMs);
}

void CCommon::StopTourTimer()
{
    QMutexLocker locker(&m_editMutex);
    m_tourTimer.stop();
}

// One step over all preview windows. The first binding of a list is the next to show; once handled
// it moves to the end, so A, B, C becomes B, C, A. m_editMutex is held for the whole step, which
// keeps the lists from changing underneath.
void CCommon::RunTourStep()
{
    QMutexLocker locker(&m_editMutex);
    IVideoGrid *preview = m_previewMonitor;
    if (m_nEditPlanViewId <= 0 || !preview)
        return;
    for (auto it = m_editBinds.begin(); it != m_editBinds.end(); ++it) {
        QList<ChannelBindDBInfo> &list = it.value();
        if (list.isEmpty())
            continue;
        // A copy, because the entry is moved within the list while its values are still in use.
        const ChannelBindDBInfo b = list.first();
        if (b.skipFlag == 1)
            continue;
        ILiveWindow *w = preview->getSingleScreen(it.key());
        if (!w)
            continue;
        const int handle = w->getWinId();
        const qint64 now = CoreClock::nowSecs();
        // A window without an entry counts as switched at 0 and is due at once. With last at 1000
        // and playTime 10, a step at 1009 skips the window and one at 1010 goes on.
        const qint64 last = m_tourState.value(handle, 0);
        if (now - last < qint64(b.playTime))
            continue;

        if (w->isLivePlaying()) {
            PLAYDATA p;
            w->getPlayData(p);
            // The window already shows this binding, as happens when its list has just one. If the
            // channel is available and the picture runs, the stream is left alone. m_tourState is
            // not renewed, so the next step checks again; otherwise the code falls through and
            // restarts the stream.
            if (p.nDevId == b.deviceId && p.nWayNum == b.waynum && p.nStreamType == b.frameType
                && p.hWnd == handle) {
                int available = 0;
                GetChannelState(b.deviceId, b.waynum, b.frameType, &available);
                if (available > 0 && w->isPlaying()) {
                    list.append(list.takeFirst());
                    continue;
                }
            }
            // Stops what the window reports as playing, which may be a different device or stream
            // type than the binding that follows.
            StopRealPlay(p.hWnd, p.nStreamType, p.nWayNum, p.nDevId, false);
        }

        PLAYDATA q;
        q.hWnd = handle;
        q.nStreamType = b.frameType;
        q.nWayNum = b.waynum;
        q.nDevId = b.deviceId;
        q.nWndIndex = b.wndIndex;
        q.nReserved = 0;
        q.nGroupId = b.groupid;
        w->setPlayData(q);
        w->setPlayState(1);
        w->setLivePlaying(true);
        // Only an accepted start is noted in the window.
        if (StartRealPlay(q, q.nStreamType, q.nWayNum, q.nDevId, 0, q.nGroupId) >= 0)
            w->noteStartSent(q);
        // Time and order move on even if the start was refused, so one failing device cannot hold
        // up the rest of the window's list.
        m_tourState.insert(handle, now);
        list.append(list.takeFirst());
    }
}
