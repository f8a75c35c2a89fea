#pragma once

#include <QPoint>
#include <QRect>

// The arithmetic of the PTZ-link rectangle, apart from the widget so that
// what the device receives can be checked without a mouse. Rectangles are in
// screen coordinates; area is the wide picture's screen rectangle.
class PtzLinkGeometry
{
public:
    // The device takes rectangles in 1/8192 of the picture.
    static constexpr int kUnits = 8192;
    // A drawn rectangle narrower or lower than this is sent as its centre.
    static constexpr int kMinSide = 15;
    // A wheel notch moves every side by 1/40 of the picture.
    static constexpr int kWheelParts = 40;

    // The point the rectangle collapses to: its centre, or its corner while
    // it is empty.
    static QPoint centreOf(const QRect &r);
    // r's corners in 1/8192 of the picture, as (left, top) - (right, bottom).
    static QRect toUnits(const QRect &r, const QRect &area);
    // r shifted by dx where its left and right edges stay inside the area, and
    // by dy where its top and bottom do (each direction on its own).
    static QRect moveWithin(const QRect &r, int dx, int dy, const QRect &area);
    // One wheel notch on r: delta > 0 shrinks it, otherwise it grows. False
    // (out untouched) when the result would be 15 pixels or less across, or
    // would reach the picture's edge.
    static bool wheelStep(const QRect &r, int delta, const QRect &area, QRect *out);
};
