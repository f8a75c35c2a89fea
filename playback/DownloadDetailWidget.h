#pragma once

#include "TaskDownInfo.h"

#include <QList>
#include <QMutex>
#include <QWidget>

class DownOperatorWidget;
class MyProgressBar;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

// The downloading tab of the download window: one row per queued task with
// its file name, progress and buttons, an overall bar, "start all" and
// "cancel all". It keeps its own copy of the tasks in row order and turns the
// operator's clicks into requests to the download manager (its signals).
class DownloadDetailWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DownloadDetailWidget(QWidget *parent = nullptr);
    ~DownloadDetailWidget() override;

    // Rebuilds the rows from the manager's whole queue.
    void setTasks(const QList<TaskDownInfo> &tasks);
    // After the manager sent a start (true) or stop: the first row of the
    // range shows Pause or Start, its bar at 0.
    void setTaskRunning(const TaskDownInfo &task, bool bStart);
    // A successful start answer or any stop answer.
    void resetTaskRow(const TaskDownInfo &task, int value);
    // A progress notice, or 100 for a task given up; at 100 the row goes.
    void updateTaskProgress(const TaskDownInfo &task, int percent);

    QList<TaskDownInfo> pageTasks();
    QTableWidget *table() const { return m_table; }
    QProgressBar *overallBar() const { return m_overall; }
    QPushButton *startAllButton() const { return m_startAll; }
    QPushButton *cancelAllButton() const { return m_cancelAll; }
    DownOperatorWidget *operatorAt(int row) const;
    MyProgressBar *progressAt(int row) const;

signals:
    void onSignalCancelTask(TaskDownInfo task);
    void onSignalCancelTasks(QList<TaskDownInfo> tasks);
    void onSignalStartTask(TaskDownInfo task, bool bStop = true);
    void onSignalSingleStartTask(TaskDownInfo task, bool bStop = true);
    void signalNextTaskStart(TaskDownInfo task);

public slots:
    void onSlotStartAllDownTask();
    void onSlotCancelAllDownTask();
    void onSlotToolContinueButtonClicked();
    void onSlotToolPauseButtonClicked();
    void onSlotToolOpenDirButtonClicked();
    void onSlotToolCancelButtonClicked();
    void onSlotCountProgressRate();
    void onSlotRebindRowToButton();
    void onSlotCancelDeviceTask(TaskDownInfo task, bool deldav = false);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void insertTaskRow(int row, const TaskDownInfo &task);
    void clearTasks();
    int rowOf(const QWidget *operatorWidget) const;
    // The row's task is written back into its operator widget.
    void setRowState(int row, int state);
    // Only the cancelled task's own file, still without suffix, goes: a
    // finished ".dav" of the same range is another download's result.
    static void removePartialFile(const TaskDownInfo &task);

    QLabel *m_flag;
    QLabel *m_title;
    QProgressBar *m_overall;
    QPushButton *m_startAll;
    QPushButton *m_cancelAll;
    QTableWidget *m_table;
    QList<TaskDownInfo> m_tasks;
    QMutex m_mutex;
};
