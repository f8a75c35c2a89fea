#include "CardPictureButton.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

CardPictureButton::CardPictureButton(const QString &picture, QWidget *parent)
    : QPushButton(parent)
    , m_picture(picture)
{
    setFlat(true);
    // Nothing of the button's own frame shows; the picture is painted below.
    setStyleSheet(QStringLiteral("QPushButton{border:none;}"));
}

QPixmap CardPictureButton::sharedPicture(const QString &path)
{
    // Kept under its path, as the device tables keep their row pictures:
    // QPixmap's own loading reads the file's time, and with it the local time
    // zone, every time, even when the picture is in its cache.
    QPixmap pixmap;
    if (!QPixmapCache::find(path, &pixmap)) {
        pixmap.load(path);
        QPixmapCache::insert(path, pixmap);
    }
    return pixmap;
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
