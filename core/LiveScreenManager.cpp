/*
 * Keeps one record per video window handle and, on a successful device login notice, starts that
 * device's streams again. The notice arrives through the CCommon signal, its device id selects the
 * records, and each record's handle is looked up among the page windows first and the single view
 * last. Windows and pages must therefore be registered before a login for their streams to come
 * back.
 */
#include "LiveScreenManager.h"

#include "CCommon.h"
#include "DEVICENOTICE.h"
#include "LogicMdlCode.h"

namespace {
LiveScreenManager *s_instance = nullptr;
}

LiveScreenManager *LiveScreenManager::instance()
{
    if (!s_instance)
        s_instance = new LiveScreenManager;
    return s_instance;
}

void LiveScreenManager::release()
{
    delete s_instance;
    s_instance = nullptr;
}

LiveScreenManager::LiveScreenManager()
{
    // Destroying the object ends this connection, so release() needs no disconnect.
    connect(CCommon::instance(), &CCommon::signalDeviceNotice, this,
            &LiveScreenManager::onSlotRecevieMsg);
}

void LiveScreenManager::addWindow(int kind, ILiveWindow *window)
{
    if (!window)
        return;
    // Kinds 1 to 4 map to indexes 0 to 3 and add to a page's list, while the single view holds one
    // window and a later one replaces it. Any other kind is ignored.
    if (kind >= 1 && kind <= 4)
        m_pageWindows[kind - 1].append(window);
    else if (kind == kSingleWindowKind)
        m_singleWindow = window;
}

void LiveScreenManager::setLivePage(int page, ILivePage *widget)
{
    // A null widget is ignored, so a page once set cannot be cleared this way.
    if (page >= 1 && page <= 4 && widget)
        m_livePages[page - 1] = widget;
}

void LiveScreenManager::addStream(int hWnd, int wayNum, int streamType, int devId, int groupId)
{
    PLAYDATA stream;
    stream.hWnd = hWnd;
    stream.nStreamType = streamType;
    stream.nWayNum = wayNum;
    stream.nDevId = devId;
    stream.nGroupId = groupId;
    // Overwriting in place keeps handles unique, which removeStream relies on when it stops at the
    // first match.
    for (PLAYDATA &existing : m_streams) {
        if (existing.hWnd == hWnd) {
            existing = stream;
            return;
        }
    }
    m_streams.append(stream);
}

void LiveScreenManager::removeStream(int hWnd)
{
    for (int i = 0; i < m_streams.size(); ++i) {
        if (m_streams.at(i).hWnd == hWnd) {
            m_streams.removeAt(i);
            return;
        }
    }
}

void LiveScreenManager::onSlotRecevieMsg(void *pMsg)
{
    if (m_streams.isEmpty() || !pMsg)
        return;
    AddRefHolder<DEVICENOTICE> notice(static_cast<DEVICENOTICE *>(pMsg));
    // Only a login with result 1 counts; other notices leave the streams alone.
    if (notice->nKind == LM_DEVICE_LOGIN && notice->nResult == 1)
        reopenDeviceStreams(notice->strDevId.toInt());
}

void LiveScreenManager::reopenDeviceStreams(int devId)
{
    // Every restart registers its stream again, so the pass walks a copy.
    const QList<PLAYDATA> streams = m_streams;
    for (const PLAYDATA &stream : streams) {
        if (stream.nDevId != devId)
            continue;
        bool found = false;
        for (int page = 0; page < 4 && !found; ++page) {
            for (const GuardedInterface<ILiveWindow> &guarded : qAsConst(m_pageWindows[page])) {
                ILiveWindow *window = guarded;
                if (!window || !window->hasWinId(stream.hWnd))
                    continue;
                // Set even if the page is closed or the window is busy: the handle has its owner,
                // so neither the remaining pages nor the single view is tried.
                found = true;
                // A page without a registered widget counts as open.
                const ILivePage *livePage = m_livePages[page];
                if (!(livePage && livePage->isClosed()))
                    reopenIn(window, stream);
                // Leaves only the window loop; found ends the page loop.
                break;
            }
        }
        ILiveWindow *single = m_singleWindow;
        if (!found && single && single->hasWinId(stream.hWnd))
            reopenIn(single, stream);
    }
}

bool LiveScreenManager::reopenIn(ILiveWindow *window, const PLAYDATA &stream)
{
    // A window already playing keeps its picture, so a repeated login does not start it twice.
    if (window->isPlaying())
        return false;
    window->setPlayState(1);
    window->setLivePlaying(true);
    window->setPlayData(stream);
    if (CCommon::instance()->StartRealPlay(stream, stream.nStreamType, stream.nWayNum, stream.nDevId, 0,
                                           stream.nGroupId)
        >= 0)
        window->noteStartSent(stream);
    return true;
}
