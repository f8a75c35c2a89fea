#pragma once

#include "DownloadDBInfo.h"
#include "TabWidget.h"
#include "TaskDownInfo.h"

#include <QList>
#include <QMutex>
#include <QStringList>
#include <QTimer>

class DownloadDetailWidget;
class DownloadFinishedWidget;
class QPushButton;

// The download manager and its window. It keeps one queue of download tasks
// (grouped by channel), sends the module's start and stop commands, follows
// the progress notices, gives up tasks that stall, and records every
// finished or broken-off download in the log store. The window shows the
// downloading and the downloaded page as two tabs.
//
// Tasks keep state and progress in nState (below 1 waiting, 1 started, then
// the last percent) and the percent once more in nProgress.
class VideoDownloadWidget : public TabWidget
{
    Q_OBJECT
public:
    static constexpr int kWatchdogIntervalMs = 2000;
    // A started task without progress for longer than this is given up.
    static constexpr qint64 kStallSecs = 30;

    explicit VideoDownloadWidget(QWidget *parent = nullptr);
    ~VideoDownloadWidget() override;

    // Queues a task unless its range is queued already; a task for a free
    // channel waits (nState 0, also in the caller's record). No command is
    // sent: the operator starts it.
    void addTask(TaskDownInfo &task);
    void taskList(QList<TaskDownInfo> &out);
    void refreshDownloaded();

    DownloadDetailWidget *downloadingPage() const { return m_detail; }
    DownloadFinishedWidget *downloadedPage() const { return m_finished; }
    QPushButton *closeButton() const { return m_close; }
    bool isWatchdogRunning() const { return m_watchdog.isActive(); }

signals:
    void onSignalFinishedTask();
    void signalDealwithTimeoutTask(TaskDownInfo task);

public slots:
    void onSlotTabChanged(int index);
    void onSlotCancelTask(TaskDownInfo task);
    // "cancel all": the running tasks are stopped and every task leaves the
    // queue; none is started on the way.
    void onSlotCancelTasks(QList<TaskDownInfo> tasks);
    void onSlotStartTask(TaskDownInfo task, bool bStart = false);
    void onSlotSingleStartTask(TaskDownInfo task, bool bStart);
    void onStartChanOneByOneFilter(TaskDownInfo task);
    void onSlotNextTaskStart(TaskDownInfo task);
    void onSlotDealwithTimeoutTask(TaskDownInfo task);

private slots:
    void onSlotNotifyMessage(void *p);
    void onSlotHandleCancelTask(int devId, int state);
    void onSlotCheckDownloadTimeout();
    void showFailedStarts();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void sendTaskCommand(const TaskDownInfo &task, bool bStart);
    // Started: nState 1 and the stall clock running from now.
    static void markStarted(TaskDownInfo &task);
    static QDateTime now();
    void regroupQueue();
    void startWatchdog();
    void stopWatchdogWhenIdle();
    void writeFinishedRow(const TaskDownInfo &task, const QString &name, int pos);
    static DownloadDBInfo finishedRow(const TaskDownInfo &task, const QString &name, int pos);
    // Downloads finishing together (one pump tick hands out many last
    // reports) are recorded in one transaction once the tick is over.
    void queueFinishedRow(const DownloadDBInfo &row);
    void storeFinishedRows();
    void writeAddedLogRow(const TaskDownInfo &task);
    void onProgress(const TaskDownInfo &range, int percent, const QString &path);
    void onStartAnswer(const TaskDownInfo &range, bool ok);

    QPushButton *m_close;
    DownloadDetailWidget *m_detail;
    DownloadFinishedWidget *m_finished;
    QList<TaskDownInfo> m_queue;
    QList<DownloadDBInfo> m_finishing;
    QMutex m_mutex;
    QTimer m_watchdog;
    QStringList m_failedStarts;
};
