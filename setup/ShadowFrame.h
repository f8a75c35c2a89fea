#pragma once

class QPainter;
class QPixmap;
class QSize;

// Draws a shadow picture as a frame of eight pieces around a dialog: the
// corners as they are, the edges stretched.
class ShadowFrame
{
public:
    static void paint(QPainter &painter, const QPixmap &shadow, const QSize &size, int border = 5);
};
