#include "EventCenterWidget.h"

EventCenterWidget::EventCenterWidget(QWidget *parent)
    : QWidget(parent)
{
}

void EventCenterWidget::setWindowMode()
{
    m_detached = true;
}

void EventCenterWidget::setEmbeddedMode()
{
    m_detached = false;
}

void EventCenterWidget::selectLevelTab(int level)
{
    m_level = (level >= 1 && level <= 4) ? level : 0;
}
