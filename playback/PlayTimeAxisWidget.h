#pragma once

#include "TimeLineZoom.h"

#include <QDateTime>
#include <QPoint>
#include <QWidget>

class LeftTopNameWidget;
class QScrollArea;
class TimeAxisWidget;

// The ruler strip of the time line: the caption cell and the ruler in a
// scroll area without scroll bars. Owns the ruler's zoom and horizontal
// scroll; the strip is dragged with the left button to scroll.
class PlayTimeAxisWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kNameWidth = 93;
    static constexpr int kDragStep = 2;

    explicit PlayTimeAxisWidget(QWidget *parent = nullptr);
    ~PlayTimeAxisWidget() override;

    TimeAxisWidget *axis() const { return m_axis; }
    QScrollArea *scrollArea() const { return m_area; }
    int zoomLevel() const { return m_zoom.level(); }
    int scrollValue() const;
    int singleStep() const;
    int pointerX() const { return m_pointerX; }

    // One zoom step of the ruler, re-anchored so that the time last under the
    // pointer stays under it.
    void zoomStep(int direction);
    void resetZoom();

signals:
    void hScrollValueChanged(int value);
    void wheelAxis(double delta);
    void signalNoticeChanXoffset(double xoffset);

public slots:
    void onSlotSetHScrollValue(int value);
    void onSlotLocateXoffset(double xoffset);
    void onSlotPosToTimeline(QDateTime tm);
    void onSlotDebugTimeline(QDateTime tm);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int areaWidth() const;
    void restoreOwnOverride();

    LeftTopNameWidget *m_caption = nullptr;
    QScrollArea *m_area = nullptr;
    TimeAxisWidget *m_axis = nullptr;
    TimeLineZoom m_zoom;
    QPoint m_dragPos;
    int m_pointerX = 0;
    int m_ownOverrides = 0;
};
