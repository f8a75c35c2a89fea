#pragma once

#include <QPushButton>

// A PTZ button that reports the left press as 0 and its release as 1: the
// stop flag of the PTZ command it drives.
class PTZStatusButton : public QPushButton
{
    Q_OBJECT
public:
    explicit PTZStatusButton(QWidget *parent = nullptr);

signals:
    // Hides the inherited clicked(bool) by name; that one is still emitted.
    void clicked(int state);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
};
