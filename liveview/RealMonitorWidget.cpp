#include "RealMonitorWidget.h"

#include "RealTimeMonitor.h"
#include "SqlSplitDatabase.h"

#include <QVBoxLayout>

RealMonitorWidget::RealMonitorWidget(QWidget *parent)
    : QWidget(parent)
    , m_monitor(new RealTimeMonitor(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_monitor);
}

void RealMonitorWidget::setMonitorId(int id)
{
    m_monitorId = id;
    m_monitor->setMonitorId(id);
}

void RealMonitorWidget::setPageIndex(int index)
{
    m_monitor->setPageIndex(index);
}

void RealMonitorWidget::setScreenNum(int count)
{
    m_monitor->setScreenNum(count);
}

int RealMonitorWidget::getScreenNum() const
{
    return m_monitor->getScreenNum();
}

void RealMonitorWidget::closeAllVideo()
{
    m_monitor->closeAllVideo();
}

void RealMonitorWidget::dropTextAtPos(const QString &text, const QPoint &globalPos)
{
    m_monitor->dropTextAtPos(text, globalPos.x(), globalPos.y());
}

void RealMonitorWidget::reapplyAspectMode()
{
    m_monitor->applyAspectMode();
}

void RealMonitorWidget::applyCustomSplit(int planviewId, int customSplitId)
{
    SqlSplitDatabase *store = SqlSplitDatabase::instance();
    WndSplit filter;
    filter.page = SqlSplitDatabase::planViewPage(planviewId);
    filter.pid = customSplitId;
    WndSplit *splits = nullptr;
    int count = 0;
    WndSplit chosen;
    if (store->selectSplits(filter, splits, count) > 0)
        chosen = splits[0];
    SqlSplitDatabase::releaseSplits(splits, count);
    m_monitor->onSlotApplyCustomWndSplitFunc(chosen);
}
