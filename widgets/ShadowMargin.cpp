/*
 * Draws the margin round a window, either from a shadow picture cut into pieces or as a white
 * ground with a one-pixel frame. The constructor sets the window's translucency from the
 * compositor's state, and the event filter renews that state, but not the translucency, at each
 * show. paint() needs both to hold before it draws the shadow. paintShadow() asks for neither and
 * works without an instance.
 */
#include "ShadowMargin.h"

#include "Compositor.h"
#include "SharedPicture.h"

#include <QEvent>
#include <QMargins>
#include <QPainter>
#include <QWidget>

namespace {
// The border widths serve twice: as the cuts in the picture and, unscaled, as the margin on the
// window.
struct Source
{
    const char *path;
    QMargins border;
};

Source sourceOf(ShadowMargin::Picture picture)
{
    switch (picture) {
    case ShadowMargin::Picture::Panel:
        return {":/resourceManage/addpage", QMargins(5, 5, 5, 5)};
    case ShadowMargin::Picture::Soft:
        break;
    }
    return {":/background/shadow", QMargins(5, 3, 5, 7)};
}
} // namespace

ShadowMargin::ShadowMargin(QWidget *window, Picture picture)
    : QObject(window)
    , m_window(window)
    , m_picture(picture)
    , m_composited(Compositor::isRunning())
{
    m_window->setAttribute(Qt::WA_TranslucentBackground, m_composited);
    m_window->installEventFilter(this);
}

bool ShadowMargin::showsShadow() const
{
    // A window made opaque cannot show it, whatever runs now.
    return m_composited && m_window->testAttribute(Qt::WA_TranslucentBackground);
}

void ShadowMargin::paint(QPainter &painter) const
{
    if (showsShadow()) {
        paintShadow(painter, m_window->size(), m_picture);
        return;
    }
    painter.save();
    painter.fillRect(m_window->rect(), Qt::white);
    painter.setPen(frameColour());
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom lines one pixel past the rectangle, so it is made
    // one smaller to keep them inside the window.
    painter.drawRect(m_window->rect().adjusted(0, 0, -1, -1));
    painter.restore();
}

void ShadowMargin::paintShadow(QPainter &painter, const QSize &size, Picture picture)
{
    const Source source = sourceOf(picture);
    const QPixmap shadow = sharedPicture(QString::fromLatin1(source.path));
    if (shadow.isNull())
        return;
    const int l = source.border.left(), t = source.border.top();
    const int r = source.border.right(), b = source.border.bottom();
    const int w = size.width(), h = size.height();
    const int pw = shadow.width(), ph = shadow.height();
    // Corners as they are, edges stretched, the middle left out.
    painter.drawPixmap(QRect(0, 0, l, t), shadow, QRect(0, 0, l, t));
    // For Soft on a 200 x 100 window the right corners start at x 195 and the bottom ones at y 93;
    // the top edge is stretched to 190 pixels and the sides to 90.
    painter.drawPixmap(QRect(w - r, 0, r, t), shadow, QRect(pw - r, 0, r, t));
    painter.drawPixmap(QRect(0, h - b, l, b), shadow, QRect(0, ph - b, l, b));
    painter.drawPixmap(QRect(w - r, h - b, r, b), shadow, QRect(pw - r, ph - b, r, b));
    painter.drawPixmap(QRect(l, 0, w - l - r, t), shadow, QRect(l, 0, pw - l - r, t));
    painter.drawPixmap(QRect(l, h - b, w - l - r, b), shadow, QRect(l, ph - b, pw - l - r, b));
    painter.drawPixmap(QRect(0, t, l, h - t - b), shadow, QRect(0, t, l, ph - t - b));
    painter.drawPixmap(QRect(w - r, t, r, h - t - b), shadow, QRect(pw - r, t, r, ph - t - b));
}

QColor ShadowMargin::frameColour()
{
    return QColor(170, 173, 176);
}

bool ShadowMargin::eventFilter(QObject *watched, QEvent *event)
{
    // Show comes before the window is mapped, so its first paint already
    // follows the answer.
    if (watched == m_window && event->type() == QEvent::Show)
        m_composited = Compositor::isRunning();
    // The show event is only observed; the base class returns false, so the window still receives
    // it.
    return QObject::eventFilter(watched, event);
}
