#include "DrawnMask.h"

#include "Compositor.h"

#include <QBitmap>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <QWidget>

DrawnMask::DrawnMask(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    m_window->installEventFilter(this);
}

void DrawnMask::refresh()
{
    m_pending = false;
    if (m_composited || !m_window->isWindow()) {
        if (m_masked)
            m_window->clearMask();
        m_masked = false;
        return;
    }
    const QSize size = m_window->size();
    QRegion shape;
    if (!size.isEmpty()) {
        // Without its background: a window made opaque keeps the shape of
        // its picture too.
        QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        m_window->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::IgnoreMask);
        shape = QRegion(QBitmap::fromImage(drawn.createAlphaMask(Qt::ThresholdAlphaDither))) + childRects();
    }
    // An empty mask is no mask: a window that draws nothing keeps a pixel
    // outside itself.
    if (shape.isEmpty())
        shape = QRegion(-1, -1, 1, 1);
    m_window->setMask(shape);
    m_masked = true;
}

QRegion DrawnMask::childRects() const
{
    QRegion rects;
    for (const QWidget *child : m_window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && child->isVisibleTo(m_window))
            rects += child->geometry();
    }
    return rects;
}

// A resize reaches the filter before the window's layout places its
// children, so the shape is taken once the event has been handled.
void DrawnMask::refreshLater()
{
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_pending)
            refresh();
    });
}

bool DrawnMask::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Show:
        // Show comes before the window is mapped: its first frame is cut.
        m_composited = Compositor::isRunning();
        refresh();
        break;
    case QEvent::Resize:
        if (m_window->isVisible())
            refreshLater();
        break;
    case QEvent::Paint:
        if (m_masked && m_underChildren.isValid()) {
            QPainter painter(m_window);
            for (const QRect &r : childRects())
                painter.fillRect(r, m_underChildren);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
