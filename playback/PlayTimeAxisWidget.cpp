/*
 * Holds a ruler in a scroll area and keeps its width, divisions and scroll position in step. A
 * wheel turn on the ruler only leaves as wheelAxis; zooming happens when zoomStep is called, which
 * resizes the ruler and then lets it announce an offset that comes back to onSlotLocateXoffset as
 * a scroll position. Dragging and the slots move the same hidden scroll bar, and each change of it
 * goes out as hScrollValueChanged.
 */
#include "PlayTimeAxisWidget.h"

#include "LeftTopNameWidget.h"
#include "TimeAxisWidget.h"
#include "TimeLineGeometry.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

PlayTimeAxisWidget::PlayTimeAxisWidget(QWidget *parent)
    : QWidget(parent)
    , m_caption(new LeftTopNameWidget(this))
    , m_area(new QScrollArea(this))
    , m_axis(new TimeAxisWidget)
{
    setMouseTracking(true);
    m_caption->setFixedSize(kNameWidth, TimeAxisWidget::kHeight);
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setContentsMargins(0, 0, 0, 0);
    m_area->setFixedHeight(TimeAxisWidget::kHeight);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setMouseTracking(true);
    // The axis was created without a parent; setWidget makes the scroll area its owner.
    m_area->setWidget(m_axis);
    // Both objects are watched because eventFilter takes mouse moves from the area and resizes
    // from its viewport.
    m_area->installEventFilter(this);
    m_area->viewport()->installEventFilter(this);

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_caption);
    layout->addWidget(m_area);

    connect(m_area->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &PlayTimeAxisWidget::hScrollValueChanged);
    connect(m_axis, &TimeAxisWidget::wheelAxis, this, &PlayTimeAxisWidget::wheelAxis);
    connect(m_axis, &TimeAxisWidget::signalMakeOffset, this, &PlayTimeAxisWidget::onSlotLocateXoffset);
}

PlayTimeAxisWidget::~PlayTimeAxisWidget()
{
    // Override cursors belong to the whole application, so one left behind would outlive this
    // widget.
    restoreOwnOverride();
}

int PlayTimeAxisWidget::areaWidth() const
{
    return m_area->viewport()->width();
}

int PlayTimeAxisWidget::scrollValue() const
{
    return m_area->horizontalScrollBar()->value();
}

int PlayTimeAxisWidget::singleStep() const
{
    return m_area->horizontalScrollBar()->singleStep();
}

void PlayTimeAxisWidget::zoomStep(int direction)
{
    const TimeLineZoom::Step step = m_zoom.step(direction, m_axis->width(), areaWidth());
    // Without a change in the step, the ruler and the scroll position stay as they are.
    if (!step.changed)
        return;
    m_axis->setFixedWidth(step.width);
    m_axis->setDivisions(step.divisions);
    // This comes last because the offset has to be announced with the new width and divisions in
    // place.
    m_axis->announceHoveredOffset();
}

void PlayTimeAxisWidget::resetZoom()
{
    m_zoom.reset();
    // Level 0 is 24 divisions across exactly the visible width, which leaves nothing to scroll.
    m_axis->setDivisions(24);
    m_axis->setFixedWidth(areaWidth());
}

void PlayTimeAxisWidget::onSlotSetHScrollValue(int value)
{
    m_area->horizontalScrollBar()->setValue(value);
}

void PlayTimeAxisWidget::onSlotLocateXoffset(double xoffset)
{
    // Scrolls so that xoffset lies under the pointer: offset 500 with the pointer at 120 gives
    // 380. The scroll bar limits results outside its range.
    m_area->horizontalScrollBar()->setValue(int(xoffset - m_pointerX));
}

void PlayTimeAxisWidget::onSlotPosToTimeline(QDateTime tm)
{
    // Puts the time at the left edge of the view, or as near to it as the end of the scroll range
    // allows.
    m_area->horizontalScrollBar()->setValue(int(TimeLineGeometry::xOfTime(tm, m_axis->width())));
}

void PlayTimeAxisWidget::onSlotDebugTimeline(QDateTime)
{
}

bool PlayTimeAxisWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Every resize of the pane takes the ruler back to level 0 at the new width.
    if (watched == m_area->viewport() && event->type() == QEvent::Resize)
        resetZoom();
    if (watched == m_area && event->type() == QEvent::MouseMove) {
        auto *move = static_cast<QMouseEvent *>(event);
        // Keeps a dragging pointer on the ruler.
        const QPoint pos = move->pos();
        // In an area 800 wide, a pointer at x 830 is put back to 800; the upper bounds themselves
        // are allowed.
        const QPoint kept(qBound(0, pos.x(), m_area->width()), qBound(0, pos.y(), m_area->height()));
        if (kept != pos)
            QCursor::setPos(m_area->mapToGlobal(kept));
        m_pointerX = pos.x();
    }
    // The base returns false, so the watched objects still get their events.
    return QWidget::eventFilter(watched, event);
}

void PlayTimeAxisWidget::mousePressEvent(QMouseEvent *event)
{
    m_dragPos = event->pos();
    setCursor(Qt::ClosedHandCursor);
}

void PlayTimeAxisWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        QScrollBar *bar = m_area->horizontalScrollBar();
        int value = bar->value();
        // Each move event scrolls by kDragStep however far the pointer went. The ruler follows the
        // pointer: a move to the right takes the value from 100 to 98.
        if (event->pos().x() > m_dragPos.x())
            value -= kDragStep;
        else if (event->pos().x() < m_dragPos.x())
            value += kDragStep;
        bar->setValue(qBound(bar->minimum(), value, bar->maximum()));
    }
    // Stored with no button down as well, so that a move is compared with the event just before
    // it.
    m_dragPos = event->pos();
}

void PlayTimeAxisWidget::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragPos = event->pos();
    setCursor(Qt::OpenHandCursor);
}

void PlayTimeAxisWidget::enterEvent(QEvent *)
{
    restoreOwnOverride();
}

void PlayTimeAxisWidget::leaveEvent(QEvent *)
{
    // Popping first keeps this widget to one override at a time, even after two leave events in a
    // row.
    restoreOwnOverride();
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    ++m_ownOverrides;
}

void PlayTimeAxisWidget::restoreOwnOverride()
{
    // Pops as many overrides as this widget pushed; with a count of 0 it does nothing and may be
    // called again.
    for (; m_ownOverrides > 0; --m_ownOverrides)
        QApplication::restoreOverrideCursor();
}

void PlayTimeAxisWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(QStringLiteral("#c7caca")));
    // Row height() - 1 is the last one inside the widget; a line at height() would not be visible.
    painter.drawLine(0, height() - 1, width(), height() - 1);
}
