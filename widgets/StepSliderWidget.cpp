/*
 * Stacks a slider over its axis picture and passes value reads, writes and change signals straight
 * to and from the slider, keeping no value of its own.
 */
#include "StepSliderWidget.h"

#include "MySlider.h"

#include <QLabel>
#include <QVBoxLayout>

StepSliderWidget::StepSliderWidget(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
    , m_axis(new QLabel(this))
    , m_slider(new MySlider(Qt::Horizontal, this))
{
    const QPixmap axis(QStringLiteral(":/ptz/step_axis_two"));
    const QPixmap cursor(QStringLiteral(":/ptz/step_cursor"));

    // The two pictures fix the whole size: the axis gives the width, and the cursor and axis
    // heights add up to the height, which fits only while the layout has no spacing or margins.
    setFixedWidth(axis.width());
    m_axis->setPixmap(axis);
    m_axis->setFixedHeight(axis.height());
    m_slider->setFixedHeight(cursor.height());
    m_slider->setPixmaps(nullptr, &cursor, &cursor);

    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_slider);
    m_layout->addWidget(m_axis);
    setFixedHeight(cursor.height() + axis.height());

    connect(m_slider, &MySlider::valueChanged, this, &StepSliderWidget::valueChanged);
}

StepSliderWidget::~StepSliderWidget() = default;

void StepSliderWidget::setValue(int value)
{
    m_slider->setValue(value);
}

int StepSliderWidget::value() const
{
    return m_slider->value();
}
