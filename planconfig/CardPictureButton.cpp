#include "CardPictureButton.h"

#include <QCoreApplication>
#include <QHash>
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

QPixmap CardPictureButton::sharedPicture(const QString &path)
{
    // Pictures come from the program's resources and never change while it
    // runs. Loading one (even from the pixmap cache) reads its file's time,
    // and with it the local time zone, every time.
    // Kept until the application ends, while pixmaps may still be freed.
    static QHash<QString, QPixmap> *loaded = nullptr;
    if (!loaded) {
        loaded = new QHash<QString, QPixmap>;
        qAddPostRoutine([] {
            delete loaded;
            loaded = nullptr;
        });
    }
    auto found = loaded->constFind(path);
    if (found == loaded->constEnd())
        found = loaded->insert(path, QPixmap(path));
    return *found;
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
