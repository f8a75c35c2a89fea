#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The arithmetic of the video surface's two tools, apart from the widget so
// that the units sent to the devices can be checked without a mouse:
// digital-zoom rectangles in screen coordinates, zoom levels and wheel steps,
// and the PTZ 3D-positioning drag.
class SurfaceGeometry
{
public:
    // Levels 1 (whole picture) to 12 (one twelfth).
    static constexpr int kMaxLevel = 12;
    // 3D-positioning offsets are in units of 1/16384 of the picture.
    static constexpr int kPositionUnits = 16384;

    // A point outside the surface's screen rectangle g is moved one pixel
    // inside the edge it crossed.
    static QPoint clampInside(const QPoint &p, const QRect &g);
    // r keeps its size and is shifted until it lies inside g (never shrunk).
    static QRect shiftInside(QRect r, const QRect &g);

    // The zoom level a drawn rectangle of w x h pixels gives on a surface of
    // the given size: 12 - w * 12 / W + 1 per direction.
    static double levelFor(int extent, int surfaceExtent);

    // Zoom states of the surface.
    enum ZoomState { Keep = -1, Selecting = 0, Zoomed = 1 };

    // One wheel notch (delta > 0 in, < 0 out, 0 none) from levels (x, y) =
    // level + wheel steps: whether a rectangle is applied, the change of the
    // wheel-step count, the zoom state afterwards and the levels to apply.
    struct Wheel
    {
        bool apply = false;
        int stepDelta = 0;
        int zoomState = Keep;
        double x = 1;
        double y = 1;
    };
    static Wheel wheelStep(double x, double y, int delta);
    // The zoom rectangle of levels (x, y) on a surface of size around centre.
    static QRect rectForLevels(double x, double y, const QSize &surface, const QPoint &centre);

    // The 3D-positioning drag from press to release (surface points) on a
    // surface of size: the centre offset in 1/16384 units and the area ratio,
    // positive for a rectangle dragged downwards, negative upwards, 0 when the
    // drag has no height.
    struct Position
    {
        QPoint offset;
        int ratio = 0;
    };
    static Position position3d(const QPoint &press, const QPoint &release, const QSize &surface);

    // The size of the video surface in a window of size window for the
    // proportion w:h (1:1 fills the window less its border).
    static QSizeF fitProportion(int w, int h, const QSize &window);
};
