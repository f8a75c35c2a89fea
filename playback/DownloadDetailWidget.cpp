/*
 * Shows the unfinished downloads as table rows with an overall progress bar, and passes the
 * operator's requests on as signals. Each task is held twice, in m_tasks under m_mutex and as a
 * copy in its row's DownOperatorWidget. Clicks read the row's copy; setTaskRunning(),
 * resetTaskRow() and updateTaskProgress() bring results back by matching tasks through TaskRange
 * instead of by row number. Rows can be rebuilt from m_tasks, so a change that must outlast a
 * rebuild has to reach the list too. The lock covers only the list, not the table.
 */
#include "DownloadDetailWidget.h"

#include "DownOperatorWidget.h"
#include "DownloadFiles.h"
#include "DownloadTableLook.h"
#include "MyProgressBar.h"
#include "SqlLogDatabase.h"
#include "TaskRange.h"
#include "UserRights.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// ColumnCount stays last, as it sizes the table. The shares in resizeEvent() follow this order.
enum Column { FlagColumn, NameColumn, ProgressColumn, ButtonColumn, ColumnCount };
}

DownloadDetailWidget::DownloadDetailWidget(QWidget *parent)
    : QWidget(parent)
    , m_flag(DownloadTableLook::centredPicture(QStringLiteral(":/download/downflag"), this))
    , m_title(new QLabel(tr("download progress:"), this))
    , m_overall(new QProgressBar(this))
    , m_startAll(new QPushButton(tr("start all"), this))
    , m_cancelAll(new QPushButton(tr("cancel all"), this))
    , m_table(new QTableWidget(0, ColumnCount, this))
{
    m_overall->setRange(0, 100);
    m_overall->setValue(0);
    m_overall->setStyleSheet(DownloadTableLook::progressBarStyle());
    DownloadTableLook::styleTopButton(m_startAll, 74, 26);
    DownloadTableLook::styleTopButton(m_cancelAll, 74, 26);
    DownloadTableLook::apply(m_table);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(10, 0, 10, 0);
    top->addWidget(m_flag);
    top->addWidget(m_title);
    top->addWidget(m_overall, 1);
    top->addWidget(m_startAll);
    top->addWidget(m_cancelAll);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_table);

    connect(m_startAll, &QPushButton::clicked, this, &DownloadDetailWidget::onSlotStartAllDownTask);
    connect(m_cancelAll, &QPushButton::clicked, this, &DownloadDetailWidget::onSlotCancelAllDownTask);
}

DownloadDetailWidget::~DownloadDetailWidget()
{
    clearTasks();
}

// Null when the cell holds no widget or one of another type, so callers test the result.
DownOperatorWidget *DownloadDetailWidget::operatorAt(int row) const
{
    return qobject_cast<DownOperatorWidget *>(m_table->cellWidget(row, ButtonColumn));
}

MyProgressBar *DownloadDetailWidget::progressAt(int row) const
{
    return qobject_cast<MyProgressBar *>(m_table->cellWidget(row, ProgressColumn));
}

// Hands out a copy, so the caller can walk the tasks without holding the lock.
QList<TaskDownInfo> DownloadDetailWidget::pageTasks()
{
    QMutexLocker lock(&m_mutex);
    return m_tasks;
}

void DownloadDetailWidget::clearTasks()
{
    DownloadTableLook::clearRows(m_table);
    QMutexLocker lock(&m_mutex);
    m_tasks.clear();
}

