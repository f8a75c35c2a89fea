#include "QueryRecordWidget.h"

QueryRecordWidget::QueryRecordWidget(QWidget *parent)
    : QWidget(parent)
{
}

void QueryRecordWidget::setDetached()
{
    m_detached = true;
}

void QueryRecordWidget::setDocked()
{
    m_detached = false;
}

void QueryRecordWidget::resetPlayback(bool stopFirst)
{
    Q_UNUSED(stopFirst);
    ++m_resetCount;
}

void QueryRecordWidget::resetRealControlBar()
{
    ++m_controlBarResets;
}
