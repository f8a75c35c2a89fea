/*
 * Draws a day's recordings as bars in rows and lets the pointer pick a time, place a mark or
 * choose a span to cut. addSegment() stores each recording under its row with its seconds of the
 * day, which painting then scales to the width. The pointer handlers keep points in pixels, and
 * TimeLineGeometry turns them into times. Several tests for a recording at a point render the
 * widget and look for the bar colour, so they depend on what paintEvent() draws. Rows count from 1
 * in the maps and signals, but from 0 in m_selectedRow, where a negative value means none.
 */
#include "ChannelWindowWidget.h"

#include "PlaybackLog.h"
#include "TimeLineGeometry.h"
#include "ZMessageBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRows = TimeLineGeometry::kRows;
constexpr double kPitch = TimeLineGeometry::kRowPitch;
// In cut mode a release picks a time only when more than this has passed since the previous one.
constexpr qint64 kReleaseGapMs = 500;
// How near to the end line, in pixels, a press must be to take hold of it.
constexpr double kCutGrabPx = 4;
// Pixels from the start line to the end line, first when cutting is switched on, then after a
// double click.
constexpr int kCutStartOffset = 25;
constexpr int kDoubleClickCutOffset = 50;

// hasRecordPixels() recognises recordings by exactly this colour, so nothing else in the widget
// may be painted in it.
const QRgb kBarRgb = qRgb(0x5F, 0xBB, 0x0D);

// Counts from its first call and, unlike the time of day, does not jump when the system clock is
// set.
qint64 processMs()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

QPointF truncated(const QPointF &p)
{
    return QPointF(int(p.x()), int(p.y()));
}

} // namespace

ChannelWindowWidget::ChannelWindowWidget(QWidget *parent)
    : QWidget(parent)
    , m_taskMenu(new QMenu(this))
    , m_markMenu(new QMenu(this))
    , m_cutOpenCursor(QPixmap(QStringLiteral(":/common/cut-open")))
    , m_cutDownCursor(QPixmap(QStringLiteral(":/common/cut-down")))
    , m_cutLabel(new QLabel(this))
    , m_clock(processMs)
{
    setFixedHeight(kBodyHeight);
    setContentsMargins(0, 0, 0, 0);
    // Every pixel is painted by the widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);

    connect(m_taskMenu->addAction(tr("Add task")), &QAction::triggered, this,
            &ChannelWindowWidget::onSlotMenuNoticeNewTask);
    connect(m_markMenu->addAction(tr("Add mark")), &QAction::triggered, this,
            &ChannelWindowWidget::onSlotMenuNewFlag);
    m_markMenu->addSeparator();
    connect(m_markMenu->addAction(tr("Delete mark")), &QAction::triggered, this,
            &ChannelWindowWidget::onSlotMenuDeleteFlag);

    m_cutLabel->setStyleSheet(QStringLiteral("QLabel{ background:transparent; }"));
    const QFontMetrics metrics(m_cutLabel->font());
    // Room for eight average characters, the length of "hh:mm:ss".
    m_cutLabel->resize(metrics.averageCharWidth() * 8, metrics.height());
    m_cutLabel->hide();

    connect(this, &ChannelWindowWidget::signalEnableCutTimeLine, this,
            &ChannelWindowWidget::onSlotEnableCutTimeLine);
}

ChannelWindowWidget::~ChannelWindowWidget()
{
    // Override cursors belong to the whole application and would outlast the widget.
    restoreOwnOverride();
}

void ChannelWindowWidget::setMonotonicClock(std::function<qint64()> clock)
{
    // An empty function brings the default clock back, so m_clock can be called without a check.
    m_clock = clock ? std::move(clock) : std::function<qint64()>(processMs);
}

// ---------------------------------------------------------------------------
// Geometry

int ChannelWindowWidget::rowAt(double y) const
{
    return TimeLineGeometry::rowOfY(y, height());
}

int ChannelWindowWidget::columnAt(double x) const
{
    // A widget of no width gives column -1, which validCell() rejects.
    const double division = double(width()) / qMax(1, m_divisions);
    if (division <= 0)
        return -1;
    // Truncated, so a point just left of 0 still counts as column 0.
    return int(x / division);
}

