#include "ProFileWidget.h"

ProFileWidget::ProFileWidget(QWidget *parent)
    : QWidget(parent)
{
}

void ProFileWidget::setDragout(bool dragout)
{
    m_detached = dragout;
}
