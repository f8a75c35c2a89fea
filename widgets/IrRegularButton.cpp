/*
 * Shows one of three pictures, chosen from the m_hovered and m_pressed flags, and reports left
 * presses and releases. takePicture() fits the widget's size and mask to a picture, so its
 * transparent parts belong to whatever lies beneath. paintEvent() chooses the picture again from
 * the flags, so a change of flag needs an update() to show.
 */
#include "IrRegularButton.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr Qt::ImageConversionFlags kPictureFlags = Qt::ThresholdDither | Qt::AvoidDither;
}

IrRegularButton::IrRegularButton(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NativeWindow);
}

IrRegularButton::~IrRegularButton() = default;

void IrRegularButton::setPictures(const QString &normal, const QString &hover, const QString &pressed)
{
    m_normalName = normal;
    m_hoverName = hover;
    m_pressedName = pressed;
    takePicture(m_normalName);
}

// The widget takes the picture's size and shape.
void IrRegularButton::takePicture(const QString &name)
{
    m_current = QPixmap(name, nullptr, kPictureFlags);
    setFixedSize(m_current.size());
    const QBitmap mask = m_current.mask();
    // A picture without transparency has no mask; the shape left by the one before must then be
    // cleared, or it would cut this one.
    if (mask.isNull())
        clearMask();
    else
        setMask(mask);
    update();
}

void IrRegularButton::enterEvent(QEvent *)
{
    setCursor(Qt::PointingHandCursor);
    m_hovered = true;
    // Coming back with m_pressed still set shows the pressed picture again.
    takePicture(m_pressed ? m_pressedName : m_hoverName);
}

void IrRegularButton::leaveEvent(QEvent *)
{
    setCursor(Qt::ArrowCursor);
    m_hovered = false;
    takePicture(m_normalName);
}

void IrRegularButton::mousePressEvent(QMouseEvent *event)
{
    // The base handling leaves the press unaccepted, so the parent sees it too.
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        emit mouseClicked(0);
    }
    // Only repaints: the pressed picture is drawn within the size and mask already set.
    update();
}

void IrRegularButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    takePicture(m_hoverName);
    emit mouseClicked(1);
}

void IrRegularButton::paintEvent(QPaintEvent *)
{
    QString name = m_normalName;
    if (m_hovered)
        name = m_pressed ? m_pressedName : m_hoverName;
    QPainter painter(this);
    painter.drawPixmap(0, 0, QPixmap(name, nullptr, kPictureFlags));
}