bool ChannelWindowWidget::validCell(int row, int column) const
{
    // The column may equal m_divisions: with 24 divisions on a width of 240, the point x = 240
    // gives column 24.
    return row >= 0 && row < kRows && column >= 0 && column <= m_divisions;
}

double ChannelWindowWidget::xOf(const QDateTime &time) const
{
    return TimeLineGeometry::xOfTime(time, width());
}

QTime ChannelWindowWidget::timeAt(double x) const
{
    return TimeLineGeometry::timeOfX(x, width());
}

void ChannelWindowWidget::ensureSelectedRow()
{
    if (m_selectedRow < 0)
        m_selectedRow = 0;
}

double ChannelWindowWidget::visibleRight() const
{
    // The parent serves as the viewport this widget is scrolled in. With x() at -300 and a
    // viewport 800 wide, the last visible position is 1100 in the widget's own coordinates.
    const QWidget *viewport = parentWidget();
    return viewport ? -x() + viewport->width() : width();
}

void ChannelWindowWidget::placeCutLabel(const QPointF &at)
{
    double lx = qMax(0.0, at.x());
    const double ly = qMax(0.0, at.y());
    // Near the right edge the label moves left so that its text stays in view.
    if (lx + m_cutLabel->width() > visibleRight())
        lx = visibleRight() - m_cutLabel->width();
    m_cutLabel->move(int(lx), int(ly));
    m_cutLabel->show();
}

// ---------------------------------------------------------------------------
// Operations of the body and the time line

void ChannelWindowWidget::setDivisions(int divisions)
{
    // At least 1, because the painting divides the width by it.
    m_divisions = qMax(1, divisions);
    update();
}

void ChannelWindowWidget::setMarkMode(bool on)
{
    m_markMode = on;
    // A negative x means that no mark point is chosen: both slots of the mark menu return on it,
    // and its line is drawn outside the widget.
    m_markPoint = QPointF(-10, 0);
    // 1 stands for the start line of the cut, 2 for its end line.
    m_dragTarget = 1;
    update();
}

void ChannelWindowWidget::setCutMode(bool on)
{
    setCursor(on ? m_cutOpenCursor : QCursor(Qt::ArrowCursor));
    m_cutMode = on;
    m_cutLabel->setVisible(on);
    // Both lines wait left of the widget, the start still before the end.
    m_cutStart = QPointF(-5, 0);
    m_cutEnd = QPointF(-1, 0);
    if (!on)
        restoreOwnOverride();
    update();
}

void ChannelWindowWidget::setPlayLineVisible(bool visible)
{
    // A negative row hides the play line, except in synchronous mode, where the line does not
    // depend on a row.
    m_playLineRow = visible ? m_selectedRow + 1 : -1;
    update();
}

void ChannelWindowWidget::setSynchronous(bool synchronous)
{
    m_synchronous = synchronous;
    update();
}

void ChannelWindowWidget::setPlayTime(int row, const QDateTime &time)
{
    m_playLineRow = m_selectedRow + 1;
    m_playTime = time;
    // Rows playing on their own report their times here too; unless they are synchronous, only the
    // selected row moves the line.
    if (m_synchronous || row == m_selectedRow + 1)
        m_playPoint.setX(xOf(time));
    update();
}

void ChannelWindowWidget::addSegment(int row, const TimeLineSegment &segment)
{
    Bar bar;
    bar.segment = segment;
    // A segment with an invalid time stays in the list, so segments() returns it, but it is not
    // drawn.
    bar.valid = segment.start.isValid() && segment.end.isValid();
    if (bar.valid) {
        bar.startSecs = TimeLineGeometry::secondsOfDay(segment.start.time());
        bar.endSecs = TimeLineGeometry::secondsOfDay(segment.end.time());
        // A recording from 23:50 to 00:10 has an end of 600 seconds, left of its start; this flag
        // makes it run to the right edge instead.
        bar.toDayEnd = segment.end.date() > segment.start.date();
    }
    m_segments[row].append(bar);
    update();
}

void ChannelWindowWidget::sortBars(QList<Bar> &bars)
{
    // Ordered by end time, because isAfterLastRecord() takes the last bar for the one that ends
    // last. Equal ends keep the order in which they were added.
    std::stable_sort(bars.begin(), bars.end(),
                     [](const Bar &a, const Bar &b) { return a.segment.end < b.segment.end; });
}

