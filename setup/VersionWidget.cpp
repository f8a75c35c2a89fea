#include "VersionWidget.h"

VersionWidget::VersionWidget(QWidget *parent)
    : QWidget(parent)
{
}

void VersionWidget::enterDragoutMode()
{
    m_detached = true;
}

void VersionWidget::leaveDragoutMode()
{
    m_detached = false;
}
