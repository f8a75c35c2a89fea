/*
 * Stacks a toolbar, a ruler and a body into one time line and passes calls and signals between
 * them and the page. Scrolling runs both ways between ruler and body, and zooming is applied to
 * both, so that the bars stay under the right hours. The toolbar's date label is where this widget
 * keeps the day shown: setDateText writes it, currentDate parses it back, and a time picked in the
 * body takes its date from there.
 */
#include "QVTimeLineWidget.h"

#include "ChannelWindowWidget.h"
#include "OperatorToolwidget.h"
#include "PlayTimeAxisWidget.h"
#include "TimeAxisWidget.h"
#include "TimeLineGeometry.h"
#include "WindowLogInfoWidget.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
}

QVTimeLineWidget::QVTimeLineWidget(QWidget *parent)
    : QWidget(parent)
    , m_toolbar(new OperatorToolwidget(this))
    , m_ruler(new PlayTimeAxisWidget(this))
    , m_body(new WindowLogInfoWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    // The margin of one pixel leaves room for the frame that paintEvent draws.
    layout->setContentsMargins(1, 1, 1, 1);
    // This stretch and the one at the end share the spare height, which keeps the three parts
    // together in the middle.
    layout->addStretch();
    layout->addWidget(m_toolbar);
    layout->addWidget(m_ruler);
    layout->addWidget(m_body);
    layout->addStretch();

    // These two connections form a pair: whichever of ruler and body is scrolled, the other
    // follows.
    connect(m_ruler, &PlayTimeAxisWidget::hScrollValueChanged, m_body,
            &WindowLogInfoWidget::onSlotSetHScrollValue);
    connect(m_body, &WindowLogInfoWidget::hScrollValueChanged, m_ruler,
            &PlayTimeAxisWidget::onSlotSetHScrollValue);
    connect(m_body, &WindowLogInfoWidget::rowSelected, this, &QVTimeLineWidget::rowSelected);
    connect(m_body, &WindowLogInfoWidget::selectedTime, this, &QVTimeLineWidget::timeSelected);
    connect(m_body, &WindowLogInfoWidget::signalCutTimeLine, this, &QVTimeLineWidget::signalCutTimeLine);
    connect(this, &QVTimeLineWidget::signalEnableCutTimeLine, m_body,
            &WindowLogInfoWidget::signalEnableCutTimeLine);
    connect(m_body, &WindowLogInfoWidget::selectedMarkTime, this, &QVTimeLineWidget::signalMarkTimeMake);
    connect(this, &QVTimeLineWidget::signalRefreshMarkInfo, m_body,
            &WindowLogInfoWidget::signalRefreshMarkInfo);
    connect(m_toolbar, &OperatorToolwidget::select_prevday, this, &QVTimeLineWidget::signalSelectPrevDay);
    connect(m_toolbar, &OperatorToolwidget::select_nextday, this, &QVTimeLineWidget::signalSelectNextDay);
    connect(m_toolbar, &OperatorToolwidget::zoomin_axis, this, &QVTimeLineWidget::zoom_in);
    connect(m_toolbar, &OperatorToolwidget::zoomout_axis, this, &QVTimeLineWidget::zoom_out);
    connect(m_toolbar, &OperatorToolwidget::left_axis, this, &QVTimeLineWidget::left_shift);
    connect(m_toolbar, &OperatorToolwidget::right_axis, this, &QVTimeLineWidget::right_shift);
    connect(m_toolbar, &OperatorToolwidget::mark_axis, this, &QVTimeLineWidget::mark_flag);
    connect(this, &QVTimeLineWidget::resetSearchLogInfo, m_body, &WindowLogInfoWidget::resetSearchLogInfo);
    connect(m_ruler, &PlayTimeAxisWidget::wheelAxis, this, &QVTimeLineWidget::onSlotWheelAxis);
    connect(m_ruler, &PlayTimeAxisWidget::signalNoticeChanXoffset, m_body,
            &WindowLogInfoWidget::onSlotLocateXoffset);
}