void ChannelWindowWidget::sortRow(int row)
{
    // find() rather than [], which would add an empty row and make m_segments look filled to the
    // painting.
    auto it = m_segments.find(row);
    if (it != m_segments.end())
        sortBars(it.value());
}

QList<TimeLineSegment> ChannelWindowWidget::segments(int row) const
{
    QList<TimeLineSegment> list;
    for (const Bar &bar : m_segments.value(row))
        list << bar.segment;
    return list;
}

QRectF ChannelWindowWidget::segmentRect(const TimeLineSegment &segment, double width)
{
    const double left = TimeLineGeometry::xOfTime(segment.start, width);
    const double right = segment.end.date() > segment.start.date()
                             ? width
                             : TimeLineGeometry::xOfTime(segment.end, width);
    // The bar is 12 pixels high and centred in its row: with a pitch of 30, row 2 gives 30 + 15 -
    // 6 = 39.
    const double top = (segment.row - 1) * kPitch + kPitch * 0.5 - 6;
    return QRectF(left, top, right - left, 12);
}

// ---------------------------------------------------------------------------
// Slots

void ChannelWindowWidget::setSelectedRow(int row)
{
    m_selectedRow = row - 1;
    update();
}

void ChannelWindowWidget::resetSearchLogInfo(int row)
{
    // Row 0 or less clears all recordings and marks; a single row loses its recordings but keeps
    // its marks.
    if (row <= 0) {
        m_segments.clear();
        m_marks.clear();
    } else {
        m_segments.remove(row);
    }
    m_playPoint = QPointF(0, 0);
    m_cutStart = QPointF(-5, 0);
    m_cutEnd = QPointF(-1, 0);
    update();
}

void ChannelWindowWidget::onSlotEnableCutTimeLine(bool bEnable)
{
    if (bEnable) {
        setCursor(m_cutOpenCursor);
        m_cutMode = true;
        m_cutLinesShown = true;
        // The cut starts where the play line stands, and the end line is the one to be dragged
        // first.
        m_cutStart = m_playPoint;
        m_cutEnd = QPointF(int(m_cutStart.x() + kCutStartOffset), int(m_cutStart.y()));
        // The times are kept beside the pixels so that resizeEvent() can put the lines back in
        // place at another width.
        m_cutStartTime = timeAt(m_cutStart.x());
        m_cutEndTime = timeAt(m_cutEnd.x());
        m_playPoint = QPointF(0, 0);
        m_dragTarget = 2;
        update();
        return;
    }
    setCursor(Qt::ArrowCursor);
    // Cut mode must be off before hasRecordPixels() renders the widget below, or the cut lines
    // would cover bar pixels in the picture it searches.
    m_cutMode = false;
    restoreOwnOverride();
    // No span is on show, for instance after a right click took it away: cutting ends without a
    // signal or a message.
    if (!m_cutLinesShown) {
        m_cutLabel->hide();
        return;
    }
    m_cutLinesShown = false;
    m_cutLabel->hide();
    ensureSelectedRow();
    // If the start line was dragged past the end line, the width is negative, no pixel is searched
    // and the message appears.
    const QRectF span(m_cutStart.x(), m_selectedRow * kPitch, m_cutEnd.x() - m_cutStart.x(), kPitch);
    if (hasRecordPixels(span)) {
        emit signalCutTimeLine(TimeLineGeometry::todayAt(m_cutStart.x(), width()),
                               TimeLineGeometry::todayAt(m_cutEnd.x(), width()));
    } else {
        ZMessageBox::showMessage(tr("No records here!"), ZMessageBox::Ok);
    }
    update();
}

void ChannelWindowWidget::onSlotGetTimeSelected(QDateTime &tm)
{
    const QPointF point = m_cutMode ? m_releasePoint : m_doubleClickPoint;
    // Beyond the row's last recording tm is left as it was, so the caller must give it a value
    // beforehand.
    if (!isAfterLastRecord(point))
        tm = TimeLineGeometry::todayAt(point.x(), width());
}

void ChannelWindowWidget::onSlotMenuNoticeNewTask()
{
    if (m_cutMode && overlapsRecord(m_cutStart.x(), m_cutEnd.x()))
        return;
    ZMessageBox::showMessage(tr("At this time, channel has no records!"), ZMessageBox::Ok);
}

