#include "GateGuardWidget.h"

GateGuardWidget::GateGuardWidget(QWidget *parent)
    : QWidget(parent)
{
}

void GateGuardWidget::setDragout(bool dragout)
{
    m_detached = dragout;
}
