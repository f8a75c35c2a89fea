#include "RealTimeMonitor.h"

#include <QVBoxLayout>

RealTimeMonitor::RealTimeMonitor(QWidget *parent)
    : QWidget(parent)
    , m_screen(new RealTimeScreen(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_screen);
    connect(this, &RealTimeMonitor::signalPvplay, m_screen,
            [this](PLAYDATA data, bool record) { m_screen->playLinkedChannel(data, record); });
}

SingleScreen *RealTimeMonitor::getSingleScreen(int windowNumber) const
{
    return m_screen->getSingleScreen(windowNumber);
}

int RealTimeMonitor::getScreenNum() const
{
    return m_screen->getScreenNum();
}

void RealTimeMonitor::setScreenNum(int count)
{
    m_screen->setScreenNum(count);
}

void RealTimeMonitor::resetSplitWnd(int count)
{
    const int selected = m_screen->getSelectedWnd();
    m_screen->setScreenNum(count);
    m_screen->selectWnd(selected);
}

int RealTimeMonitor::getSelectedWnd() const
{
    return m_screen->getSelectedWnd();
}

int RealTimeMonitor::getWndHwnd(int n) const
{
    return m_screen->getWndHwnd(n);
}

int RealTimeMonitor::getWndIndexByHwnd(int handle) const
{
    return m_screen->getWndIndexByHwnd(handle);
}

void RealTimeMonitor::setMonitorId(int id)
{
    m_monitorId = id;
    m_screen->setMonitorId(id);
}

void RealTimeMonitor::setPageIndex(int index)
{
    m_pageIndex = index;
    m_screen->setPageNumber(index);
}

void RealTimeMonitor::setSimpleMode()
{
    m_screen->setContextMenuEnabled(false);
    m_screen->setCtrlBarEnabled(false);
}

void RealTimeMonitor::closeAllVideo()
{
    m_screen->closeAllVideoSlot();
    m_screen->selectWnd(1);
}

void RealTimeMonitor::onSlotPlaydata(PLAYDATA data, bool fromDrop)
{
    m_screen->onSlotPlaydata(data, fromDrop);
}

void RealTimeMonitor::playVedio(PLAYDATA data)
{
    m_screen->doubleClickPlaySlot(data);
}

void RealTimeMonitor::onSlotApplyCustomWndSplitFunc(const WndSplit &split)
{
    m_screen->onSlotApplyCustomWndSplitFunc(split);
}
