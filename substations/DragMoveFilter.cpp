/*
 * Moves a window with the mouse: a left press stores the cursor's offset from the window's
 * position, and moves keep that offset until a button is released.
 */
#include "DragMoveFilter.h"

#include <QMouseEvent>
#include <QWidget>

DragMoveFilter::DragMoveFilter(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

bool DragMoveFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_dragging = true;
            // Pressed at (530, 240) on a window at (500, 200), the offset is (30, 40); a move to
            // (600, 300) then puts the window at (570, 260).
            m_pressOffset = mouse->globalPos() - m_window->pos();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_dragging && (mouse->buttons() & Qt::LeftButton))
            m_window->move(mouse->globalPos() - m_pressOffset);
        break;
    }
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        break;
    default:
        break;
    }
    // False lets the window still receive the event.
    return false;
}
