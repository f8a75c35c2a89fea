#pragma once

#include <QSlider>

// A slider that jumps to the pressed position (the play progress slider).
class SliderClick : public QSlider
{
    Q_OBJECT
public:
    explicit SliderClick(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