void ChannelWindowWidget::onSlotMenuNewFlag()
{
    if (m_markPoint.x() < 0 || m_markPoint.y() < 0 || !m_markMode)
        return;
    const int row = rowAt(m_markPoint.y());
    const QDateTime time = TimeLineGeometry::todayAt(m_markPoint.x(), width());
    ensureSelectedRow();
    // The mark need not hit a bar exactly: for x = 100 the pixels 97 to 102 are searched.
    if (hasRecordPixels(QRectF(m_markPoint.x() - 3, m_selectedRow * kPitch, 6, kPitch)))
        emit signalSelectedMarkTime(row + 1, time, true);
    else
        ZMessageBox::showMessage(tr("No records here!"), ZMessageBox::Ok);
}

void ChannelWindowWidget::onSlotMenuDeleteFlag()
{
    if (m_markPoint.x() < 0 || m_markPoint.y() < 0 || !m_markMode)
        return;
    // The last argument tells deleting from adding. Deleting does not ask for a recording under
    // the mark.
    emit signalSelectedMarkTime(rowAt(m_markPoint.y()) + 1,
                                TimeLineGeometry::todayAt(m_markPoint.x(), width()), false);
}

void ChannelWindowWidget::onSlotWindMarkInfo(int row, QList<QDateTime> info)
{
    if (row < 1 || row > kRows)
        return;
    // The list replaces the row's marks, and the point chosen with the pointer is dropped with the
    // old ones.
    m_markPoint = QPointF(-10, 0);
    m_marks[row] = info;
    update();
}

void ChannelWindowWidget::onSlotEnableDrawPlaytimeline()
{
    update();
}

// ---------------------------------------------------------------------------
// Record tests

bool ChannelWindowWidget::hasRecordPixels(const QRectF &rect)
{
    // Renders the visible part of the widget and searches rect, given in widget coordinates, for
    // the bar colour. A recording scrolled out of view is therefore not found. As it paints the
    // widget, it must not be called from paintEvent().
    QWidget *viewport = parentWidget();
    if (rect.width() > width() || rect.height() > height() || !viewport) {
        qCDebug(lcPlayback) << "传入参数非法啦：" << rect << this->rect();
        return false;
    }
    // What the viewport shows of the widget: its left to right edge, the
    // widget's full height.
    const int left = -x();
    const QRect visible(left, 0, viewport->width(), height());
    if (visible.width() <= 0 || visible.height() <= 0)
        return false;
    // In this format a pixel is a QRgb with full alpha and compares directly with kBarRgb.
    QImage image(visible.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    // The region's top left corner lands at 0,0 of the image. Empty flags leave out child widgets,
    // so the cut label hides no bar.
    render(&image, QPoint(), QRegion(visible), QWidget::RenderFlags());
    if (image.isNull())
        return false;

    const int top = rect.top() < 0 ? 0 : int(rect.top());
    const double bottom = top + rect.height();
    // From widget to image coordinates: x = 1000 with 900 scrolled away becomes 100.
    const int first = int(rect.x() - left);
    const double last = first + rect.width();
    for (int y = top; y < bottom; ++y) {
        if (y < 0 || y >= image.height())
            continue;
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int px = first; px < last; ++px) {
            // A rect may reach beyond the visible part; the pixels outside are skipped.
            if (px >= 0 && px < image.width() && line[px] == kBarRgb)
                return true;
        }
    }
    return false;
}

bool ChannelWindowWidget::hasRecord(int row, const QDateTime &from, const QDateTime &to)
{
    if (!from.isValid())
        return false;
    // Without an end, the question is whether anything is recorded from that time on, which is
    // answered from the list, not from pixels.
    if (!to.isValid())
        return hasRecordFrom(row, from);
    const double x1 = xOf(from);
    const double x2 = xOf(to);
    const double y = qMax(row - 1, 0) * kPitch;
    // A single moment has no width, so three pixels around it are searched.
    if (from == to)
        return hasRecordPixels(QRectF(x1 - 1, y, 3, kPitch));
    return hasRecordPixels(QRectF(x1 - 1, y, x2 - x1 + 1, kPitch));
}

