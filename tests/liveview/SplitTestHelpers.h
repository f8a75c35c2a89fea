#pragma once

// Shared by the tests of custom splits: a drag on the editor's drawing area
// as the window system delivers it, and a layout's windows as text.

#include "WndSplit.h"

#include <QApplication>
#include <QMap>
#include <QMouseEvent>
#include <QRect>
#include <QStringList>

inline void dragOn(QWidget *area, const QPointF &from, const QPointF &to)
{
    QMouseEvent press(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &press);
    QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(area, &release);
}

// Each window of a layout as "number:x1,y1,x2,y2" over the union of its
// cells (grid units, right and bottom exclusive), in ascending number.
inline QStringList groupsOf(const WndSplit &split)
{
    QMap<int, QRect> groups;
    for (const WndSplitDetail &c : split.cells) {
        const QRect r(QPoint(c.x1, c.y1), QPoint(c.x2 - 1, c.y2 - 1));
        groups[c.combine] = groups.contains(c.combine) ? groups[c.combine].united(r) : r;
    }
    QStringList out;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        out << QStringLiteral("%1:%2,%3,%4,%5")
                   .arg(it.key())
                   .arg(it->left())
                   .arg(it->top())
                   .arg(it->right() + 1)
                   .arg(it->bottom() + 1);
    return out;
}
