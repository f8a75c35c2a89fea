/*
 * Builds a row of minus button, disabled slider and plus button, and passes the buttons' values on
 * unchanged as sub() and plus(). The slider takes no part in that: its value stays as the
 * constructor set it. Its handle comes from a style sheet, and its dotted rail is painted by the
 * event filter ahead of the slider's own painting.
 */
#include "Slider.h"

#include "PTZStatusButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QSlider>
#include <QVBoxLayout>

namespace {
// The 26-pixel groove and handle match the fixed height the constructor gives the slider, so
// change them together.
QString handleStyle(const QString &normal, const QString &hover)
{
    return QStringLiteral(
               "QSlider{ border:none;height:26px; }QSlider::groove:horizontal{ border:none;height:26px; }"
               "QSlider::sub-page:horizontal{ border:none; }QSlider::add-page:horizontal{ border:none; }"
               "QSlider::handle:horizontal{ background:url(%1);width:26px;height:26px; }"
               "QSlider::handle:horizontal:hover{ background:url(%2); }"
               "QSlider::handle:horizontal:disabled{ border:none; }")
        .arg(normal, hover);
}

// One name gives three pictures: "ptz_plus" also brings in ptz_plus_hover and ptz_plus_pressed.
QString buttonStyle(const QString &picture)
{
    return QStringLiteral("QPushButton{border-style:hidden;background-image:url(:/ptz/%1);}"
                          "QPushButton:hover{border-style:hidden;background-image:url(:/ptz/%1_hover);}"
                          "QPushButton:pressed{border-style:hidden;background-image:url(:/ptz/%1_pressed);}")
        .arg(picture);
}

const char kAperture[] = ":/ptz/ptz_aperture";
} // namespace

Slider::Slider(QWidget *parent)
    : QWidget(parent)
    , m_plusButton(new PTZStatusButton(this))
    , m_subButton(new PTZStatusButton(this))
    , m_slider(new QSlider(Qt::Horizontal, this))
    , m_row(new QHBoxLayout)
    , m_layout(new QVBoxLayout(this))
{
    m_slider->setRange(1, 11);
    m_slider->setValue(6);
    m_slider->setTickInterval(1);
    // Disabled, the slider takes neither mouse nor keys, so the handle rests at 6, the middle of 1
    // to 11.
    m_slider->setEnabled(false);
    m_slider->setFixedHeight(26);
    m_slider->setStyleSheet(handleStyle(QLatin1String(kAperture), QLatin1String(kAperture)));
    m_slider->installEventFilter(this);

    m_plusButton->setFixedSize(24, 24);
    m_plusButton->setStyleSheet(buttonStyle(QStringLiteral("ptz_plus")));
    m_subButton->setFixedSize(24, 24);
    m_subButton->setStyleSheet(buttonStyle(QStringLiteral("ptz_substract")));

    m_row->setSpacing(2);
    m_row->addWidget(m_subButton);
    m_row->addWidget(m_slider);
    m_row->addWidget(m_plusButton);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The row was made without a parent; adding it here gives it to the outer layout.
    m_layout->addLayout(m_row);

    // Queued, so plus() and sub() are emitted from the event loop, after the button has finished
    // handling its own event.
    connect(m_plusButton, &PTZStatusButton::clicked, this, &Slider::plusValueSlot, Qt::QueuedConnection);
    connect(m_subButton, &PTZStatusButton::clicked, this, &Slider::subValueSlot, Qt::QueuedConnection);
}

void Slider::setHandlePictures(const QString &normal, const QString &hover)
{
    const QString aperture = QLatin1String(kAperture);
    // Each name falls back by itself, so one picture can be replaced and the other left as the
    // aperture.
    m_slider->setStyleSheet(handleStyle(normal.isEmpty() ? aperture : normal, hover.isEmpty() ? aperture : hover));
}

void Slider::setSliderToolTip(const QString &tip)
{
    m_slider->setToolTip(tip);
}

void Slider::plusValueSlot(int on)
{
    emit plus(on);
}

void Slider::subValueSlot(int on)
{
    emit sub(on);
}

bool Slider::eventFilter(QObject *watched, QEvent *event)
{
    // The dotted rail goes under the slider's own painting.
    if (watched == m_slider && event->type() == QEvent::Paint) {
        // The painter ends with this block, before the slider opens its own on the same widget;
        // two cannot be active there at once.
        QPainter painter(m_slider);
        QPen pen = painter.pen();
        pen.setStyle(Qt::DotLine);
        pen.setWidth(1);
        painter.setPen(pen);
        const int y = m_slider->height() / 2;
        painter.drawLine(0, y, m_slider->width(), y);
    }
    // The base class returns false, so the slider still gets its paint event and draws the handle
    // over the rail.
    return QWidget::eventFilter(watched, event);
}
