#pragma once

#include <QSlider>

// The 0 to 100 volume slider the grid shows above the per-window bar's sound
// button. It keeps the keyboard focus while it is shown.
class VolumeSlider : public QSlider
{
    Q_OBJECT
public:
    explicit VolumeSlider(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
};
