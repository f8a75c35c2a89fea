#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

// Lets the operator drag a frameless window with the left button, as a title
// bar would. Installs itself on the window, which owns it.
class FramelessDrag : public QObject
{
    Q_OBJECT
public:
    enum Grip {
        // Any spot of the window that no child widget covers.
        FreeSpot,
        // Any press that reaches the window, also one a child passed on.
        Anywhere,
    };

    // band: when above 0, only a press in the window's top band of that many
    // pixels starts a drag.
    explicit FramelessDrag(QWidget *window, Grip grip = FreeSpot, int band = 0);

    bool dragging() const { return m_dragging; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool grips(const QPoint &pos) const;

    QWidget *m_window;
    Grip m_grip;
    int m_band;
    QPoint m_offset;
    bool m_dragging = false;
};
