#pragma once

#include <QColor>
#include <QObject>

class QRegion;
class QWidget;

// A translucent window of its own (a picture, an outline over video, a column
// of buttons) whose see-through pixels show black when no compositor blends
// it with what lies under it. Without one, the window is cut to what it
// draws: the pixels it paints at least half opaque and the rectangles of its
// visible children, which keep taking clicks. The compositor is asked each
// time the window is shown, the shape taken again on show and on resize; a
// window whose drawing changes shape otherwise calls refresh().
class DrawnMask : public QObject
{
    Q_OBJECT
public:
    explicit DrawnMask(QWidget *window);

    void refresh();
    // A child that takes clicks but leaves its background see-through would
    // show black in its kept rectangle: the window paints this colour under
    // its children while it is cut.
    void setUnderChildren(const QColor &colour) { m_underChildren = colour; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refreshLater();

    QRegion childRects() const;

    QWidget *m_window;
    QColor m_underChildren;
    bool m_composited = true;
    bool m_masked = false;
    bool m_pending = false;
};
