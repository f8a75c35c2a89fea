#pragma once

#include <QWidget>

// Base of the main window and of every page that can run as a window of its
// own: frameless, moved by dragging its background, closed only through the
// program's own buttons.
class DropShadowWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DropShadowWidget(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    // Accepts only a close() run as a slot of a signal; window-system requests
    // (the close shortcut, the task bar) are ignored.
    void closeEvent(QCloseEvent *event) override;

private:
    enum Mode { MoveWindow };

    bool m_dragging = false;
    int m_offsetX = 0;
    int m_offsetY = 0;
    int m_mode = MoveWindow;
};