bool ChannelWindowWidget::hasRecordFrom(int row, const QDateTime &time)
{
    // Row 0 or less stands for the selected row.
    if (row <= 0)
        row = m_selectedRow + 1;
    sortRow(row);
    const QList<Bar> bars = m_segments.value(row);
    if (bars.isEmpty())
        return false;
    // The first bar's date stands for the whole row: everything lies ahead of an earlier day, and
    // nothing of a later one.
    const QDate day = bars.first().segment.start.date();
    if (time.date() < day)
        return true;
    if (time.date() > day)
        return false;
    if (time.time() >= QTime(23, 59, 59))
        return false;
    // A recording counts when it starts at or after the time or is still running then.
    for (const Bar &bar : bars) {
        if (bar.segment.start >= time || bar.segment.end >= time)
            return true;
    }
    return false;
}

bool ChannelWindowWidget::overlapsRecord(double x1, double x2)
{
    const int row = m_selectedRow + 1;
    sortRow(row);
    const QList<Bar> bars = m_segments.value(row);
    if (bars.isEmpty())
        return false;
    const QDate day = bars.first().segment.start.date();
    // The pixel times are put on the recordings' own day, so that they compare with full dates.
    const QDateTime t1(day, timeAt(x1));
    const QDateTime t2(day, timeAt(x2));
    for (const Bar &bar : bars) {
        const QDateTime &s = bar.segment.start;
        const QDateTime &e = bar.segment.end;
        // The bar covers the span, starts in it or ends in it. For a span of 10:00 to 11:00, a bar
        // from 09:00 to 12:00 meets only the first case.
        if ((s <= t1 && e >= t2) || (s >= t1 && s <= t2) || (e >= t1 && e <= t2))
            return true;
    }
    return false;
}

bool ChannelWindowWidget::isAfterLastRecord(const QPointF &point)
{
    const int row = rowAt(point.y()) + 1;
    sortRow(row);
    const QList<Bar> bars = m_segments.value(row);
    // An empty row answers false, so onSlotGetTimeSelected() still fills in a time there.
    if (bars.isEmpty())
        return false;
    // Past the end of the row's last bar; a bar that runs into the next day
    // reaches the end of this one.
    const Bar &last = bars.last();
    if (last.toDayEnd)
        return false;
    return last.segment.end.time() < timeAt(point.x());
}

// ---------------------------------------------------------------------------
// Painting

void ChannelWindowWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_divisionWidth = double(width()) / m_divisions;
    painter.fillRect(rect(), Qt::white);
    // One-pixel rules as fills: a stroked line across a wide day costs far more.
    const QColor rule(QStringLiteral("#c7caca"));
    for (int i = 1; i <= kRows; ++i)
        painter.fillRect(QRect(0, int(i * m_rowHeight - 1), width(), 1), rule);
    // The order sets what lies on top: bars first, then marks, then the cut or play lines.
    paintRecords(painter);
    if (!m_segments.isEmpty())
        paintMarks(painter);
    if (m_cutMode && m_cutLinesShown)
        paintCutLines(painter);
    else if (!m_segments.isEmpty())
        paintPlayLine(painter);
    if (m_selectedRow >= 0) {
        painter.setPen(QColor(QStringLiteral("#0782ec")));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(-1, int(m_selectedRow * m_rowHeight), width(), 29));
    }
}

void ChannelWindowWidget::paintRecords(QPainter &painter)
{
    const QColor bar(kBarRgb);
    const double w = width();
    // Pixels per second: at a width of 1440 this is 1/60, so an hour from second 3600 covers 60 to
    // 120.
    const double scale = w / TimeLineGeometry::kSecondsPerDay;
    for (auto row = m_segments.cbegin(); row != m_segments.cend(); ++row) {
        const double top = (row.key() - 1) * m_rowHeight + m_rowHeight * 0.5 - 6;
        for (const Bar &b : row.value()) {
            if (!b.valid)
                continue;
            const double left = b.startSecs * scale;
            const double right = b.toDayEnd ? w : b.endSecs * scale;
            // An end before the start on the same day draws nothing.
            if (right < left)
                continue;
            // Every recording shows, however short: at least one pixel wide.
            painter.fillRect(QRectF(left, top, qMax(1.0, right - left), 12), bar);
        }
    }
}

