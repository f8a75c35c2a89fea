#pragma once

#include <QWidget>

class MySlider;
class QLabel;
class QVBoxLayout;

// The PTZ speed control: a nine-step slider (0 to 8) above its axis picture.
class StepSliderWidget : public QWidget
{
    Q_OBJECT
public:
    explicit StepSliderWidget(QWidget *parent = nullptr);
    ~StepSliderWidget() override;

    void setValue(int value);
    int value() const;
    MySlider *slider() const { return m_slider; }

signals:
    void valueChanged(int value);

private:
    QVBoxLayout *m_layout;
    QLabel *m_axis;
    MySlider *m_slider;
};
