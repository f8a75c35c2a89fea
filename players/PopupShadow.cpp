/*
 * Draws a window's shadow from one picture cut into eight pieces: the corners keep their size, the
 * edges are stretched to fit, and the middle is not painted.
 */
#include "PopupShadow.h"

#include <QPainter>
#include <QPixmap>

void PopupShadow::paint(QPainter &painter, const QSize &size)
{
    // Loaded on the first call and kept for later ones. A QPixmap needs the running GUI
    // application, so the first call cannot come before it exists.
    static const QPixmap shadow(QStringLiteral(":/background/shadow"));
    if (shadow.isNull())
        return;
    const int w = size.width();
    const int h = size.height();
    const int side = 5, top = 3, bottom = 7;
    const int sw = shadow.width(), sh = shadow.height();
    painter.drawPixmap(QRect(0, 0, side, top), shadow, QRect(0, 0, side, top));
    painter.drawPixmap(QRect(w - side, 0, side, top), shadow, QRect(sw - side, 0, side, top));
    painter.drawPixmap(QRect(0, h - bottom, side, bottom), shadow, QRect(0, sh - bottom, side, bottom));
    painter.drawPixmap(QRect(w - side, h - bottom, side, bottom), shadow,
                       QRect(sw - side, sh - bottom, side, bottom));
    // Edges stretch only lengthwise: at a width of 640 the top strip becomes 640 - 2 * 5 = 630
    // wide and stays 3 high.
    painter.drawPixmap(QRect(side, 0, w - 2 * side, top), shadow, QRect(side, 0, sw - 2 * side, top));
    painter.drawPixmap(QRect(side, h - bottom, w - 2 * side, bottom), shadow,
                       QRect(side, sh - bottom, sw - 2 * side, bottom));
    painter.drawPixmap(QRect(0, top, side, h - top - bottom), shadow, QRect(0, top, side, sh - top - bottom));
    painter.drawPixmap(QRect(w - side, top, side, h - top - bottom), shadow,
                       QRect(sw - side, top, side, sh - top - bottom));
}
