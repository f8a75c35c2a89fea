#pragma once

#include <QCommonStyle>

// Draws the PTZ speed slider from pictures. One instance serves every
// MySlider and lives until the application object goes.
class MySliderStyle : public QCommonStyle
{
    Q_OBJECT
public:
    static MySliderStyle *shared();
    ~MySliderStyle() override;

    void polish(QWidget *widget) override;
    void unpolish(QWidget *widget) override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

    using QCommonStyle::polish;
    using QCommonStyle::unpolish;

private:
    MySliderStyle();
};
