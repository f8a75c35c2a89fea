#pragma once

#include "TimeLineZoom.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

class ChannelWindowWidget;
class LeftWindowWidget;
class QScrollArea;
struct RecordAttribute;

// The body of the time line: the names column and the record bars, each in
// its own scroll area, kept on the same vertical scroll. Owns the bars' zoom
// and horizontal scroll and relays the bars' signals to the time line.
class WindowLogInfoWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kAreaHeight = 119;
    static constexpr int kNameWidth = 93;
    static constexpr int kGateMs = 200;

    explicit WindowLogInfoWidget(QWidget *parent = nullptr);

    ChannelWindowWidget *bars() const { return m_bars; }
    LeftWindowWidget *names() const { return m_names; }
    QScrollArea *barsArea() const { return m_barsArea; }
    QScrollArea *namesArea() const { return m_namesArea; }
    int zoomLevel() const { return m_zoom.level(); }
    bool playGate() const { return m_playGate; }

    void setMarkMode(bool on);
    void zoomStep(int direction);
    // The ruler's width and divisions after a wheel zoom; the bars' own level
    // does not move.
    void setAxisGeometry(int width, int divisions);
    void resetZoom();
    // Scrolls the row into view and selects it in the bars and the names.
    void selectRow(int row);
    // The row's segments become the records, in list order, sorted.
    void refreshRecords(int row, const QList<RecordAttribute *> &records);
    // Passed to the bars while the play gate is open.
    void setPlayTime(int row, const QDateTime &time);

signals:
    void setRowSelected(int row);
    void rowSelected(int row);
    void selectedTime(QDateTime time);
    void signalEnableCutTimeLine(bool bEnable);
    void signalCutTimeLine(QDateTime tmStart, QDateTime tmStop);
    void signalRefreshMarkInfo(int row, QList<QDateTime> markList);
    void selectedMarkTime(int row, QDateTime markTime, bool bAdd);
    void resetSearchLogInfo(int row);
    void hScrollValueChanged(int value);

public slots:
    void onSlotSetHScrollValue(int value);
    void onSlotGetTimeSelected(QDateTime &tm);
    void onSlotLocateXoffset(double xoffset);

private slots:
    void onSlotRecoverPlayPos();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int areaWidth() const;

    QScrollArea *m_namesArea = nullptr;
    QScrollArea *m_barsArea = nullptr;
    LeftWindowWidget *m_names = nullptr;
    ChannelWindowWidget *m_bars = nullptr;
    TimeLineZoom m_zoom;
    bool m_playGate = true;
};
