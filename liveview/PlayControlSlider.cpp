/*
 * Stacks a row with two time labels above a horizontal slider and passes the slider's position to
 * the outside. Values and label texts come in through the setters and go straight to the child
 * widgets, which hold the state, so the getters read it back from them. Drags travel the other
 * way, as sliderMoved.
 */
#include "PlayControlSlider.h"

#include "SliderClick.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

PlayControlSlider::PlayControlSlider(QWidget *parent)
    : QWidget(parent)
    , m_outer(new QVBoxLayout)
    , m_inner(new QHBoxLayout)
    , m_currentTime(new QLabel(this))
    , m_endTime(new QLabel(this))
    , m_slider(new SliderClick(Qt::Horizontal, this))
{
    for (QLabel *label : {m_currentTime, m_endTime}) {
        label->setFixedHeight(10);
        label->setText(QStringLiteral("00:00:00"));
        label->setStyleSheet(QStringLiteral("QLabel{background:transparent;color:white;}"));
    }
    m_inner->setContentsMargins(1, 1, 1, 1);
    m_inner->setSpacing(0);
    m_inner->addWidget(m_currentTime);
    // The stretch takes the spare width, which pushes the two labels to opposite ends.
    m_inner->addStretch();
    m_inner->addWidget(m_endTime);
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->setSpacing(0);
    m_outer->addLayout(m_inner);
    m_outer->addWidget(m_slider);
    setLayout(m_outer);

    m_slider->setStyleSheet(QStringLiteral(
        "QSlider{background:#1B1B1B;}"
        "QSlider::groove:horizontal{border:none;background:#3E9AFF;height:5px;border-radius:1px;"
        "left:-1px;right:-1px;}"
        "QSlider::handle:horizontal{width:11px;margin:-3px 2px -3px 2px;border-radius:5px;"
        "background:qradialgradient(spread:pad,cx:0.5,cy:0.5,radius:0.5,fx:0.5,fy:0.5,"
        "stop:0 rgba(255,255,255,255),stop:1 rgba(255,255,255,255));}"
        "QSlider::sub-page:horizontal{background:#3E9AFF;}"
        "QSlider::add-page:horizontal{background:#B1B1B1;}"));
    // The label row needs 12 pixels, 10 for the labels and 1 for each margin, which leaves 12 for
    // the slider.
    setFixedHeight(24);
    // QSlider emits sliderMoved while the user drags, not on setValue(), so progress written by
    // the program does not come back as a seek.
    connect(m_slider, &QSlider::sliderMoved, this, &PlayControlSlider::sliderMoved);
}

void PlayControlSlider::setRange(int min, int max)
{
    m_slider->setRange(min, max);
}

void PlayControlSlider::setValue(int value)
{
    m_slider->setValue(value);
}

int PlayControlSlider::value() const
{
    return m_slider->value();
}

void PlayControlSlider::setCurrentTimeText(const QString &text)
{
    m_currentTime->setText(text);
}

void PlayControlSlider::setEndTimeText(const QString &text)
{
    m_endTime->setText(text);
}

QString PlayControlSlider::currentTimeText() const
{
    return m_currentTime->text();
}

QString PlayControlSlider::endTimeText() const
{
    return m_endTime->text();
}

void PlayControlSlider::onSlotSliderClick()
{
    emit sliderMoved(m_slider->value());
}

void PlayControlSlider::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    // The labels are transparent, so this dark fill is what their white text stands on.
    painter.fillRect(rect(), QColor(QStringLiteral("#302E2F")));
}
