/*
 * Joins a picture button and a text label into one click target. A click on the button and a left
 * press elsewhere on the widget both end in clicked(), while the optional plate is painted by the
 * widget itself, beneath its two children.
 */
#include "SkinToolButton.h"

#include "PushButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

SkinToolButton::SkinToolButton(QWidget *parent)
    : QWidget(parent)
    , m_button(new PushButton(this))
    , m_label(new QLabel(this))
    , m_picName(QStringLiteral(":/toolWidget/user"))
    , m_text(QStringLiteral("用户管理"))
{
    m_button->setPicName(m_picName);

    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    font.setWeight(50);
    m_label->setFont(font);
    setTextColor(QColor());
    m_label->setText(m_text);

    auto *row = new QHBoxLayout(this);
    row->setSpacing(20);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_button, 0, Qt::AlignHCenter);
    row->addWidget(m_label, 0, Qt::AlignHCenter);

    // Queued, so receivers run from the event loop after the button has finished its own mouse
    // handling.
    connect(m_button, &PushButton::clicked, this, &SkinToolButton::clicked, Qt::QueuedConnection);
}

SkinToolButton::~SkinToolButton() = default;

void SkinToolButton::setPicName(const QString &picName)
{
    m_picName = picName;
    m_button->setPicName(picName);
}

void SkinToolButton::setText(const QString &text)
{
    m_text = text;
    m_label->setText(text);
}

void SkinToolButton::setTextColor(const QColor &color)
{
    const QString name = color.isValid() ? color.name() : QStringLiteral("#6a7272");
    m_label->setStyleSheet(QStringLiteral("color:%1").arg(name));
}

void SkinToolButton::setPicturePlate(const QColor &color)
{
    m_plate = color;
    update();
}

void SkinToolButton::paintEvent(QPaintEvent *)
{
    if (!m_plate.isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_plate);
    // The plate reaches 3 pixels past the button on each side; the row has no margins, so the part
    // beyond the widget is cut off.
    painter.drawRoundedRect(QRectF(m_button->geometry().adjusted(-3, -3, 3, 3) & rect()), 4, 4);
}

void SkinToolButton::btn_mouse_over()
{
}

// Fires on press, not on release. Other mouse buttons are swallowed, as the event is neither
// ignored nor passed on.
void SkinToolButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}
