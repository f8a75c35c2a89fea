/*
 * Stores whether the window is detached; setDragout() moves or shows nothing.
 */
#include "VerifySystemWidget.h"

VerifySystemWidget::VerifySystemWidget(QWidget *parent)
    : QWidget(parent)
{
}

void VerifySystemWidget::setDragout(bool dragout)
{
    m_detached = dragout;
}