void DownloadDetailWidget::insertTaskRow(int row, const TaskDownInfo &task)
{
    m_table->insertRow(row);
    m_table->setCellWidget(row, FlagColumn, DownloadTableLook::centredPicture(QStringLiteral(":/download/videoflag")));
    m_table->setCellWidget(row, NameColumn, DownloadTableLook::centredLabel(TaskRange::fileName(task)));
    auto *progress = new MyProgressBar;
    // A rebuilt row keeps the percent its task last reported.
    progress->setValue(qBound(0, task.nProgress, 100));
    m_table->setCellWidget(row, ProgressColumn, progress);
    auto *buttons = new DownOperatorWidget(task);
    // The slots find their row through sender() instead of a bound row number, because numbers
    // shift whenever a row above is removed.
    connect(buttons, &DownOperatorWidget::onClickedContinueButton, this,
            &DownloadDetailWidget::onSlotToolContinueButtonClicked);
    connect(buttons, &DownOperatorWidget::onClickedPauseButton, this,
            &DownloadDetailWidget::onSlotToolPauseButtonClicked);
    connect(buttons, &DownOperatorWidget::onClickedCancelButton, this,
            &DownloadDetailWidget::onSlotToolCancelButtonClicked);
    connect(buttons, &DownOperatorWidget::onClickedOpenDirButton, this,
            &DownloadDetailWidget::onSlotToolOpenDirButtonClicked);
    m_table->setCellWidget(row, ButtonColumn, buttons);
}

void DownloadDetailWidget::setTasks(const QList<TaskDownInfo> &tasks)
{
    clearTasks();
    int row = 0;
    for (const TaskDownInfo &task : tasks) {
        {
            QMutexLocker lock(&m_mutex);
            m_tasks.append(task);
        }
        insertTaskRow(row++, task);
    }
    onSlotCountProgressRate();
}

// Rebuilds the rows from the list alone: Start or Pause follows the entry's nState, the bar its
// nProgress. Must be called with m_mutex free, as pageTasks() locks it.
void DownloadDetailWidget::onSlotRebindRowToButton()
{
    DownloadTableLook::clearRows(m_table);
    const QList<TaskDownInfo> tasks = pageTasks();
    for (int row = 0; row < tasks.size(); ++row)
        insertTaskRow(row, tasks.at(row));
    onSlotCountProgressRate();
}

int DownloadDetailWidget::rowOf(const QWidget *operatorWidget) const
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (m_table->cellWidget(row, ButtonColumn) == operatorWidget)
            return row;
    }
    return -1;
}

// Changes only the row's copy, which has to be read, altered and written back because task()
// returns by value. The list entry is left to the caller.
void DownloadDetailWidget::setRowState(int row, int state)
{
    DownOperatorWidget *buttons = operatorAt(row);
    if (!buttons)
        return;
    TaskDownInfo task = buttons->task();
    task.nState = state;
    buttons->setTask(task);
}

void DownloadDetailWidget::onSlotStartAllDownTask()
{
    // One task per channel: the manager keeps a channel's tasks together, so
    // the first waiting task of each group starts. The first task's own entry
    // keeps its value until an answer or a progress changes it; the others
    // are marked started here. Requests go out once the page's lock is
    // released, as the manager takes its own.
    QList<TaskDownInfo> toStart;
    {
        QMutexLocker lock(&m_mutex);
        if (m_tasks.isEmpty())
            return;
        TaskDownInfo group = m_tasks.first();
        if (group.nState < 1) {
            TaskDownInfo copy = group;
            copy.nState = 1;
            toStart << copy;
        }
        for (TaskDownInfo &task : m_tasks) {
            // Compares with the latest group only, which is why a channel's tasks must be
            // adjacent. With A1, A2, B1, B2 all at 0, A1 is queued, A2 skipped, B1 queued and B2
            // skipped.
            if (TaskRange::sameChannel(task, group))
                continue;
            if (task.nState < 1) {
                task.nState = 1;
                toStart << task;
            }
            // Moves on even when this task was already started, so the waiting tasks behind it on
            // the same channel are skipped too.
            group = task;
        }
    }
    for (const TaskDownInfo &task : qAsConst(toStart))
        emit onSignalStartTask(task, true);
}

void DownloadDetailWidget::onSlotCancelAllDownTask()
{
    // The tasks are copied out before anything is emitted, so the loops below don't depend on rows
    // a slot might change.
    QList<TaskDownInfo> rows;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (DownOperatorWidget *buttons = operatorAt(row))
            rows << buttons->task();
    }
    // All at once: cancelling the tasks one by one would start each waiting
    // one as the one before it went.
    emit onSignalCancelTasks(rows);
    for (const TaskDownInfo &task : qAsConst(rows))
        removePartialFile(task);
    clearTasks();
    onSlotCountProgressRate();
}

