#include "CardPictureButton.h"

#include "SharedPicture.h"

#include <QPainter>
#include <QPixmap>

CardPictureButton::CardPictureButton(const QString &picture, QWidget *parent)
    : QPushButton(parent)
    , m_picture(picture)
{
    setFlat(true);
    // Nothing of the button's own frame shows; the picture is painted below.
    setStyleSheet(QStringLiteral("QPushButton{border:none;}"));
}

void CardPictureButton::enterEvent(QEvent *event)
{
    QPushButton::enterEvent(event);
    update();
}

void CardPictureButton::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    update();
}

void CardPictureButton::paintEvent(QPaintEvent *event)
{
    const bool hovered = isEnabled() && underMouse();
    QPixmap shown = hovered ? sharedPicture(m_picture + QStringLiteral("_hover")) : QPixmap();
    if (shown.isNull())
        shown = sharedPicture(m_picture);
    {
        QPainter painter(this);
        painter.drawPixmap(rect(), shown);
    }
    // The button's own drawing adds the focus frame where the style draws one.
    QPushButton::paintEvent(event);
}
