#include "RealTimeMonitor.h"

#include "CCommon.h"
#include "LiveScreenManager.h"
#include "SingleScreen.h"

#include <QGridLayout>

#include <cmath>

RealTimeMonitor::RealTimeMonitor(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QGridLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(1);
    m_windows.reserve(kMaxWindows);
    for (int n = 1; n <= kMaxWindows; ++n) {
        auto *window = new SingleScreen(this);
        window->setWindowIndex(n);
        window->hide();
        connect(window, &SingleScreen::playdataSignal, this, &RealTimeMonitor::onSlotPlaydata);
        m_windows.append(window);
    }
    setScreenNum(1);
    connect(this, &RealTimeMonitor::signalPvplay, this, &RealTimeMonitor::onPvplay);
}

void RealTimeMonitor::onPvplay(const PLAYDATA &data)
{
    SingleScreen *target = getSingleScreen(data.nWndIndex);
    if (!target)
        return;
    PLAYDATA shown;
    target->getPlayData(shown);
    if (target->isPlaying() && shown.nDevId == data.nDevId && shown.nWayNum == data.nWayNum
        && shown.nStreamType == data.nStreamType)
        return;
    onSlotPlaydata(data, false);
}

SingleScreen *RealTimeMonitor::getSingleScreen(int windowNumber) const
{
    if (windowNumber < 1 || windowNumber > m_windows.size())
        return nullptr;
    return m_windows.at(windowNumber - 1);
}

void RealTimeMonitor::setScreenNum(int count)
{
    m_screenNum = qBound(1, count, int(kMaxWindows));
    layOut();
}

void RealTimeMonitor::setMonitorId(int id)
{
    m_monitorId = id;
    if (m_registered)
        return;
    m_registered = true;
    for (SingleScreen *window : qAsConst(m_windows))
        LiveScreenManager::instance()->addWindow(id, window);
}

void RealTimeMonitor::layOut()
{
    for (SingleScreen *window : qAsConst(m_windows))
        m_layout->removeWidget(window);
    const int columns = int(std::ceil(std::sqrt(double(m_screenNum))));
    for (int i = 0; i < m_windows.size(); ++i) {
        SingleScreen *window = m_windows.at(i);
        if (i < m_screenNum) {
            m_layout->addWidget(window, i / columns, i % columns);
            window->show();
        } else {
            window->hide();
        }
    }
}

int RealTimeMonitor::startWnd(SingleScreen *window, const PLAYDATA &data)
{
    window->setPlayData(data);
    window->setPlayState(1);
    window->setLivePlaying(true);
    PLAYDATA target;
    window->getPlayData(target);
    const int result = CCommon::instance()->StartRealPlay(target, target.nStreamType, target.nWayNum,
                                                         target.nDevId, 0, target.nGroupId);
    if (result < 0)
        window->setPlayState(0);
    return result;
}

void RealTimeMonitor::stopWnd(int n, bool keepRegistered)
{
    SingleScreen *window = getSingleScreen(n);
    if (!window || window->getPlayState() == 0)
        return;
    PLAYDATA shown;
    window->getPlayData(shown);
    if (window->isLivePlaying())
        CCommon::instance()->StopRealPlay(shown.hWnd, shown.nStreamType, shown.nWayNum, shown.nDevId,
                                          keepRegistered);
    window->setPlayState(0);
}

void RealTimeMonitor::closeAllVideo()
{
    for (int n = 1; n <= m_windows.size(); ++n)
        stopWnd(n, false);
}

void RealTimeMonitor::onSlotPlaydata(PLAYDATA data, bool fromDrop)
{
    Q_UNUSED(fromDrop);
    SingleScreen *target = getSingleScreen(data.nWndIndex);
    if (!target)
        return;
    data.hWnd = target->getWinId();
    stopWnd(data.nWndIndex, false);
    startWnd(target, data);
}

void RealTimeMonitor::onSlotApplyCustomWndSplitFunc(const WndSplit &split)
{
    m_customSplit = split;
    if (split.count > 0)
        setScreenNum(split.count);
}