// The row has already switched its own face; this only forwards its task, with true for start,
// where the pause slot sends false.
void DownloadDetailWidget::onSlotToolContinueButtonClicked()
{
    if (auto *buttons = qobject_cast<DownOperatorWidget *>(sender()))
        emit onSignalSingleStartTask(buttons->task(), true);
}

void DownloadDetailWidget::onSlotToolPauseButtonClicked()
{
    if (auto *buttons = qobject_cast<DownOperatorWidget *>(sender()))
        emit onSignalSingleStartTask(buttons->task(), false);
}

void DownloadDetailWidget::onSlotToolOpenDirButtonClicked()
{
    auto *buttons = qobject_cast<DownOperatorWidget *>(sender());
    if (!buttons)
        return;
    // The file is shown whether it exists yet or not, as the folder it goes to.
    DownloadFiles::reveal(DownloadFiles::partialPath(buttons->task()));
}

void DownloadDetailWidget::onSlotToolCancelButtonClicked()
{
    auto *buttons = qobject_cast<DownOperatorWidget *>(sender());
    if (!buttons)
        return;
    // Copied first, since the task is still needed to prune the list after its row is gone.
    const TaskDownInfo task = buttons->task();
    emit onSignalCancelTask(task);
    removePartialFile(task);
    DownloadTableLook::removeRow(m_table, rowOf(buttons));
    {
        QMutexLocker lock(&m_mutex);
        // Runs backwards so that removing an entry doesn't shift the ones still to be checked;
        // duplicates go as well. The block frees the lock before the rebuild takes it again.
        for (int i = m_tasks.size() - 1; i >= 0; --i) {
            if (TaskRange::same(m_tasks.at(i), task))
                m_tasks.removeAt(i);
        }
    }
    onSlotRebindRowToButton();
}

void DownloadDetailWidget::removePartialFile(const TaskDownInfo &task)
{
    DownloadFiles::removePath(DownloadFiles::partialPath(task));
}

// Switches the face of the first matching row and sets its bar back to 0. nState and the list
// entry keep their values.
void DownloadDetailWidget::setTaskRunning(const TaskDownInfo &task, bool bStart)
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        DownOperatorWidget *buttons = operatorAt(row);
        if (!buttons || !TaskRange::same(buttons->task(), task))
            continue;
        buttons->showPause(bStart);
        if (MyProgressBar *progress = progressAt(row))
            progress->setValue(0);
        return;
    }
}

// Writes one value to three places: nState of the matching row and list entries, and the row's
// bar.
void DownloadDetailWidget::resetTaskRow(const TaskDownInfo &task, int value)
{
    int answered = -1;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        DownOperatorWidget *buttons = operatorAt(row);
        if (!buttons)
            continue;
        if (TaskRange::same(buttons->task(), task)) {
            setRowState(row, value);
            answered = row;
        } else {
            // Each other row falls back to Start, whatever its channel. One that is still running
            // gets Pause back with its next progress report whose nState is above 0.
            buttons->showPause(false);
        }
    }
    {
        QMutexLocker lock(&m_mutex);
        for (TaskDownInfo &entry : m_tasks) {
            if (TaskRange::same(entry, task))
                entry.nState = value;
        }
    }
    if (answered >= 0) {
        if (MyProgressBar *progress = progressAt(answered))
            progress->setValue(value);
    }
    onSlotCountProgressRate();
}

