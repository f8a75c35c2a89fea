#include "VisitorSystemWidget.h"

VisitorSystemWidget::VisitorSystemWidget(QWidget *parent)
    : QWidget(parent)
{
}

void VisitorSystemWidget::enterDragoutMode()
{
    m_detached = true;
}

void VisitorSystemWidget::leaveDragoutMode()
{
    m_detached = false;
}
