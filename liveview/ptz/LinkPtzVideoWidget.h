#pragma once

#include <QCursor>
#include <QPoint>
#include <QRect>
#include <QWidget>

// The wide picture of the PTZ-link dialog: the module draws the channel into
// its native window, and the operator draws, moves (drag inside) or resizes
// (wheel) a rectangle over it. Each finished change is reported in 1/8192 of
// the picture. The rectangle is shown in a frameless translucent window that
// follows the picture on screen.
class LinkPtzVideoWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kFollowMs = 50;

    explicit LinkPtzVideoWidget(QWidget *parent = nullptr);
    ~LinkPtzVideoWidget() override;

    // The rectangle in screen coordinates; empty while there is none.
    QRect rectangle() const { return m_rect; }
    QWidget *overlay() const { return m_overlay; }

signals:
    // (left, top) - (right, bottom), in 1/8192 of the picture; a point has
    // left = right and top = bottom.
    void signalPtzRect(QRect rc);

public slots:
    // One tick of the follow timer: the overlay shows while the picture does
    // and moves with it.
    void followTick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect area() const;
    bool hasRect() const { return m_rect.isValid(); }
    void setRect(const QRect &r);
    void emitRect();

    QWidget *m_overlay;
    QCursor m_pointing;
    int m_timerId = 0;
    bool m_creating = false;
    bool m_pressed = false;
    QPoint m_press;
    QPoint m_current;
    QPoint m_lastPos;
    QRect m_rect;
};
