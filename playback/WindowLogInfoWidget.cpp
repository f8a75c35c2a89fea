/*
 * Shows the row names and the record bars side by side in two scroll areas that follow each other
 * vertically, while sideways scrolling belongs to the bars. Signals of the bars are passed on
 * outwards, and this widget's own signals, such as setRowSelected, carry commands down to the
 * children. Zooming changes the fixed width of the bars inside their scroll area. Play times reach
 * the bars while m_playGate is open; jumping to an offset closes it for kGateMs.
 */
#include "WindowLogInfoWidget.h"

#include "ChannelWindowWidget.h"
#include "LeftWindowWidget.h"
#include "RecordAttribute.h"
#include "TimeLineGeometry.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

WindowLogInfoWidget::WindowLogInfoWidget(QWidget *parent)
    : QWidget(parent)
    , m_namesArea(new QScrollArea(this))
    , m_barsArea(new QScrollArea(this))
    , m_names(new LeftWindowWidget)
    , m_bars(new ChannelWindowWidget)
{
    m_names->setFixedSize(kNameWidth, TimeLineGeometry::kBodyHeight);
    m_namesArea->setFrameShape(QFrame::NoFrame);
    m_namesArea->setFixedSize(kNameWidth, kAreaHeight);
    m_namesArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_namesArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_namesArea->setWidget(m_names);

    m_barsArea->setFrameShape(QFrame::NoFrame);
    m_barsArea->setFixedHeight(kAreaHeight);
    m_barsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_barsArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_barsArea->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical{ width:10px; background:transparent; margin:0px; }"
        "QScrollBar::handle:vertical{ width:8px; background:rgba(0,0,0,25%); border-radius:4px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{ height:0px; }"));
    m_barsArea->setWidget(m_bars);
    // The viewport is watched rather than this widget because its width is what the bars fill, and
    // it also changes when the vertical scroll bar appears or goes.
    m_barsArea->viewport()->installEventFilter(this);
    m_namesArea->verticalScrollBar()->setRange(1, TimeLineGeometry::kBodyHeight);
    m_barsArea->verticalScrollBar()->setRange(1, TimeLineGeometry::kBodyHeight);

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_namesArea);
    layout->addWidget(m_barsArea);

    QScrollBar *namesBar = m_namesArea->verticalScrollBar();
    QScrollBar *barsBar = m_barsArea->verticalScrollBar();
    // The two-way link does not run in circles: setValue emits valueChanged only when the value
    // really changes.
    connect(namesBar, &QScrollBar::valueChanged, barsBar, &QScrollBar::setValue);
    connect(barsBar, &QScrollBar::valueChanged, namesBar, &QScrollBar::setValue);
    connect(m_barsArea->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &WindowLogInfoWidget::hScrollValueChanged);

    connect(m_bars, &ChannelWindowWidget::rowSelected, this, &WindowLogInfoWidget::rowSelected);
    // Choosing a row in one half marks it in the other within the same call. Of the two, the bars'
    // rowSelected is the one relayed outwards here.
    connect(m_bars, &ChannelWindowWidget::rowSelected, m_names, &LeftWindowWidget::setSelectedRow,
            Qt::DirectConnection);
    connect(m_names, &LeftWindowWidget::rowSelected, m_bars, &ChannelWindowWidget::setSelectedRow,
            Qt::DirectConnection);
    connect(m_bars, &ChannelWindowWidget::timeSelected, this, &WindowLogInfoWidget::selectedTime);
    connect(m_bars, &ChannelWindowWidget::signalCutTimeLine, this,
            &WindowLogInfoWidget::signalCutTimeLine);
    connect(this, &WindowLogInfoWidget::signalEnableCutTimeLine, m_bars,
            &ChannelWindowWidget::signalEnableCutTimeLine);
    connect(m_bars, &ChannelWindowWidget::signalSelectedMarkTime, this,
            &WindowLogInfoWidget::selectedMarkTime);
    connect(this, &WindowLogInfoWidget::signalRefreshMarkInfo, m_bars,
            &ChannelWindowWidget::onSlotWindMarkInfo);
    connect(this, &WindowLogInfoWidget::setRowSelected, m_bars, &ChannelWindowWidget::setSelectedRow);
    connect(this, &WindowLogInfoWidget::setRowSelected, m_names, &LeftWindowWidget::setSelectedRow);
    connect(this, &WindowLogInfoWidget::resetSearchLogInfo, m_bars,
            &ChannelWindowWidget::resetSearchLogInfo);
}

