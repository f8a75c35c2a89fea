#pragma once

// Presses, drags and releases on a day bar by quarter-hour, sent as events so
// that they reach a widget that is not on screen.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace BarMouse {

inline QPoint at(const QWidget *bar, int quarter, int cellWidth)
{
    return QPoint(quarter * cellWidth + cellWidth / 2, bar->height() / 2);
}

inline void send(QWidget *w, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, w->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

inline void press(QWidget *w, const QPoint &pos) { send(w, QEvent::MouseButtonPress, pos, Qt::LeftButton); }
inline void move(QWidget *w, const QPoint &pos) { send(w, QEvent::MouseMove, pos, Qt::LeftButton); }
inline void release(QWidget *w, const QPoint &pos) { send(w, QEvent::MouseButtonRelease, pos, Qt::NoButton); }

} // namespace BarMouse
