/*
 * Fixes the slider's size and range; the focus handler asks for the focus again instead of running
 * the base handler.
 */
#include "VolumeSlider.h"

VolumeSlider::VolumeSlider(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setMouseTracking(false);
    setFixedSize(20, 80);
    setTickInterval(1);
    setRange(0, 100);
}

void VolumeSlider::focusInEvent(QFocusEvent *)
{
    setFocus(Qt::OtherFocusReason);
}