int WindowLogInfoWidget::areaWidth() const
{
    // The bars fill what the area shows beside its vertical scroll bar, so the
    // end of the day is not hidden under it.
    return m_barsArea->viewport()->width();
}

void WindowLogInfoWidget::setMarkMode(bool on)
{
    m_bars->setMarkMode(on);
}

void WindowLogInfoWidget::zoomStep(int direction)
{
    // The step is worked out from the bars' present width and the visible width; when it reports
    // no change, the bars keep their geometry.
    const TimeLineZoom::Step step = m_zoom.step(direction, m_bars->width(), areaWidth());
    if (!step.changed)
        return;
    setAxisGeometry(step.width, step.divisions);
}

void WindowLogInfoWidget::setAxisGeometry(int width, int divisions)
{
    m_bars->setFixedWidth(width);
    m_bars->setDivisions(divisions);
}

void WindowLogInfoWidget::resetZoom()
{
    // The level and the geometry have to go back together, or the next zoomStep would start from a
    // level that does not match the bars' width.
    m_zoom.reset();
    setAxisGeometry(areaWidth(), 24);
}

void WindowLogInfoWidget::selectRow(int row)
{
    QScrollBar *bar = m_barsArea->verticalScrollBar();
    // Rows count from 1 and are taken in groups of four, one page step to a group. With a page
    // step of 119, row 3 gives 3 + 119 * 0 = 3 and row 6 gives 6 + 119 * 1 = 125. Rows above 33 go
    // straight to the end of the range.
    const int value = row > 33 ? bar->maximum() : row + bar->pageStep() * ((row - 1) / 4);
    bar->setValue(value);
    m_namesArea->verticalScrollBar()->setValue(value);
    emit setRowSelected(row);
}

void WindowLogInfoWidget::refreshRecords(int row, const QList<RecordAttribute *> &records)
{
    // The row is emptied first so that segments of an earlier search do not mix with the new ones;
    // an empty list therefore leaves the row blank. Null records are skipped, and sorting waits
    // until the last segment is in.
    m_bars->resetSearchLogInfo(row);
    for (const RecordAttribute *record : records) {
        if (record)
            m_bars->addSegment(row, TimeLineSegment::fromRecord(row, *record));
    }
    m_bars->sortRow(row);
}

void WindowLogInfoWidget::setPlayTime(int row, const QDateTime &time)
{
    // A time that arrives while the gate is closed is dropped, not kept for later; the next one
    // after reopening is passed on.
    if (m_playGate)
        m_bars->setPlayTime(row, time);
}

void WindowLogInfoWidget::onSlotSetHScrollValue(int value)
{
    m_barsArea->horizontalScrollBar()->setValue(value);
}

void WindowLogInfoWidget::onSlotGetTimeSelected(QDateTime &tm)
{
    m_bars->onSlotGetTimeSelected(tm);
}

void WindowLogInfoWidget::onSlotLocateXoffset(double xoffset)
{
    // The gate closes before the scroll position moves, so no play time reaches the bars during
    // the jump. The offset loses its fraction: 12.9 scrolls to 12.
    m_playGate = false;
    m_bars->setPlayLineVisible(false);
    m_barsArea->horizontalScrollBar()->setValue(int(xoffset));
    QTimer::singleShot(kGateMs, this, &WindowLogInfoWidget::onSlotRecoverPlayPos);
}

void WindowLogInfoWidget::onSlotRecoverPlayPos()
{
    m_playGate = true;
}

// Every resize of the pane takes the bars back to level 0 at the new width.
bool WindowLogInfoWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport already has its new width when this event arrives, so resetZoom reads the right
    // value. The event is not consumed, and the scroll area still handles it.
    if (watched == m_barsArea->viewport() && event->type() == QEvent::Resize)
        resetZoom();
    return QWidget::eventFilter(watched, event);
}
