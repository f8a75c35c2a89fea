/*
 * Draws a small copy of the map with the visible part outlined, and turns dragging into a scroll
 * request. The owner sets the picture first, since the outline is placed relative to the
 * thumbnail's rectangle. Dragging moves only the outline; signalPoint goes out on release.
 */
#include "OverView.h"

#include "PushButton.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor kBlue(7, 130, 237);

} // namespace

OverView::OverView(QWidget *parent)
    : QWidget(parent)
    , m_maxPicture(QStringLiteral(":/emap/overview_max"))
    , m_maskPicture(QStringLiteral(":/emap/mask"))
    , m_toggle(new PushButton(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_toggle->setPicName(QStringLiteral(":/emap/overview_max"));
    // The corner is that of a 100 by 100 overview: a picture 20 pixels wide puts the button at x
    // 80.
    m_toggle->move(100 - m_maxPicture.width(), 100 - m_toggle->height());
    connect(m_toggle, &PushButton::clicked, this, &OverView::toggleExpanded);
}

void OverView::setMapPixmap(const QPixmap &picture)
{
    if (picture.isNull())
        return;
    // The longer side is fitted with 2 pixels left free at each end, the other is centred. In a
    // 100 by 100 overview, a 400 by 200 picture becomes 96 by 48 with its top at 50 - 24 = 26.
    // QRect's corner points are inclusive, hence the +1 and -1.
    m_ratio = float(picture.width()) / float(picture.height());
    if (m_ratio > 1) {
        m_thumbnail = picture.scaledToWidth(width() - 4, Qt::FastTransformation);
        const int top = height() / 2 - m_thumbnail.height() / 2;
        m_pictureRect = QRect(QPoint(2, top), QPoint(m_thumbnail.width() + 1, top + m_thumbnail.height() - 1));
    } else {
        m_thumbnail = m_ratio < 1 ? picture.scaledToHeight(height() - 4, Qt::FastTransformation)
                                  : picture.scaledToWidth(width() - 4, Qt::FastTransformation);
        const int left = width() / 2 - m_thumbnail.width() / 2;
        m_pictureRect = QRect(QPoint(left, 2), QPoint(left + m_thumbnail.width() - 1, m_thumbnail.height() + 1));
    }
    update();
}

void OverView::setViewRect(double x, double y, double width, double height)
{
    if (x >= 0)
        m_x = x;
    if (y >= 0)
        m_y = y;
    m_width = width;
    m_height = height;
    update();
}

// With the thumbnail at (2, 26) sized 96 by 48, fractions 0.25, 0.5, 0.5, 0.5 give an outline at
// (26, 50) sized 48 by 24.
void OverView::setViewFraction(double fx, double fy, double fw, double fh)
{
    const double pw = m_pictureRect.width();
    const double ph = m_pictureRect.height();
    const double x = pw * fx + m_pictureRect.left();
    const double y = ph * fy + m_pictureRect.top();
    if (x >= 0)
        m_x = x;
    if (y >= 0)
        m_y = y;
    m_width = pw * fw;
    m_height = ph * fh;
    update();
}

void OverView::toggleExpanded()
{
    if (m_state == 1) {
        m_state = 0;
        // Painted at once so that the button's picture changes before the mask cuts the widget
        // down to its folded shape.
        repaint();
        setMask(m_maskPicture.mask());
    } else {
        m_state = 1;
        repaint();
        clearMask();
    }
    update();
}

void OverView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_pressX = event->x();
        m_pressY = event->y();
    }
}

void OverView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    // Centres the outline on the cursor; a coordinate that would turn negative keeps its last
    // value.
    const double x = event->x() - m_width * 0.5;
    const double y = event->y() - m_height * 0.5;
    if (x >= 0)
        m_x = x;
    if (y >= 0)
        m_y = y;
    update();
}

void OverView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !viewRect().contains(event->pos()))
        return;
    m_dragging = false;
    if (event->x() == m_pressX && event->y() == m_pressY)
        return;
    // The signal carries fractions of the outline's free travel, not of the picture as in
    // setViewFraction(): with a 96-pixel thumbnail at 2 and a 48-pixel outline at 26, fx is 24 /
    // 48 = 0.5. A span of 0 leaves nothing to scroll, and the check avoids dividing by it.
    const double spanX = m_pictureRect.width() - m_width;
    const double spanY = m_pictureRect.height() - m_height;
    const double fx = spanX == 0 ? 0 : (m_x - m_pictureRect.left()) / spanX;
    const double fy = spanY == 0 ? 0 : (m_y - m_pictureRect.top()) / spanY;
    emit signalPoint(fx, fy);
}

void OverView::paintEvent(QPaintEvent *)
{
    if (m_state == 0) {
        m_toggle->setPicName(QStringLiteral(":/emap/overview_min"));
        return;
    }
    QPainter painter(this);
    // An outline is drawn one pixel beyond its rectangle at the right and bottom, so ending at
    // width() - 2 puts the line on the last pixel.
    const QRect frame(QPoint(0, 0), QPoint(width() - 2, height() - 2));
    painter.fillRect(frame, Qt::white);
    if (!m_thumbnail.isNull())
        painter.drawPixmap(m_pictureRect, m_thumbnail);
    painter.setPen(kBlue);
    painter.setBrush(QColor(7, 130, 237, 50));
    painter.drawRect(viewRect());
    m_toggle->setPicName(QStringLiteral(":/emap/overview_max"));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    painter.drawRect(QRect(QPoint(1, 1), QPoint(width() - 3, height() - 3)));
}
