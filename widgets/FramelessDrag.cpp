/*
 * Moves a window from an event filter on it: a left press that passes grips() fixes the cursor's
 * offset, later moves apply it and the left or any other button's release ends the drag.
 */
#include "FramelessDrag.h"

#include <QMouseEvent>
#include <QWidget>

FramelessDrag::FramelessDrag(QWidget *window, Grip grip, int band)
    : QObject(window)
    , m_window(window)
    , m_grip(grip)
    , m_band(band)
{
    window->installEventFilter(this);
}

bool FramelessDrag::grips(const QPoint &pos) const
{
    if (m_band > 0 && pos.y() >= m_band)
        return false;
    return m_grip == Anywhere || !m_window->childAt(pos);
}

bool FramelessDrag::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && grips(mouse->pos())) {
            m_dragging = true;
            // Pressed at (510, 305) with the frame at (500, 300), the offset is (10, 5); a cursor
            // at (600, 400) then puts the frame at (590, 395).
            m_offset = mouse->globalPos() - m_window->frameGeometry().topLeft();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_dragging && (mouse->buttons() & Qt::LeftButton))
            m_window->move(mouse->globalPos() - m_offset);
        break;
    }
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        break;
    default:
        break;
    }
    // Nothing is consumed, so the window still gets its own mouse events.
    return false;
}
