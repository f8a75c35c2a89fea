#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

// Lets the left mouse button drag a frameless window by any free spot of it.
// Installs itself on the window, which owns it.
class DragMoveFilter : public QObject
{
    Q_OBJECT
public:
    explicit DragMoveFilter(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    bool m_dragging = false;
    QPoint m_pressOffset;
};
