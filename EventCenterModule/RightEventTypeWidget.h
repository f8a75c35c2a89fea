#pragma once

#include "SearchEventInfo.h"

#include <QDateTime>
#include <QWidget>

class DeviceTree;
class HCalendarWidget;
class HistoryWidget;
class LayoutPushButton;
class MyPushButton;
class QComboBox;
class QDateTimeEdit;
class QGridLayout;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class QVBoxLayout;
class SearchButton;
class TabWidget;

// The filter panel of the event processing window. Tab "Run event" searches
// events by channels (each search also saved, one per channel) or by one
// saved search, time range, type and disposal; tab "Oporate event" searches
// the system log by time range and log type. The condition goes out with
// goSearchLog; the window picks the list by the current tab.
class RightEventTypeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RightEventTypeWidget(QWidget *parent = nullptr);

    int currentTabIndex() const;

    TabWidget *tabWidget() const { return m_tabs; }
    DeviceTree *deviceTree() const { return m_tree; }
    HistoryWidget *historyWidget() const { return m_history; }
    QRadioButton *deviceRadio() const { return m_deviceRadio; }
    QRadioButton *historyRadio() const { return m_historyRadio; }
    QLineEdit *keywordEdit() const { return m_keyword; }
    SearchButton *keywordButton() const { return m_keywordButton; }
    QDateTimeEdit *beginEdit() const { return m_begin; }
    QDateTimeEdit *endEdit() const { return m_end; }
    LayoutPushButton *beginCalendarButton() const { return m_beginCalendar; }
    LayoutPushButton *endCalendarButton() const { return m_endCalendar; }
    // The date picker of the time buttons, made the first time it is needed.
    HCalendarWidget *calendar();
    bool calendarMade() const { return m_calendar != nullptr; }
    QComboBox *eventTypeBox() const { return m_typeBox; }
    QComboBox *disposalBox() const { return m_dealBox; }
    QComboBox *logTypeBox() const { return m_logTypeBox; }
    MyPushButton *searchButton() const { return m_searchButton; }
    QWidget *timePanel() const { return m_timePanel; }

signals:
    void currentChanged(int index);
    void goSearchLog(SearchEventInfo &condition);

private slots:
    void changeTabIndex(int index);
    void onClickedSearch();
    void onClickedTimeSelect();
    void selectCurrentCalender(QDateTime datetime);
    void keyFindSlot(bool flag);
    void onSlotClickedRadioButton();
    void onSlotUpdateHistory(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildEventPage();
    QWidget *buildLogPage();
    void buildTimePanel(QWidget *page);
    void hideCalendar();
    void onEventTypeChanged(int row);
    void resetTimes();
    bool readTimes(QDateTime &begin, QDateTime &end);
    void searchEvents(const QDateTime &begin, const QDateTime &end);
    void searchLog(const QDateTime &begin, const QDateTime &end);

    TabWidget *m_tabs;
    QWidget *m_eventPage = nullptr;
    QVBoxLayout *m_eventLayout = nullptr;
    QVBoxLayout *m_logLayout = nullptr;
    QRadioButton *m_deviceRadio = nullptr;
    QRadioButton *m_historyRadio = nullptr;
    QLineEdit *m_keyword = nullptr;
    SearchButton *m_keywordButton = nullptr;
    QStackedWidget *m_treeStack = nullptr;
    DeviceTree *m_tree = nullptr;
    HistoryWidget *m_history = nullptr;
    QWidget *m_timePanel = nullptr;
    QDateTimeEdit *m_begin = nullptr;
    QDateTimeEdit *m_end = nullptr;
    LayoutPushButton *m_beginCalendar = nullptr;
    LayoutPushButton *m_endCalendar = nullptr;
    QWidget *m_typePanel = nullptr;
    QComboBox *m_typeBox = nullptr;
    QComboBox *m_dealBox = nullptr;
    QWidget *m_systemPanel = nullptr;
    QRadioButton *m_systemRadio = nullptr;
    QComboBox *m_logTypeBox = nullptr;
    MyPushButton *m_searchButton = nullptr;
    HCalendarWidget *m_calendar = nullptr;
    QObject *m_calendarOpener = nullptr;
};
