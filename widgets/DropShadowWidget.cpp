/*
 * Lets a frameless window be dragged by its surface: a left press stores the pointer's offset from
 * the frame's corner, and moves keep that offset until the release.
 */
#include "DropShadowWidget.h"

#include <QCloseEvent>
#include <QMouseEvent>

DropShadowWidget::DropShadowWidget(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint)
{
}

void DropShadowWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        const QPoint offset = event->globalPos() - frameGeometry().topLeft();
        m_offsetX = offset.x();
        m_offsetY = offset.y();
    }
}

void DropShadowWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

void DropShadowWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && m_mode == MoveWindow) {
        move(event->globalPos() - QPoint(m_offsetX, m_offsetY));
        event->accept();
    }
}

void DropShadowWidget::closeEvent(QCloseEvent *event)
{
    // sender() is non-null only while a slot of this object runs for a signal, so a close made
    // there goes through and one from the window system is ignored.
    if (sender())
        event->accept();
    else
        event->ignore();
}
