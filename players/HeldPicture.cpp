/*
 * Keeps one screen grab of a video area, which can be greyed and painted back, stretched to the
 * area's current size.
 */
#include "HeldPicture.h"

#include <QColor>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

void HeldPicture::grab(QWidget *area)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!area || !area->internalWinId() || !screen)
        return;
    const QPixmap shot = screen->grabWindow(area->internalWinId());
    // A failed grab keeps the picture held before.
    if (!shot.isNull())
        m_pixmap = shot;
}

void HeldPicture::grey()
{
    // Filling keeps the pixmap's size and leaves it non-null, so paint still covers the area.
    if (!m_pixmap.isNull())
        m_pixmap.fill(QColor(QStringLiteral("#606060")));
}

bool HeldPicture::paint(QWidget *area) const
{
    if (m_pixmap.isNull())
        return false;
    QPainter painter(area);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(area->rect(), m_pixmap);
    return true;
}
