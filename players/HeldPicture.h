#pragma once

#include <QPixmap>

class QWidget;

// The frame a paused or stepped video area holds: a grab of the native
// window the module draws into, turned plain grey when play resumes or
// stops, and drawn over the whole area in place of its background while
// there is one.
class HeldPicture
{
public:
    // From the primary screen; an area without a native window grabs nothing.
    void grab(QWidget *area);
    // Only an existing picture turns grey; an empty one stays empty.
    void grey();
    // Paints the picture over the area; false when there is none to paint.
    bool paint(QWidget *area) const;
    const QPixmap &pixmap() const { return m_pixmap; }

private:
    QPixmap m_pixmap;
};
