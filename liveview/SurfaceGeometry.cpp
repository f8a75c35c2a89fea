/*
 * Stateless arithmetic for a zoom selection and for sizing video inside a window. levelFor turns a
 * selection's extent into a level per axis, and rectForLevels does the reverse: level 1 covers the
 * whole surface, kMaxLevel one kMaxLevel-th of it. wheelStep moves both levels between these
 * limits.
 */
#include "SurfaceGeometry.h"

#include <QSizeF>

#include <cmath>

// A point on the edge stays; one outside lands one pixel within it.
QPoint SurfaceGeometry::clampInside(const QPoint &p, const QRect &g)
{
    QPoint out = p;
    if (out.x() < g.left())
        out.setX(g.left() + 1);
    if (out.y() < g.top())
        out.setY(g.top() + 1);
    if (out.x() > g.right())
        out.setX(g.right() - 1);
    if (out.y() > g.bottom())
        out.setY(g.bottom() - 1);
    return out;
}

QRect SurfaceGeometry::shiftInside(QRect r, const QRect &g)
{
    if (r.left() < g.left())
        r.translate(g.left() - r.left(), 0);
    if (r.top() < g.top())
        r.translate(0, g.top() - r.top());
    // Right and bottom come last, so a rectangle larger than g ends flush there and overhangs at
    // the left or top.
    if (r.right() > g.right())
        r.translate(g.right() - r.right(), 0);
    if (r.bottom() > g.bottom())
        r.translate(0, g.bottom() - r.bottom());
    return r;
}

double SurfaceGeometry::levelFor(int extent, int surfaceExtent)
{
    if (surfaceExtent <= 0)
        return kMaxLevel + 1;
    return kMaxLevel - (double(extent) * kMaxLevel / double(surfaceExtent)) + 1;
}

SurfaceGeometry::Wheel SurfaceGeometry::wheelStep(double x, double y, int delta)
{
    Wheel w;
    w.x = x;
    w.y = y;
    if (delta > 0) {
        if (x >= kMaxLevel || y >= kMaxLevel)
            return w;
        // Runs once from level 1 up; when both levels are lower, it repeats until one reaches 1,
        // so -0.5 and -0.5 take two steps.
        do {
            ++w.stepDelta;
            w.x += 1;
            w.y += 1;
        } while (!(w.x >= 1 || w.y >= 1));
        w.x = std::max(w.x, 1.0);
        w.y = std::max(w.y, 1.0);
        w.zoomState = Zoomed;
        w.apply = true;
        return w;
    }
    if (delta < 0) {
        if (x <= 1 && y <= 1) {
            w.zoomState = Selecting;
            return w;
        }
        w.stepDelta = -1;
        w.x = std::max(x - 1, 1.0);
        w.y = std::max(y - 1, 1.0);
    }
    // A delta of 0 also ends here, with the levels unchanged.
    w.apply = true;
    return w;
}

QRect SurfaceGeometry::rectForLevels(double x, double y, const QSize &surface, const QPoint &centre)
{
    const int width = int(std::trunc(surface.width() * (kMaxLevel + 1 - x) / kMaxLevel));
    const int height = int(std::trunc(surface.height() * (kMaxLevel + 1 - y) / kMaxLevel));
    QRect r(0, 0, width, height);
    r.moveCenter(centre);
    return r;
}

SurfaceGeometry::Position SurfaceGeometry::position3d(const QPoint &press, const QPoint &release,
                                                      const QSize &surface)
{
    Position out;
    const int W = surface.width();
    const int H = surface.height();
    if (W <= 0 || H <= 0)
        return out;
    const int cx = (W - 1) / 2;
    const int cy = (H - 1) / 2;
    const bool leftwards = press.x() > release.x();
    // q is the point further right.
    const QPoint q = leftwards ? press : release;
    const QPoint p = leftwards ? release : press;
    const int mx = (q.x() + p.x()) / 2;
    const int my = (q.y() + p.y()) / 2;
    out.offset = QPoint(int(qint64(mx - cx) * kPositionUnits / W), int(qint64(my - cy) * kPositionUnits / H));
    const qint64 height = q.y() - p.y() + 1;
    const qint64 width = q.x() - p.x() + 1;
    // The height is 0 when q lies one pixel above p; skipping the division keeps the initial
    // ratio.
    if (height != 0)
        out.ratio = int(qint64(W) * H / (width * height));
    // The sign carries the horizontal drag direction, which ordering the points had dropped.
    if (leftwards)
        out.ratio = -out.ratio;
    return out;
}

QSizeF SurfaceGeometry::fitProportion(int w, int h, const QSize &window)
{
    const double a = window.width() - 2;
    const double b = window.height() - 2;
    // 1:1 means fill the window, not a square.
    if (w == 1 && h == 1)
        return QSizeF(a, b);
    if (w == 0 || h == 0)
        return QSizeF();
    const double height = h * a / w;
    // Too tall at full width, so the height decides: 4:3 in 802x452 gives 600x450.
    if (height > window.height())
        return QSizeF(w * b / h, b);
    return QSizeF(a, height);
}