void ChannelWindowWidget::paintMarks(QPainter &painter)
{
    const double rowHeight = rowHeightForPointer();
    const QColor markColour(QStringLiteral("#BC1717"));
    for (auto row = m_marks.cbegin(); row != m_marks.cend(); ++row) {
        for (const QDateTime &mark : row.value()) {
            const int x = int(xOf(mark));
            painter.fillRect(QRectF(x - 1, (row.key() - 1) * rowHeight, 3, rowHeight - 2), markColour);
        }
    }
    // The point chosen with the pointer, in another colour than the stored marks.
    const int x = int(m_markPoint.x());
    const int row = rowAt(m_markPoint.y());
    painter.fillRect(QRectF(x - 1, row * rowHeight, 3, rowHeight - 2), QColor(QStringLiteral("#0782ec")));
}

void ChannelWindowWidget::paintCutLines(QPainter &painter)
{
    auto line = [&](const QPointF &at, const QColor &colour, bool dragged) {
        QPen pen(colour);
        // The line being dragged is thicker while the button is down.
        if (dragged && m_pressed) {
            pen.setWidth(2);
            pen.setStyle(Qt::SolidLine);
            pen.setCapStyle(Qt::SquareCap);
            pen.setJoinStyle(Qt::BevelJoin);
        } else {
            pen.setWidth(1);
        }
        painter.setPen(pen);
        const int x = int(at.x());
        painter.drawLine(x, 0, x, height());
    };
    line(m_cutStart, QColor(QStringLiteral("#00ff00")), m_dragTarget == 1);
    line(m_cutEnd, QColor(QStringLiteral("#ff0000")), m_dragTarget == 2);
}

void ChannelWindowWidget::paintPlayLine(QPainter &painter)
{
    painter.setPen(QColor(QStringLiteral("#ff5555")));
    // In synchronous mode one line crosses all rows; otherwise it stays in the selected row.
    if (m_synchronous) {
        const int x = int(xOf(m_playTime));
        painter.drawLine(x, 0, x, height());
        return;
    }
    // Asks the list instead of hasRecordPixels(), which would start painting again from within
    // painting.
    if (m_playLineRow >= 0 && overlapsRecord(m_playPoint.x(), m_playPoint.x())) {
        const int x = int(m_playPoint.x());
        painter.drawLine(x, int(m_selectedRow * m_rowHeight), x,
                         int((m_selectedRow + 1) * m_rowHeight - 2));
    }
}

// ---------------------------------------------------------------------------
// Pointer

qint64 ChannelWindowWidget::releaseElapsed() const
{
    // A negative start means no release so far and gives 0, so the first release does not pass the
    // gap.
    return m_releaseStartedMs < 0 ? 0 : m_clock() - m_releaseStartedMs;
}

void ChannelWindowWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int row = rowAt(event->pos().y());
    const int column = columnAt(event->localPos().x());
    if (!validCell(row, column))
        return;
    m_selectedRow = row;
    m_pressed = true;
    m_selectedColumn = column;
    const double x = event->localPos().x();
    // Start at 100, end at 125, press at 123: 23 away from the start and 2 from the end, so the
    // end line is taken. Within reach of the start line, or far from both, the target stays as it
    // was.
    if (std::abs(x - m_cutStart.x()) > kCutGrabPx && std::abs(x - m_cutEnd.x()) <= kCutGrabPx)
        m_dragTarget = 2;
    emit rowSelected(row + 1);
    emit columnSelected(column);
    if (m_cutMode)
        setCursor(m_cutDownCursor);
    update();
}

void ChannelWindowWidget::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pos = event->localPos();
    const QWidget *viewport = parentWidget();
    const double viewportHeight = viewport ? viewport->height() : height();
    // Moves outside the day or the viewport's height, or without a button held, change nothing.
    if (pos.x() < 0 || pos.x() > width() - 1 || pos.y() < 0 || pos.y() > viewportHeight || !m_pressed)
        return;
    // Keeps the end line from being dragged to the left of the start line.
    if (m_cutMode && pos.x() > m_cutStart.x()) {
        QTime time = timeAt(pos.x());
        if (m_dragTarget == 1) {
            m_cutStart = pos;
            m_cutStartTime = time;
        } else if (m_dragTarget == 2) {
            m_cutEnd = pos;
            m_cutEndTime = time;
        }
        m_cutLabel->setText(time.toString(QStringLiteral("hh:mm:ss")));
        placeCutLabel(pos);
    }
    update();
}

void ChannelWindowWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF pos = event->localPos();
    const int row = rowAt(pos.y());
    const int column = columnAt(pos.x());
    if (!validCell(row, column))
        return;
    if (event->button() == Qt::LeftButton) {
        m_pressed = false;
        if (m_cutMode) {
            if (m_dragTarget == 2 && pos.x() > m_cutStart.x()) {
                m_cutEnd = pos;
                m_cutEndTime = timeAt(pos.x());
                m_cutLabel->setText(m_cutEndTime.toString(QStringLiteral("hh:mm:ss")));
                placeCutLabel(m_cutEnd);
                if (!m_segments.isEmpty()) {
                    m_releasePoint = pos;
                    // Releases at 0, 300 and 900 ms: the first only starts the clock, the second
                    // comes too soon, and the third, 600 ms after the second, may pick a time.
                    if (releaseElapsed() > kReleaseGapMs) {
                        ensureSelectedRow();
                        if (hasRecordPixels(QRectF(pos.x() - 1, m_selectedRow * kPitch, 3, kPitch))) {
                            m_cutLinesShown = true;
                            emit timeSelected(TimeLineGeometry::todayAt(pos.x(), width()));
                        }
                    }
                    // Restarted on each such release, whether or not it picked a time.
                    m_releaseStartedMs = m_clock();
                }
            }
            setCursor(m_cutOpenCursor);
        }
    } else if (event->button() == Qt::RightButton) {
        if (m_cutMode) {
            // With the lines hidden, switching cutting off later emits no span.
            m_cutLinesShown = false;
            m_cutLabel->hide();
        } else if (m_markMode) {
            // The mark point moves only onto a recording, yet the menu opens either way and then
            // acts on the former point.
            if (hasRecordPixels(QRectF(pos.x() - 1, m_selectedRow * kPitch, 5, kPitch)))
                m_markPoint = pos;
            m_markMenu->popup(event->globalPos());
        }
    }
    update();
}

void ChannelWindowWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF pos = event->localPos();
    if (!validCell(rowAt(pos.y()), columnAt(pos.x())))
        return;
    // Picking a time by hand ends synchronous play, so the line returns to the selected row.
    m_synchronous = false;
    m_pressed = false;
    ensureSelectedRow();
    if (hasRecordPixels(QRectF(pos.x() - 1, m_selectedRow * kPitch, 3, kPitch)))
        emit timeSelected(TimeLineGeometry::todayAt(pos.x(), width()));
    m_cutStart = m_playPoint = m_doubleClickPoint = pos;
    // Fifty pixels on, in whole pixels: from x = 100.7 the end line stands at 150.
    m_cutEnd = truncated(QPointF(pos.x() + kDoubleClickCutOffset, pos.y()));
    update();
}

void ChannelWindowWidget::enterEvent(QEvent *)
{
    if (m_cutMode)
        restoreOwnOverride();
}

void ChannelWindowWidget::leaveEvent(QEvent *)
{
    if (!m_cutMode)
        return;
    // Taken back before a new one is set, so that at most one override of this widget is in force.
    restoreOwnOverride();
    setOverrideArrow();
}

void ChannelWindowWidget::setOverrideArrow()
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    // Qt keeps overrides on a stack; the count lets restoreOwnOverride() undo as many as were set
    // here.
    ++m_ownOverrides;
}

void ChannelWindowWidget::restoreOwnOverride()
{
    // Only what this widget set: another widget's override stays.
    for (; m_ownOverrides > 0; --m_ownOverrides)
        QApplication::restoreOverrideCursor();
}

void ChannelWindowWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The time stays and the pixel follows: a line at 12:00 moves from 500 to 1000 when the width
    // grows from 1000 to 2000.
    if (m_cutStartTime.isValid())
        m_cutStart.setX(TimeLineGeometry::xOfTime(m_cutStartTime, width()));
    if (m_cutEndTime.isValid())
        m_cutEnd.setX(TimeLineGeometry::xOfTime(m_cutEndTime, width()));
    if (m_cutLabel->isVisible())
        placeCutLabel(m_cutEnd);
}
