#pragma once

#include "TreeNodeData.h"

#include <QDateTime>
#include <QWidget>

class DeviceTree;
class HCalendarWidget;
class MyPushButton;
class PushButton;
class QComboBox;
class QDateTimeEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;
struct KPX_SEARCH;

// The condition pane of the pass-record query: one gate terminal picked in
// the tree, a time range, and all records, strangers' records or those of one
// person found by name or IC number.
class SearchCondLeftWidget : public QWidget
{
    Q_OBJECT
public:
    enum SearchType { All = 0, Stranger = 1, ByCondition = 2 };
    // The persons read from a terminal to find one by name or IC number.
    static constexpr int kPersonCapacity = 6000;

    explicit SearchCondLeftWidget(QWidget *parent = nullptr);
    ~SearchCondLeftWidget() override;

    DeviceTree *tree() const { return m_tree; }
    QDateTimeEdit *startEdit() const { return m_start; }
    QDateTimeEdit *endEdit() const { return m_end; }
    QComboBox *typeBox() const { return m_type; }
    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *icNumberEdit() const { return m_icNumber; }
    MyPushButton *searchButton() const { return m_search; }
    int selectedDevice() const { return m_deviceId; }

signals:
    // The condition lives until the signal returns; the search runs inside it.
    void signalSearchAlarm(int nDev, KPX_SEARCH *pCond, QDateTime begin, QDateTime end);
    void signalResetRight();

public slots:
    void popCalenderStart();
    void popCalenderStop();
    void selectCurrentCalender(const QDateTime &dateTime);
    void slotSearchTypeChanged(int index);
    void slotSearchClicked(bool checked = false);
    void slotChangedGate(TreeNodeData stData);
    void slotNameFilter(const QString &text);

private:
    void popCalendar(int target);
    // The id of the first person of the terminal that has the name and IC
    // number given (either may be empty); empty when none has.
    QByteArray findPerson(const QString &name, const QString &icNumber) const;

    int m_target = 0;
    DeviceTree *m_tree;
    QGridLayout *m_grid;
    QHBoxLayout *m_buttonRow;
    QVBoxLayout *m_layout;
    QDateTimeEdit *m_start;
    QDateTimeEdit *m_end;
    PushButton *m_startCalendar;
    PushButton *m_endCalendar;
    HCalendarWidget *m_calendar;
    QComboBox *m_type;
    QLineEdit *m_name;
    QLineEdit *m_icNumber;
    MyPushButton *m_search;
    int m_deviceId = 0;
};
