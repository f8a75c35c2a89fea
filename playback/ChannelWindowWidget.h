#pragma once

#include "TimeLineSegment.h"

#include <QCursor>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QWidget>

#include <functional>

class QLabel;
class QMenu;

// The drawing surface of the time line: 36 rows, one per window of the
// playback grid, across one day. Paints the found segments as green bars, the
// play position, the marks of each row and, in cut mode, the two lines of a
// cut range; turns double-clicks into play positions, right-clicks in mark
// mode into mark requests and a finished cut range into a cut request. It
// stores nothing: marks come and go through signals.
//
// Whether a place holds recording is decided by the segment data or by the
// bar colour in the widget's own rendering (hasRecordPixels), which needs the
// widget to sit in a viewport (its parent).
class ChannelWindowWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kBodyHeight = 1124;

    explicit ChannelWindowWidget(QWidget *parent = nullptr);
    ~ChannelWindowWidget() override;

    void setDivisions(int divisions);
    int divisions() const { return m_divisions; }
    // Right-clicks open the mark menu; the mark point goes back to rest.
    void setMarkMode(bool on);
    bool markMode() const { return m_markMode; }
    // Switches cut mode without committing a range.
    void setCutMode(bool on);
    bool cutMode() const { return m_cutMode; }
    bool cutLinesShown() const { return m_cutLinesShown; }
    void setPlayLineVisible(bool visible);
    void setSynchronous(bool synchronous);
    bool synchronous() const { return m_synchronous; }
    void setPlayTime(int row, const QDateTime &time);
    // Whether the bar colour is shown for row (1-based) between from and to.
    bool hasRecord(int row, const QDateTime &from, const QDateTime &to);
    void addSegment(int row, const TimeLineSegment &segment);
    // Sorted by end time, ascending.
    void sortRow(int row);

    QList<TimeLineSegment> segments(int row) const;
    bool hasSegments() const { return !m_segments.isEmpty(); }
    QList<QDateTime> marks(int row) const { return m_marks.value(row); }
    int selectedRow() const { return m_selectedRow; }
    int selectedColumn() const { return m_selectedColumn; }
    QPointF playPoint() const { return m_playPoint; }
    QPointF cutStartPoint() const { return m_cutStart; }
    QPointF cutEndPoint() const { return m_cutEnd; }
    QPointF markPoint() const { return m_markPoint; }
    QTime cutStartTime() const { return m_cutStartTime; }
    QTime cutEndTime() const { return m_cutEndTime; }
    QMenu *markMenu() const { return m_markMenu; }
    QMenu *taskMenu() const { return m_taskMenu; }
    QLabel *cutLabel() const { return m_cutLabel; }

    // Record tests (widget coordinates; rows 1-based).
    bool hasRecordPixels(const QRectF &rect);
    bool hasRecordFrom(int row, const QDateTime &time);
    bool overlapsRecord(double x1, double x2);
    bool isAfterLastRecord(const QPointF &point);

    // The bar rectangle of a segment on a pane of that width.
    static QRectF segmentRect(const TimeLineSegment &segment, double width);

    // Milliseconds of a monotonic clock, which the 500 ms between two cut
    // releases is measured on; tests put their own in.
    void setMonotonicClock(std::function<qint64()> clock);

public slots:
    void setSelectedRow(int row);
    // row 0 or less: every segment and mark; else the row's segments.
    void resetSearchLogInfo(int row);
    void onSlotEnableCutTimeLine(bool bEnable);
    void onSlotGetTimeSelected(QDateTime &tm);
    void onSlotMenuNoticeNewTask();
    void onSlotMenuNewFlag();
    void onSlotMenuDeleteFlag();
    void onSlotWindMarkInfo(int row, QList<QDateTime> info);
    void onSlotEnableDrawPlaytimeline();

signals:
    void rowSelected(int row);
    void columnSelected(int column);
    void timeSelected(QDateTime tm);
    void signalEnableCutTimeLine(bool bEnable);
    void signalCutTimeLine(QDateTime tmStart, QDateTime tmStop);
    void signalSelectedMarkTime(int row, QDateTime markTm, bool bAdd);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // A segment with its times of day worked out once, so that painting
    // thousands of them is arithmetic only.
    struct Bar
    {
        TimeLineSegment segment;
        int startSecs = 0;
        int endSecs = 0;
        bool toDayEnd = false;   // ends on a later date: runs to the right edge
        bool valid = true;
    };

    double rowHeightForPointer() const { return height() / 36.0; }
    int rowAt(double y) const;
    int columnAt(double x) const;
    bool validCell(int row, int column) const;
    double xOf(const QDateTime &time) const;
    QTime timeAt(double x) const;
    void ensureSelectedRow();
    double visibleRight() const;
    void placeCutLabel(const QPointF &at);
    void setOverrideArrow();
    void restoreOwnOverride();
    void paintRecords(QPainter &painter);
    void paintMarks(QPainter &painter);
    void paintCutLines(QPainter &painter);
    void paintPlayLine(QPainter &painter);
    void sortBars(QList<Bar> &bars);
    qint64 releaseElapsed() const;

    int m_divisions = 24;
    double m_divisionWidth = 0;
    double m_rowHeight = 31.0;
    int m_selectedRow = -1;
    int m_selectedColumn = -1;
    bool m_cutMode = false;
    bool m_cutLinesShown = false;
    int m_dragTarget = 1;
    bool m_pressed = false;
    QMap<int, QList<Bar>> m_segments;
    QPointF m_doubleClickPoint{-10, 0};
    QPointF m_playPoint{0, 0};
    QPointF m_releasePoint{-10, 0};
    QPointF m_cutStart{-5, 0};
    QPointF m_cutEnd{-1, 0};
    QTime m_cutStartTime;
    QTime m_cutEndTime;
    QMenu *m_taskMenu = nullptr;
    QMenu *m_markMenu = nullptr;
    QDateTime m_playTime;
    bool m_markMode = false;
    QPointF m_markPoint{-10, 0};
    QMap<int, QList<QDateTime>> m_marks;
    QCursor m_cutOpenCursor;
    QCursor m_cutDownCursor;
    bool m_synchronous = false;
    int m_playLineRow = 0;
    qint64 m_releaseStartedMs = -1;   // -1: the release timer never started
    QLabel *m_cutLabel = nullptr;
    std::function<qint64()> m_clock;
    int m_ownOverrides = 0;           // arrow override cursors this widget set
};
