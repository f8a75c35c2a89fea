#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

// Lets the operator drag a frameless window by any spot of it that no child
// widget covers, as a title bar would.
class FramelessDrag : public QObject
{
    Q_OBJECT
public:
    explicit FramelessDrag(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QPoint m_offset;
    bool m_dragging = false;
};
