#pragma once

#include "TaskPlanDBInfo.h"
#include "TvWallDBInfo.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QTimer>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class TvWallDrawVirtScreenWidget;
class TvWallTaskCopyWidget;
class TvWallTaskTable;
struct DecoderScreenLayout;

// The "TvWall Task" page of the plan configuration window: choose a TV wall
// and one of its virtual screens, edit that screen's weekly tasks (up to four
// plan views a day), copy tasks between days and save. Saving stores the
// week and sends it, compiled into a scene plan, to the wall's master.
class TvWallTaskPlanWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kFollowUpMs = 100;

    explicit TvWallTaskPlanWidget(QWidget *parent = nullptr);
    ~TvWallTaskPlanWidget() override;

    // Writes "PLAN.xml" from the rows; false, with the file as it was, when
    // it could not be written.
    static bool writePlanFile(const QList<TaskPlanDBInfo> &rows);

    QComboBox *wallBox() const { return m_wallBox; }
    QComboBox *screenBox() const { return m_screenBox; }
    TvWallDrawVirtScreenWidget *map() const { return m_map; }
    TvWallTaskTable *table() const { return m_table; }
    TvWallTaskCopyWidget *copyDialog() const { return m_copyDialog; }
    QPushButton *copyButton() const { return m_copyButton; }
    QPushButton *clearButton() const { return m_clearButton; }
    QPushButton *saveButton() const { return m_saveButton; }
    QString currentScreenId() const;
    // Sends the week a moment after the decoder reported the screen's layout.
    QTimer *sendTimer() { return &m_sendTimer; }
    const TvWallDBInfo &currentWall() const { return m_currentWall; }

public slots:
    void refreshTvWallInfo();
    void onSlotChangedTvWallFunc(int index);
    void onSlotChangedVirtualScreenFunc(int index);
    void onSlotHotCurrentScreenFunc(const QString &screenId);
    void onSlotCopyFunc();
    void onSlotClearFunc();
    void onSlotSaveFunc();
    void convertRectangleToLayout(QList<QRect> rc, QList<QRect> &spanList);
    void onSlotUpdateScreenTaskCountFunc(int count);

private slots:
    void onSlotReceiveNoticeFunc(void *notice);
    void onSlotPopNoticeMessageBoxFunc();
    void onSlotDeletePlanViewFunc(int planviewId);
    void onSlotSendTvwallPlanTaskFunc();

private:
    int tag();

    QComboBox *m_wallBox;
    QComboBox *m_screenBox;
    TvWallDrawVirtScreenWidget *m_map;
    QPushButton *m_copyButton;
    QPushButton *m_clearButton;
    QPushButton *m_saveButton;
    TvWallTaskTable *m_table;
    TvWallTaskCopyWidget *m_copyDialog;
    TvWallDBInfo m_currentWall;
    bool m_saveResult = false;
    QTimer m_sendTimer;
    DecoderScreenLayout *m_layout;
    // Scene plans sent and not yet answered, with their entry counts, so that
    // each is wiped whole when it comes back.
    QHash<void *, int> m_sentPlans;
};
