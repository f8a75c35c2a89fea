#pragma once

class QPainter;
class QSize;

// The drop shadow of the playback pop-ups: the corners and edges of the
// shadow picture drawn around the window's body, its middle left out.
class PopupShadow
{
public:
    static void paint(QPainter &painter, const QSize &size);
};
