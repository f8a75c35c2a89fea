/*
 * Paints a shadow border from one picture, cut s pixels in from each side; the middle is not
 * drawn. With s = 5 and a 400 x 300 dialog, the top edge is stretched to 390 x 5. Dialog and
 * picture must both exceed 2 * s each way, or the edge pieces have no length.
 */
#include "ShadowFrame.h"

#include <QPainter>
#include <QPixmap>

void ShadowFrame::paint(QPainter &painter, const QPixmap &shadow, const QSize &size, int s)
{
    if (shadow.isNull())
        return;
    const int w = size.width();
    const int h = size.height();
    const int pw = shadow.width();
    const int ph = shadow.height();
    painter.drawPixmap(0, 0, s, s, shadow, 0, 0, s, s);
    painter.drawPixmap(w - s, 0, s, s, shadow, pw - s, 0, s, s);
    painter.drawPixmap(0, h - s, s, s, shadow, 0, ph - s, s, s);
    painter.drawPixmap(w - s, h - s, s, s, shadow, pw - s, ph - s, s, s);
    painter.drawPixmap(s, 0, w - 2 * s, s, shadow, s, 0, pw - 2 * s, s);
    painter.drawPixmap(s, h - s, w - 2 * s, s, shadow, s, ph - s, pw - 2 * s, s);
    painter.drawPixmap(0, s, s, h - 2 * s, shadow, 0, s, s, ph - 2 * s);
    painter.drawPixmap(w - s, s, s, h - 2 * s, shadow, pw - s, s, s, ph - 2 * s);
}
