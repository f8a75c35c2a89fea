/*
 * Declares the result pane: its child widgets, the id of the device in use and an owned buffer of
 * results. Two signals go out, one asking a receiver for search conditions and one for a reset
 * elsewhere, while the public slots take button clicks, calendar picks and view changes.
 */
#pragma once

#include "KORNET_FACE_RESULT.h"

#include <QList>
#include <QWidget>

#include <memory>

// Pointers and references are enough here, so these types are just declared. Code that calls into
// a widget returned by an accessor must include that widget's own header.
class CFaceHistoryDetailShow;
class CFaceHistoryListShow;
class CFaceHistoryPicShow;
class HCalendarWidget;
class MyPushButton;
class QComboBox;
class QDateTime;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QStackedWidget;
struct KORNET_FACE_SEARCH_COND;

// The result pane of the face history: the face-match box, the time range
// and the similarity threshold, Search and Reset, the call to the box and
// the three views of what it found (list, picture, detail).
class SearchResultRightWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCapacity = 10240;

    explicit SearchResultRightWidget(QWidget *parent = nullptr);
    ~SearchResultRightWidget() override;

    int deviceId() const { return m_nDeviceId; }
    // Although const, this and the accessors below hand out the live child widgets, so a caller
    // can change what the pane shows.
    QComboBox *deviceBox() const { return m_device; }
    QDateTimeEdit *startField() const { return m_start; }
    QDateTimeEdit *endField() const { return m_end; }
    QLineEdit *thresholdField() const { return m_threshold; }
    MyPushButton *searchButton() const { return m_search; }
    MyPushButton *resetButton() const { return m_reset; }
    QPushButton *listViewButton() const { return m_listButton; }
    QPushButton *pictureViewButton() const { return m_picButton; }
    QStackedWidget *views() const { return m_views; }
    CFaceHistoryListShow *listView() const { return m_list; }
    CFaceHistoryPicShow *pictureView() const { return m_pictures; }
    CFaceHistoryDetailShow *detailView() const { return m_detail; }
    HCalendarWidget *calendar() const { return m_calendar; }

signals:
    // The pointer is not const, so a connected slot can fill in the emitter's own structure. With
    // a direct connection that is finished when the emit returns.
    void signalGetCurrentModel(KORNET_FACE_SEARCH_COND *condition);
    void signalResetLeftWidget();

public slots:
    void slotDeviceChange(int nDev, int nMode);
    void popCalenderStart();
    void popCalenderStop();
    void selectCurrentCalender(const QDateTime &dateTime);
    void onSearchBtnClicked();
    void onResetBtnClicked();
    void slotShowCompareInfo();
    void slotShowComparePic();
    void slotDeviceBoxChanged(int index);
    void slotShowDetail(QList<KORNET_FACE_RESULT> info);
    void slotReturnToPic();

private:
    void clearResults();
    void showView(int view);
    void popCalendar(int target, QDateTimeEdit *field);

    int m_nDeviceId = 0;
    // Owned by the pane and freed with it. The pointer does not carry the array's length.
    std::unique_ptr<KORNET_FACE_RESULT[]> m_results;
    int m_calendarTarget = 0;

    // These pointers have no default value, so the constructor must set them before an accessor is
    // used.
    QComboBox *m_device;
    QDateTimeEdit *m_start;
    QDateTimeEdit *m_end;
    QPushButton *m_startCalendar;
    QPushButton *m_endCalendar;
    QLineEdit *m_threshold;
    MyPushButton *m_search;
    MyPushButton *m_reset;
    QPushButton *m_listButton;
    QPushButton *m_picButton;
    QStackedWidget *m_views;
    CFaceHistoryListShow *m_list;
    CFaceHistoryPicShow *m_pictures;
    CFaceHistoryDetailShow *m_detail;
    HCalendarWidget *m_calendar;
};
