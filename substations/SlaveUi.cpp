#include "SlaveUi.h"

SlaveUi::SlaveUi(QWidget *parent)
    : QWidget(parent)
{
}

void SlaveUi::enterDragoutMode()
{
    m_detached = true;
}

void SlaveUi::leaveDragoutMode()
{
    m_detached = false;
}
