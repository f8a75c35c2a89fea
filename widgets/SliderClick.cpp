/*
 * Moves the slider straight to the pressed x, after the base class has handled the press.
 */
#include "SliderClick.h"

#include <QMouseEvent>

SliderClick::SliderClick(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent)
{
}

void SliderClick::mousePressEvent(QMouseEvent *event)
{
    QSlider::mousePressEvent(event);

    const QMargins margins = contentsMargins();
    const int span = width() - margins.right() - margins.left();
    if (span <= 0)
        return;
    // The horizontal position is used whatever the orientation.
    const int target = int(minimum() + double(maximum() - minimum()) * event->pos().x() / span + 0.5);
    // A press past either end gives a target out of range; setValue() bounds it, so the signal
    // sends value() instead.
    setValue(target);
    emit sliderMoved(value());
}
