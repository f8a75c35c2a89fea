#include "EventDealwithMainWidget.h"

EventDealwithMainWidget::EventDealwithMainWidget(QWidget *parent)
    : QWidget(parent)
{
}

void EventDealwithMainWidget::setWindowMode()
{
    m_detached = true;
}

void EventDealwithMainWidget::setEmbeddedMode()
{
    m_detached = false;
}

void EventDealwithMainWidget::resetView()
{
    ++m_resetCount;
}

void EventDealwithMainWidget::reloadEventList()
{
    ++m_reloadCount;
}

void EventDealwithMainWidget::gotoHandleEvent(EventDBInfo &info, bool showPop)
{
    m_lastEventId = info.id;
    m_lastShowPop = showPop;
}
