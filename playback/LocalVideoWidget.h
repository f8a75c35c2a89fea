#pragma once

#include <QDateTime>
#include <QModelIndex>
#include <QVariant>
#include <QWidget>

class ContentTitleWidget;
class DeviceTree;
class HCalendarWidget;
class PushButton;
class QDateTimeEdit;
class QPushButton;
class QRadioButton;
class VideoKeepToWidget;
class ViewWidget;

// The "Local record" tab of the playback page's side bar: one channel of the
// device tree, a begin and an end time and a kind (video or picture). The
// form checks them and hands the page a record search condition; "Save"
// copies the file selected in the result list.
class LocalVideoWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPhotoMode = 1000;

    explicit LocalVideoWidget(QWidget *parent = nullptr);
    ~LocalVideoWidget() override;

    // 0 and a RecordSearchCond in out, or -1 after telling the operator why.
    int buildSearchCond(QVariant &out);
    void resetPanel();
    // kPhotoMode while "Picture" is checked, else 0.
    int isPhotoMode() const;
    void hideCalendar();

    DeviceTree *orgTree() const { return m_orgTree; }
    ViewWidget *viewTree() const { return m_viewTree; }
    QDateTimeEdit *beginEdit() const { return m_beginEdit; }
    QDateTimeEdit *endEdit() const { return m_endEdit; }
    PushButton *beginCalendarButton() const { return m_beginCalendar; }
    PushButton *endCalendarButton() const { return m_endCalendar; }
    HCalendarWidget *calendar() const { return m_calendar; }
    QRadioButton *videoOption() const { return m_video; }
    QRadioButton *pictureOption() const { return m_picture; }
    QPushButton *searchButton() const { return m_search; }
    PushButton *saveButton() const { return m_save; }
    PushButton *downButton() const { return m_down; }
    VideoKeepToWidget *keepWindow() const { return m_keep; }

signals:
    void onSignalSearchRecord(QVariant cond);
    void onSignalSaveRecord();
    void onSignalDownRecord();
    void planviewDoubleClicked(QString);
    void currentSelectPlanviewId(int);
    void signalShowVideoModel();
    void signalShowPhotoModel();

public slots:
    void onClickSelectDate();
    void selectCurrentCalender(QDateTime date);
    void onClickSearchRecord();
    void onClickSaveRecord();
    void onClickDownRecord();
    void ExpandOrgTree();
    void CollapseOrgTree();
    void ExpandViewList();
    void CollapseViewList();
    void onSlotTreeDoubleClicked(QModelIndex index);
    void onSlotClickedButton();
    void onSlotCheckDateTimeValid(QString dateTime);
    void onSlotRefreshKeepList();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QWidget *buildTreePane();
    QWidget *buildConditionPane();
    QWidget *buildButtonPane();
    void showTree(bool organisation);
    void resetTimes();
    static void tell(const QString &text);

    DeviceTree *m_orgTree = nullptr;
    ViewWidget *m_viewTree = nullptr;
    ContentTitleWidget *m_orgTitle = nullptr;
    ContentTitleWidget *m_viewTitle = nullptr;
    QWidget *m_orgSection = nullptr;
    QWidget *m_viewSection = nullptr;
    QDateTimeEdit *m_beginEdit = nullptr;
    QDateTimeEdit *m_endEdit = nullptr;
    PushButton *m_beginCalendar = nullptr;
    PushButton *m_endCalendar = nullptr;
    QRadioButton *m_video = nullptr;
    QRadioButton *m_picture = nullptr;
    QPushButton *m_search = nullptr;
    PushButton *m_save = nullptr;
    PushButton *m_down = nullptr;
    HCalendarWidget *m_calendar = nullptr;
    bool m_calendarForBegin = true;
    VideoKeepToWidget *m_keep = nullptr;
};
