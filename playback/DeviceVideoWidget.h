#pragma once

#include "TaskDownInfo.h"

#include <QDateTime>
#include <QList>
#include <QModelIndex>
#include <QVariant>
#include <QWidget>

class ContentTitleWidget;
class DeviceTree;
class HCalendarWidget;
class PushButton;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;

class QPushButton;
class QVBoxLayout;
class QRadioButton;
class VideoDownloadWidget;
class ViewWidget;

// The "Device record" tab of the playback page's side bar: the operator picks
// channels in the organisation tree or one saved view, and a time span; the
// panel checks them and hands the page a record search condition or a view
// to play. It also carries the page's Cut and Down buttons and hosts the
// download manager, which Down shows and hides.
class DeviceVideoWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxChannels = 36;
    static constexpr int kMaxSearchDays = 10;

    explicit DeviceVideoWidget(QWidget *parent = nullptr);
    ~DeviceVideoWidget() override;

    // 0 and a RecordSearchCond in out, or -1 after telling the operator why.
    int buildSearchCond(QVariant &out);
    void resetPanel();
    void resetCutButton();
    void hideCalendar();

    // 0: channels of the organisation tree; 1: a view of the view tree.
    int treeMode() const { return m_treeMode; }
    bool cutState() const { return m_cutState; }
    DeviceTree *orgTree() const { return m_orgTree; }
    ViewWidget *viewTree() const { return m_viewTree; }
    ContentTitleWidget *orgTitle() const { return m_orgTitle; }
    ContentTitleWidget *viewTitle() const { return m_viewTitle; }
    QDateTimeEdit *startEdit() const { return m_startEdit; }
    QDateTimeEdit *endEdit() const { return m_endEdit; }
    PushButton *startCalendarButton() const { return m_startCalendar; }
    PushButton *endCalendarButton() const { return m_endCalendar; }
    HCalendarWidget *calendar();
    QPushButton *searchButton() const { return m_search; }
    PushButton *cutButton() const { return m_cut; }
    PushButton *downButton() const { return m_down; }
    QWidget *advancedBlock() const { return m_advanced; }
    QRadioButton *eventRadio() const { return m_eventRadio; }
    QRadioButton *atmRadio() const { return m_atmRadio; }
    QRadioButton *intelligentRadio() const { return m_intelligentRadio; }
    QComboBox *eventCombo() const { return m_eventCombo; }
    QLineEdit *cardEdit() const { return m_cardEdit; }
    QLineEdit *amountEdit() const { return m_amountEdit; }
    QComboBox *ruleCombo() const { return m_ruleCombo; }
    QPushButton *clearButton() const { return m_clear; }
    QPushButton *resetButton() const { return m_reset; }
    VideoDownloadWidget *downloadManager();

signals:
    void onSignalSearchRecord(QVariant cond);
    void onSignalCutRecord(bool status);
    void onSignalDownRecord();
    void signalResetTimelineHistory();
    void planviewDoubleClicked(QString);
    void currentSelectPlanviewId(int);

public slots:
    void ExpandOrgTree();
    void CollapseOrgTree();
    void ExpandViewList();
    void CollapseViewList();
    void ExpandAdvanceCondition();
    void CollapseAdvanceCondition();
    void popCalenderStart();
    void popCalenderStop();
    void selectCurrentCalender(QDateTime date);
    void onClickResetRule();
    void onClickSearchRecord();
    void onClickCutRecord();
    void onClickDownRecord();
    void onSlotTreeDoubleClicked(QModelIndex index);
    void onSlotCheckDateTimeValid(QString dateTime);
    void newDownloadTask(TaskDownInfo &task);
    void getDownloadTasks(QList<TaskDownInfo> &taskList);
    void startDownloadTask();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QWidget *buildTreePane();
    QWidget *buildTimePane();
    QWidget *buildButtonPane();
    void buildAdvancedBlock();
    void showTree(bool organisation);
    void popCalendar(int target);
    void resetTimes();
    // Both edits' times, each invalid edit focused; false after a message.
    bool readTimes(QDateTime *start, QDateTime *end, const QString &endNotAfterStart);
    static void tell(const QString &text);

    int m_treeMode = 0;
    int m_calendarTarget = 0;
    bool m_cutState = false;
    DeviceTree *m_orgTree = nullptr;
    ViewWidget *m_viewTree = nullptr;
    ContentTitleWidget *m_orgTitle = nullptr;
    ContentTitleWidget *m_viewTitle = nullptr;
    ContentTitleWidget *m_advancedTitle = nullptr;
    QWidget *m_orgSection = nullptr;
    QWidget *m_viewSection = nullptr;
    QDateTimeEdit *m_startEdit = nullptr;
    QDateTimeEdit *m_endEdit = nullptr;
    PushButton *m_startCalendar = nullptr;
    PushButton *m_endCalendar = nullptr;
    QPushButton *m_search = nullptr;
    PushButton *m_cut = nullptr;
    PushButton *m_down = nullptr;
    QWidget *m_advanced = nullptr;
    QRadioButton *m_eventRadio = nullptr;
    QRadioButton *m_atmRadio = nullptr;
    QRadioButton *m_intelligentRadio = nullptr;
    QComboBox *m_eventCombo = nullptr;
    QLineEdit *m_cardEdit = nullptr;
    QLineEdit *m_amountEdit = nullptr;
    QComboBox *m_ruleCombo = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_reset = nullptr;
    QVBoxLayout *m_buttonPaneLayout = nullptr;
    HCalendarWidget *m_calendar = nullptr;
    VideoDownloadWidget *m_download = nullptr;
};
