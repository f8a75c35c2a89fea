/*
 * Draws a button from pictures picked by mouse state and handles the mouse itself instead of
 * leaving it to QPushButton. The mouse handlers set m_state and ask for a repaint; paintEvent
 * turns that state into a picture name suffix and lays background, icon and text over each other
 * in that order.
 */
#include "LayoutPushButton.h"

#include "PictureVariant.h"

#include <QMouseEvent>
#include <QPainter>

LayoutPushButton::LayoutPushButton(QWidget *parent)
    : QPushButton(parent)
{
}

LayoutPushButton::~LayoutPushButton() = default;

void LayoutPushButton::fixSizeTo(const QString &picture)
{
    const QPixmap pixmap(picture);
    // A picture that does not load is a null pixmap of 0 by 0, and fixing that size would make the
    // button vanish.
    if (pixmap.width() >= 1 && pixmap.height() >= 1)
        setFixedSize(pixmap.size());
}

void LayoutPushButton::setPixmap(const QString &background)
{
    m_backgroundName = background;
    fixSizeTo(background);
}

void LayoutPushButton::setPixmaps(const QString &background, const QString &icon)
{
    m_backgroundName = background;
    m_iconName = icon;
    fixSizeTo(background);
}

void LayoutPushButton::setCheckIcon(const QString &icon)
{
    m_iconName = icon;
    setFixedHeight(height() + QPixmap(icon).height());
    m_iconVisible = true;
    update();
}

void LayoutPushButton::setIconVisible(bool visible)
{
    m_iconVisible = visible;
    update();
}

void LayoutPushButton::setButtonText(const QString &text)
{
    setText(text);
    // This moves only the icon, to the bottom edge of a checkable button; paintEvent centres the
    // text whatever the alignment is.
    m_iconAlignment = Qt::AlignBottom;
    m_textVisible = true;
    update();
}

void LayoutPushButton::mousePressEvent(QMouseEvent *event)
{
    // Left unaccepted on purpose: the press goes on to the parent as well.
    event->ignore();
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_state = Pressed;
    update();
}

void LayoutPushButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || !rect().contains(event->pos()))
        return;
    // Does nothing on a button that is not checkable; the two signals go out all the same.
    setChecked(true);
    m_pressed = false;
    m_state = Hovered;
    update();
    emit checkedStatus();
    // The argument is false even when the button has just been checked, so a slot that needs the
    // state has to ask isChecked().
    emit clicked(false);
}

void LayoutPushButton::enterEvent(QEvent *)
{
    m_state = Hovered;
    update();
}

void LayoutPushButton::leaveEvent(QEvent *)
{
    m_state = Normal;
    update();
}

void LayoutPushButton::paintEvent(QPaintEvent *)
{
    QString suffix;
    if (m_state == Hovered)
        suffix = QStringLiteral("_hover");
    else if (m_state == Pressed)
        suffix = QStringLiteral("_pressed");

    QPainter painter(this);
    if (m_backgroundName.isEmpty() && m_textVisible) {
        // A word without a picture of its own gets a thin frame, so that it
        // reads as a button.
        painter.setPen(QColor(0xc8, 0xc9, 0xcc));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so 80 by
        // 30 is drawn as 79 by 29; otherwise the right and bottom edges would be cut off.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::ButtonText));
    } else {
        painter.drawPixmap(rect(), loadPictureVariant(m_backgroundName, suffix));
    }

    if (m_iconVisible) {
        const QPixmap icon = loadPictureVariant(m_iconName, suffix);
        if (isCheckable()) {
            int x = 0;
            int y = 0;
            if (m_iconAlignment == Qt::AlignTop || m_iconAlignment == Qt::AlignBottom) {
                x = (width() - icon.width()) / 2;
                // At the bottom one pixel row stays free: a height of 60 and an icon of 20 give y
                // = 39, and the icon ends at row 58. Alignments other than top and bottom leave
                // the icon at 0, 0.
                y = m_iconAlignment == Qt::AlignTop ? 0 : (height() - 1) - icon.height();
            }
            if (isChecked())
                painter.drawPixmap(x, y, icon);
        } else {
            painter.drawPixmap((width() - icon.width()) / 2, (height() - icon.height()) / 2, icon);
        }
    }
    if (m_textVisible)
        painter.drawText(rect(), Qt::AlignCenter, text());
}
