/*
 * Sends a left press as 0 and its release as 1, so a listener can act for as long as the button is
 * held.
 */
#include "PTZStatusButton.h"

#include <QMouseEvent>

PTZStatusButton::PTZStatusButton(QWidget *parent)
    : QPushButton(parent)
{
}

void PTZStatusButton::mousePressEvent(QMouseEvent *event)
{
    QPushButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked(0);
}

void PTZStatusButton::mouseReleaseEvent(QMouseEvent *event)
{
    QPushButton::mouseReleaseEvent(event);
    // Qt sends the release to the widget that took the press, so 1 is emitted even when the
    // pointer has left the button.
    if (event->button() == Qt::LeftButton)
        emit clicked(1);
}

void PTZStatusButton::enterEvent(QEvent *event)
{
    setCursor(Qt::PointingHandCursor);
    QPushButton::enterEvent(event);
}

void PTZStatusButton::leaveEvent(QEvent *event)
{
    setCursor(Qt::ArrowCursor);
    QPushButton::leaveEvent(event);
}