void QVTimeLineWidget::setMarkMode(bool on)
{
    // mark_flag toggles from this copy, so the body's mark mode must be changed through here or
    // the two drift apart.
    m_markFlag = on;
    m_body->setMarkMode(on);
}

void QVTimeLineWidget::setCutMode(bool on)
{
    m_body->bars()->setCutMode(on);
}

void QVTimeLineWidget::setPlayLineVisible(bool visible)
{
    m_body->bars()->setPlayLineVisible(visible);
}

bool QVTimeLineWidget::hasRecord(int row, const QDateTime &from, const QDateTime &to)
{
    return m_body->bars()->hasRecord(row, from, to);
}

QDate QVTimeLineWidget::currentDate() const
{
    return QDate::fromString(m_toolbar->dateLabel()->text(), kDateFormat);
}

void QVTimeLineWidget::resetZoom()
{
    m_ruler->resetZoom();
    m_body->resetZoom();
}

void QVTimeLineWidget::selectRow(int row)
{
    m_body->selectRow(row);
}

void QVTimeLineWidget::setSynchronous(bool synchronous)
{
    m_body->bars()->setSynchronous(synchronous);
}

void QVTimeLineWidget::setDateText(const QString &text)
{
    m_toolbar->dateLabel()->setText(text);
}

void QVTimeLineWidget::setPlayTime(int row, const QDateTime &time)
{
    m_body->setPlayTime(row, time);
}

void QVTimeLineWidget::zoom_in()
{
    // Ruler and body must take the same step, or the bars no longer match the hours above them.
    m_ruler->zoomStep(1);
    m_body->zoomStep(1);
}

void QVTimeLineWidget::zoom_out()
{
    m_ruler->zoomStep(-1);
    m_body->zoomStep(-1);
}

void QVTimeLineWidget::left_shift()
{
    // Only the ruler is moved; its hScrollValueChanged signal brings the body along. With a single
    // step of 20, a value of 100 becomes 80.
    m_ruler->onSlotSetHScrollValue(m_ruler->scrollValue() - m_ruler->singleStep());
}

void QVTimeLineWidget::right_shift()
{
    m_ruler->onSlotSetHScrollValue(m_ruler->scrollValue() + m_ruler->singleStep());
}

void QVTimeLineWidget::mark_flag()
{
    setMarkMode(!m_markFlag);
}

void QVTimeLineWidget::onSlotWheelAxis(double delta)
{
    // Only the sign of delta counts: 15 and 120 both zoom in by one step.
    m_ruler->zoomStep(delta > 0 ? 1 : -1);
    // The body copies the ruler's width and divisions instead of stepping itself, so the ruler has
    // to zoom first.
    m_body->setAxisGeometry(m_ruler->axis()->width(), m_ruler->axis()->divisions());
}

void QVTimeLineWidget::scrollBarToValue(QDateTime pos)
{
    // The scroll value is the time's x position at the ruler's present width, so the same time
    // gives a larger value once the axis is wider.
    m_ruler->onSlotSetHScrollValue(int(TimeLineGeometry::xOfTime(pos, m_ruler->axis()->width())));
}

void QVTimeLineWidget::refreshTimeLineRecord(int row, QList<RecordAttribute *> &recordList)
{
    m_body->refreshRecords(row, recordList);
}

void QVTimeLineWidget::dateFromLabel(QDateTime &tm) const
{
    const QDate day = currentDate();
    // If the label holds no valid date, tm keeps the date it came with.
    if (day.isValid())
        tm.setDate(day);
}

void QVTimeLineWidget::onSlotGetTimeSelected(QDateTime &tm)
{
    // The body fills in the time first, then the label's date replaces its date: 13:20 with the
    // label on the 5th becomes the 5th, 13:20. The other way round, the body could overwrite the
    // date.
    m_body->onSlotGetTimeSelected(tm);
    dateFromLabel(tm);
}

void QVTimeLineWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(QStringLiteral("#c7caca")));
    // With a pen one pixel wide, drawRect reaches one pixel past the rectangle on the right and at
    // the bottom; without the adjustment those two edges would be cut off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
