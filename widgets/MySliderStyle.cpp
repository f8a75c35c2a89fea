/*
 * Draws sliders from pictures and makes a left click jump to the clicked place. The one instance
 * is made on the first call of shared() and holds nothing about a single slider: the pictures are
 * asked of the widget at each paint.
 */
#include "MySliderStyle.h"

#include "MySlider.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionSlider>

MySliderStyle *MySliderStyle::shared()
{
    static QPointer<MySliderStyle> s_style;
    // The QPointer turns null once the application object has deleted the style, so a later call
    // makes a new one instead of returning a dangling pointer.
    if (!s_style) {
        s_style = new MySliderStyle;
        // Goes with the application object, after every widget.
        s_style->setParent(QCoreApplication::instance());
    }
    return s_style;
}

MySliderStyle::MySliderStyle() = default;
MySliderStyle::~MySliderStyle() = default;

void MySliderStyle::polish(QWidget *widget)
{
    // With this attribute Qt repaints the widget when the mouse enters or leaves it.
    widget->setAttribute(Qt::WA_Hover, true);
}

void MySliderStyle::unpolish(QWidget *widget)
{
    widget->setAttribute(Qt::WA_Hover, false);
}

int MySliderStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                             QStyleHintReturn *returnData) const
{
    // The left button sets the handle straight to the clicked position instead of moving it by a
    // page step.
    if (hint == SH_Slider_AbsoluteSetButtons)
        return Qt::LeftButton;
    return QCommonStyle::styleHint(hint, option, widget, returnData);
}

void MySliderStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                       QPainter *painter, const QWidget *widget) const
{
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control == CC_Slider && slider) {
        if (slider->maximum == slider->minimum)
            return;

        QPixmap groove;
        QPixmap handle;
        QPixmap pressedHandle;
        if (const auto *mine = qobject_cast<const MySlider *>(widget)) {
            // A picture that is not set stays a null pixmap, and drawing that paints nothing.
            if (const QPixmap *p = mine->pixmap(MySlider::Groove))
                groove = *p;
            if (const QPixmap *p = mine->pixmap(MySlider::Handle))
                handle = *p;
            if (const QPixmap *p = mine->pixmap(MySlider::PressedHandle))
                pressedHandle = *p;
        } else {
            groove = QPixmap(QStringLiteral(":/ptz/step_axis"));
            handle = QPixmap(QStringLiteral(":/ptz/step_cursor"));
            pressedHandle = handle;
        }

        painter->save();
        if (slider->subControls & SC_SliderGroove)
            painter->drawPixmap(slider->rect, groove);
        if (slider->subControls & SC_SliderHandle) {
            const QRect handleRect = subControlRect(CC_Slider, slider, SC_SliderHandle, widget);
            const QPixmap &picture = (slider->state & State_Sunken) ? pressedHandle : handle;
            // Both handle pictures are placed by the width of the unpressed one, so a press does
            // not shift the start: a handle rectangle at 40 and a 12-pixel picture give x = 34, or
            // 33 at the maximum.
            int x = handleRect.left() - handle.width() / 2;
            if (slider->sliderPosition == slider->maximum)
                x -= 1;
            painter->drawPixmap(x, handleRect.top(), picture);
        }
        painter->restore();
    }
    QCommonStyle::drawComplexControl(control, option, painter, widget);
}