void DownloadDetailWidget::updateTaskProgress(const TaskDownInfo &task, int percent)
{
    // A negative percent is dropped before it can reach nState or the bar.
    if (percent < 0)
        return;
    int found = -1;
    for (int row = 0; row < m_table->rowCount() && found < 0; ++row) {
        DownOperatorWidget *buttons = operatorAt(row);
        if (!buttons || !TaskRange::sameTask(buttons->task(), task))
            continue;
        found = row;
        TaskDownInfo rowTask = buttons->task();
        // nState takes the percent as well, so a task at 37 no longer passes the "below 1" test of
        // start all.
        rowTask.nState = percent;
        rowTask.nProgress = percent;
        buttons->setTask(rowTask);
        // Tests the reported task's nState, not the row's, which has just been overwritten with
        // the percent.
        if (task.nState > 0)
            buttons->showPause(true);
    }
    {
        QMutexLocker lock(&m_mutex);
        for (TaskDownInfo &entry : m_tasks) {
            if (TaskRange::sameTask(entry, task)) {
                entry.nState = percent;
                entry.nProgress = percent;
            }
        }
    }
    if (found >= 0) {
        if (MyProgressBar *progress = progressAt(found))
            progress->setValue(qMin(percent, 100));
    }
    // From 100 on the task is finished and leaves both table and list. The signal follows with the
    // lock released, so a slot that calls pageTasks() can lock it and no longer finds this task.
    if (percent > 99) {
        DownloadTableLook::removeRow(m_table, found);
        {
            QMutexLocker lock(&m_mutex);
            for (int i = m_tasks.size() - 1; i >= 0; --i) {
                if (TaskRange::sameTask(m_tasks.at(i), task))
                    m_tasks.removeAt(i);
            }
        }
        emit signalNextTaskStart(task);
        update();
    }
    onSlotCountProgressRate();
}

// Works from the bars on screen, not from m_tasks. Bars at 50 and 25 give (150 + 2) / 4 = 38;
// without rows the result is 0, which also avoids dividing by zero.
void DownloadDetailWidget::onSlotCountProgressRate()
{
    const int rows = m_table->rowCount();
    int sum = 0;
    for (int row = 0; row < rows; ++row) {
        if (MyProgressBar *progress = progressAt(row))
            sum += progress->value();
    }
    // The mean of the rows' bars, rounded half up.
    m_overall->setValue(rows > 0 ? (2 * sum + rows) / (2 * rows) : 0);
}

// Drops every row of the task's channel, whatever its time span, while the file handling concerns
// the given task alone and is skipped when deldav is false.
void DownloadDetailWidget::onSlotCancelDeviceTask(TaskDownInfo task, bool deldav)
{
    if (deldav) {
        // A finished file with its row in the store is a download of its own.
        DownloadDBInfo row;
        row.devid = task.nDevId;
        row.chanid = task.nChannel;
        row.start = int(task.tmStart.toSecsSinceEpoch());
        row.stop = int(task.tmEnd.toSecsSinceEpoch());
        const bool recorded = SqlLogDatabase::instance()->findDownload(row);
        // A recorded download keeps its .dav file and loses only the partial one. Otherwise the
        // .dav is tried first, and the partial path only if remove() returns false.
        if (recorded || !DownloadFiles::remove(TaskRange::fileName(task), QStringLiteral(".dav")))
            removePartialFile(task);
    }
    // Goes from the bottom up: with matches in rows 1 and 2, removing 2 first leaves 1 where it
    // was.
    for (int row = m_table->rowCount() - 1; row >= 0; --row) {
        DownOperatorWidget *buttons = operatorAt(row);
        if (!buttons || !TaskRange::sameChannel(buttons->task(), task))
            continue;
        const TaskDownInfo rowTask = buttons->task();
        DownloadTableLook::removeRow(m_table, row);
        QMutexLocker lock(&m_mutex);
        for (int i = m_tasks.size() - 1; i >= 0; --i) {
            if (TaskRange::same(m_tasks.at(i), rowTask))
                m_tasks.removeAt(i);
        }
    }
    onSlotRebindRowToButton();
}

void DownloadDetailWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // One share per column in enum order, adding up to 100; set again on each resize so the
    // columns follow the new width.
    DownloadTableLook::setColumnShares(m_table, {5, 40, 35, 20});
}

void DownloadDetailWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Read at each show, so a changed right takes effect the next time the page appears.
    m_startAll->setEnabled(UserRights::granted(UserRights::kVideoDownload));
}
