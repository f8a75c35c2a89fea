#include "SingleScreen.h"

#include "CCommon.h"
#include "CoreClock.h"
#include "NativeHandle.h"

#include <QTimer>

SingleScreen::SingleScreen(QWidget *parent)
    : QWidget(parent)
    , m_tourTimer(new QTimer(this))
{
    // The module paints into the window itself, so it needs a native one.
    setAttribute(Qt::WA_NativeWindow);
    m_playData.nStreamType = -1;
    m_playData.nWayNum = -1;
    connect(m_tourTimer, &QTimer::timeout, this, &SingleScreen::RunPlanView);
}

int SingleScreen::getWinId() const
{
    const WId id = internalWinId();
    return id ? nativeHandleFromWinId(quintptr(id)) : 0;
}

void SingleScreen::setPlayState(int state)
{
    m_nPlayState = state;
    if (state == 0) {
        m_playData.nStreamType = -1;
        m_playData.nWayNum = -1;
        m_playData.nDevId = 0;
        m_bLivePlaying = false;
    }
}

void SingleScreen::setLivePlaying(bool playing)
{
    m_bLivePlaying = playing;
    if (playing)
        show();
}

void SingleScreen::setPlayData(const PLAYDATA &data)
{
    m_playData = data;
    m_playData.nWndIndex = m_nWndIndex;
    m_playData.hWnd = getWinId();
}

void SingleScreen::getPlayData(PLAYDATA &out) const
{
    out = m_playData;
    out.nWndIndex = m_nWndIndex;
    out.hWnd = getWinId();
}

void SingleScreen::setPollingList(const QList<ChannelBindDBInfo> &binds)
{
    m_pollingList = binds;
    m_lastTourSwitch = 0;
}

void SingleScreen::startPolling()
{
    m_tourTimer->start(kTourIntervalMs);
}

void SingleScreen::stopPolling()
{
    m_pollingList.clear();
    m_lastTourSwitch = 0;
    m_tourTimer->stop();
}

bool SingleScreen::isPollingActive() const
{
    return m_tourTimer->isActive();
}

void SingleScreen::RunPlanView()
{
    if (m_pollingList.isEmpty())
        return;
    const ChannelBindDBInfo head = m_pollingList.first();
    if (head.skipFlag == 1 || !tourEnabled)
        return;
    const qint64 now = CoreClock::nowSecs();
    if (now - m_lastTourSwitch < head.playTime)
        return;

    bool stillShown = false;
    if (head.deviceId == m_playData.nDevId && head.waynum == m_playData.nWayNum
        && head.frameType == m_playData.nStreamType) {
        int available = 0;
        CCommon::instance()->GetChannelState(head.deviceId, head.waynum, head.frameType, &available);
        stillShown = available >= 1 && isPlaying();
    }
    if (!stillShown) {
        PLAYDATA request;
        request.hWnd = getWinId();
        request.nStreamType = head.frameType;
        request.nWayNum = head.waynum;
        request.nDevId = head.deviceId;
        request.nWndIndex = head.wndIndex;
        request.nGroupId = head.groupid;
        emit playdataSignal(request, false);
        m_lastTourSwitch = now;
    }
    // The request may have stopped the tour meanwhile.
    if (!m_pollingList.isEmpty())
        m_pollingList.append(m_pollingList.takeFirst());
}
