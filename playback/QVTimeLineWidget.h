#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QWidget>

class OperatorToolwidget;
class PlayTimeAxisWidget;
class WindowLogInfoWidget;
struct RecordAttribute;

// The time line under the playback grid: one day of 24 hours for the 36
// windows, with the toolbar, the ruler strip and the body with the names and
// the record bars. Owns zoom and scrolling and relays signals between the
// playback page and the bars; the "in" signals are inputs the page connects
// its own signals to.
class QVTimeLineWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QVTimeLineWidget(QWidget *parent = nullptr);

    OperatorToolwidget *toolbar() const { return m_toolbar; }
    PlayTimeAxisWidget *ruler() const { return m_ruler; }
    WindowLogInfoWidget *body() const { return m_body; }
    bool markFlag() const { return m_markFlag; }

    void setMarkMode(bool on);
    void setCutMode(bool on);
    void setPlayLineVisible(bool visible);
    bool hasRecord(int row, const QDateTime &from, const QDateTime &to);
    // The toolbar's date; invalid when its text is not "yyyy-MM-dd".
    QDate currentDate() const;
    void resetZoom();
    void selectRow(int row);
    void setSynchronous(bool synchronous);
    void setDateText(const QString &text);
    void setPlayTime(int row, const QDateTime &time);

signals:
    void rowSelected(int row);
    void timeSelected(QDateTime tm);
    void signalCutTimeLine(QDateTime tmStart, QDateTime tmStop);
    void signalEnableCutTimeLine(bool bEnable);
    void signalMarkTimeMake(int row, QDateTime markTime, bool bAdd);
    void resetSearchLogInfo(int row);
    void signalSelectPrevDay();
    void signalSelectNextDay();
    void signalRefreshMarkInfo(int row, QList<QDateTime> markList);

public slots:
    void zoom_in();
    void zoom_out();
    void left_shift();
    void right_shift();
    void mark_flag();
    void onSlotWheelAxis(double delta);
    void scrollBarToValue(QDateTime pos);
    void refreshTimeLineRecord(int row, QList<RecordAttribute *> &recordList);
    void onSlotGetTimeSelected(QDateTime &tm);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void dateFromLabel(QDateTime &tm) const;

    OperatorToolwidget *m_toolbar = nullptr;
    PlayTimeAxisWidget *m_ruler = nullptr;
    WindowLogInfoWidget *m_body = nullptr;
    bool m_markFlag = false;
};
