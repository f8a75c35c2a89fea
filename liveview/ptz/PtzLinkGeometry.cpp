/*
 * Stateless integer arithmetic on rectangles: it finds a centre, converts to device units, and
 * moves or scales within the picture's area.
 */
#include "PtzLinkGeometry.h"

QPoint PtzLinkGeometry::centreOf(const QRect &r)
{
    if (r.isEmpty())
        return r.topLeft();
    // QRect's right() is left() + width() - 1: for left 10 and width 5 that is 14, so the centre
    // is 12.
    return QPoint((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2);
}

QRect PtzLinkGeometry::toUnits(const QRect &r, const QRect &area)
{
    const int w = area.width();
    const int h = area.height();
    // An area without size would divide by zero below; the caller gets a null rectangle instead.
    if (w <= 0 || h <= 0)
        return QRect();
    const QPoint topLeft = r.topLeft() - area.topLeft();
    const QPoint bottomRight = r.bottomRight() - area.topLeft();
    // Multiplied before dividing to keep the fraction: in an area 1024 wide, an offset of 128
    // gives 128 * 8192 / 1024 = 1024.
    return QRect(QPoint(topLeft.x() * kUnits / w, topLeft.y() * kUnits / h),
                 QPoint(bottomRight.x() * kUnits / w, bottomRight.y() * kUnits / h));
}

QRect PtzLinkGeometry::moveWithin(const QRect &r, int dx, int dy, const QRect &area)
{
    QRect out = r;
    const QRect across = r.translated(dx, 0);
    if (across.left() >= area.left() && across.right() <= area.right())
        out.translate(dx, 0);
    const QRect down = r.translated(0, dy);
    if (down.top() >= area.top() && down.bottom() <= area.bottom())
        out.translate(0, dy);
    return out;
}

bool PtzLinkGeometry::wheelStep(const QRect &r, int delta, const QRect &area, QRect *out)
{
    // In an 800 x 600 area the steps are 20 and 15, so shrinking 100 x 100 gives 60 x 70.
    const int sx = area.width() / kWheelParts;
    const int sy = area.height() / kWheelParts;
    const QRect next = delta > 0 ? r.adjusted(sx, sy, -sx, -sy) : r.adjusted(-sx, -sy, sx, sy);
    if (next.width() <= kMinSide || next.height() <= kMinSide)
        return false;
    const QPoint topLeft = next.topLeft() - area.topLeft();
    const QPoint bottomRight = next.bottomRight() - area.topLeft();
    if (topLeft.x() <= 0 || topLeft.y() <= 0 || bottomRight.x() >= area.width()
        || bottomRight.y() >= area.height())
        return false;
    *out = next;
    return true;
}
