/*
 * Draws a progress bar over the splash picture: setProgress stores the value and repaints, and
 * paintEvent lays the bar for the stored value on top of what QSplashScreen paints.
 */
#include "ZSplashscreen.h"

#include "Theme.h"

#include <QPainter>

ZSplashscreen::ZSplashscreen(const QPixmap &pixmap, Qt::WindowFlags flags)
    : QSplashScreen(pixmap, flags)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

ZSplashscreen::~ZSplashscreen() = default;

int ZSplashscreen::middleWidth(int progress)
{
    // progress x 2.96 cut to an integer, without floating point.
    return progress * 296 / 100;
}

void ZSplashscreen::setProgress(int value)
{
    if (value < 0 || value > 100)
        return;
    m_progress = value;
    repaint();
}

void ZSplashscreen::paintEvent(QPaintEvent *event)
{
    QSplashScreen::paintEvent(event);
    if (m_progress == 0)
        return;

    const Theme *theme = Theme::instance();
    QPainter painter(this);
    painter.drawPixmap(QRect(67, 163, 10, 9), theme->progressBarLeft(), QRect(0, 0, 10, 8));
    // Stretched from x 77: at 50 the piece is 148 wide, at 100 it is 296 and ends at 373, exactly
    // where the right cap starts.
    painter.drawPixmap(QRect(77, 163, middleWidth(m_progress), 9), theme->progressBarCenter(), QRect(0, 0, 5, 8));
    if (m_progress == 100)
        painter.drawPixmap(QRect(373, 163, 10, 9), theme->progressBarRight(), QRect(0, 0, 10, 8));
}
