/*
 * Runs the download queue behind the dialog's two tabs. A task enters through addTask, is started
 * or stopped by signals from m_detail, and is then driven by device notices, which carry progress,
 * start answers and stops. A task that completes, stalls or loses its device leaves m_queue and
 * becomes a database row, after which m_finished is told by signal. m_mutex guards m_queue and is
 * released before calling a method that takes it again, while m_watchdog looks for tasks without
 * progress as long as the queue holds any.
 */
#include "VideoDownloadWidget.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "CoreClock.h"
#include "CoreText.h"
#include "DEVICENOTICE.h"
#include "DownloadDetailWidget.h"
#include "DownloadFiles.h"
#include "DownloadFinishedWidget.h"
#include "FramelessDrag.h"
#include "LogicMdlCode.h"
#include "RecordAttribute.h"
#include "SqlLogDatabase.h"
#include "TaskRange.h"
#include "UserRights.h"
#include "ZMessageBox.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTextCodec>

#include <algorithm>
#include <cstring>
#include <utility>

VideoDownloadWidget::VideoDownloadWidget(QWidget *parent)
    : TabWidget(parent, false)
    , m_close(new QPushButton(this))
    , m_detail(new DownloadDetailWidget(this))
    , m_finished(new DownloadFinishedWidget(this))
{
    // Without a system frame the window has no title bar, hence the close button and the drag
    // helper made here.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(640, 480);
    new FramelessDrag(this);
    addTab(m_detail, tr("downloading"));
    addTab(m_finished, tr("downloaded"));

    m_close->setFixedSize(20, 20);
    m_close->setStyleSheet(QStringLiteral("QPushButton{ border:none;image:url(:/sysButton/exit); }"
                                          "QPushButton:hover{ image:url(:/sysButton/exit-hover); }"
                                          "QPushButton:pressed{ image:url(:/sysButton/exit-pressed); }"));
    m_close->raise();

    CCommon *common = CCommon::instance();
    connect(common, &CCommon::signalExitApp, this, &QWidget::close);
    // The button only hides the window, so the queue and its downloads go on; leaving the
    // application closes it.
    connect(m_close, &QPushButton::clicked, this, &QWidget::hide);
    connect(common, &CCommon::signalDeviceNotice, this, &VideoDownloadWidget::onSlotNotifyMessage);
    connect(CDevManager::instance(), &CDevManager::signalDeviceChange, this,
            &VideoDownloadWidget::onSlotHandleCancelTask);
    connect(this, &VideoDownloadWidget::onSignalFinishedTask, m_finished,
            &DownloadFinishedWidget::onSignalFinishedTask);
    connect(m_detail, &DownloadDetailWidget::onSignalStartTask, this, &VideoDownloadWidget::onSlotStartTask);
    connect(m_detail, &DownloadDetailWidget::onSignalCancelTask, this, &VideoDownloadWidget::onSlotCancelTask);
    connect(m_detail, &DownloadDetailWidget::onSignalCancelTasks, this, &VideoDownloadWidget::onSlotCancelTasks);
    connect(m_detail, &DownloadDetailWidget::onSignalSingleStartTask, this,
            &VideoDownloadWidget::onSlotSingleStartTask);
    connect(m_detail, &DownloadDetailWidget::signalNextTaskStart, this, &VideoDownloadWidget::onSlotNextTaskStart);
    connect(&m_watchdog, &QTimer::timeout, this, &VideoDownloadWidget::onSlotCheckDownloadTimeout);
    connect(this, &VideoDownloadWidget::signalDealwithTimeoutTask, this,
            &VideoDownloadWidget::onSlotDealwithTimeoutTask);
    connect(this, &TabWidget::currentChanged, this, &VideoDownloadWidget::onSlotTabChanged);

    m_finished->reload();
    // Only the interval is set here. The timer starts with the first task that is started.
    m_watchdog.setInterval(kWatchdogIntervalMs);
}

VideoDownloadWidget::~VideoDownloadWidget()
{
    m_watchdog.stop();
    // Rows still waiting for storeFinishedRows are written now, because Qt drops queued calls to
    // an object that is destroyed.
    if (!m_finishing.isEmpty())
        SqlLogDatabase::instance()->insertDownloads(m_finishing);
    QMutexLocker lock(&m_mutex);
    m_queue.clear();
}

QDateTime VideoDownloadWidget::now()
{
    // Progress stamps and the stall check both use the core's clock, so their difference stays
    // meaningful when the system clock differs.
    return QDateTime::fromSecsSinceEpoch(CoreClock::nowSecs());
}

void VideoDownloadWidget::markStarted(TaskDownInfo &task)
{
    task.nState = 1;
    // The start counts as the first progress. A task that never reports any is therefore also
    // found by the watchdog, kStallSecs after its start.
    task.tmLastProgress = now();
}

// ---------------------------------------------------------------------------
// The queue

void VideoDownloadWidget::addTask(TaskDownInfo &task)
{
    if (!DownloadFiles::checkDownloadRight())
        return;
    {
        // The lock ends with this block, as regroupQueue and taskList below take it themselves.
        QMutexLocker lock(&m_mutex);
        bool busy = false;
        for (const TaskDownInfo &queued : qAsConst(m_queue)) {
            // A range that is already queued is dropped without a log row or a change to the list
            // shown.
            if (TaskRange::same(queued, task))
                return;
            busy = busy || TaskRange::sameChannel(queued, task);
        }
        if (!busy)
            task.nState = 0;
        m_queue.append(task);
    }
    writeAddedLogRow(task);
    regroupQueue();
    // The detail tab gets a snapshot, so it can build its rows without holding the lock.
    QList<TaskDownInfo> copy;
    taskList(copy);
    m_detail->setTasks(copy);
}

void VideoDownloadWidget::regroupQueue()
{
    // The tasks of a channel stand together, in the order they came.
    QMutexLocker lock(&m_mutex);
    QList<TaskDownInfo> rest = m_queue;
    QList<TaskDownInfo> grouped;
    while (!rest.isEmpty()) {
        // A copy, because takeAt removes the element itself from the list. Each round moves one
        // channel's tasks over: A1, B1, A2, B2 becomes A1, A2, B1, B2.
        const TaskDownInfo first = rest.first();
        for (int i = 0; i < rest.size();) {
            if (TaskRange::sameChannel(rest.at(i), first))
                grouped << rest.takeAt(i);
            else
                ++i;
        }
    }
    m_queue = grouped;
}

void VideoDownloadWidget::taskList(QList<TaskDownInfo> &out)
{
    QMutexLocker lock(&m_mutex);
    out = m_queue;
}

void VideoDownloadWidget::refreshDownloaded()
{
    m_finished->reload();
}

void VideoDownloadWidget::onSlotTabChanged(int)
{
}

// ---------------------------------------------------------------------------
// Commands

void VideoDownloadWidget::sendTaskCommand(const TaskDownInfo &task, bool bStart)
{
    // Device, channel and this span together identify a download, so a stop must be built from the
    // same times as its start.
    const RecordAttribute block =
        RecordAttribute::forSpan(task.tmStart.toSecsSinceEpoch(), task.tmEnd.toSecsSinceEpoch());
    CCommon *common = CCommon::instance();
    if (!bStart) {
        common->StopDownload(task.nDevId, task.nChannel, &block);
        return;
    }
    int live = 0, playback = 0;
    // Playback on the channel is ended before the download begins. The same call also returns the
    // live state, which is not used.
    common->GetChannelState(task.nDevId, task.nChannel, 0, &live, &playback);
    if (playback > 0)
        common->StopPlayback(task.nDevId, task.nChannel, 0, 1, 0);
    // A restarted task names its folder again, not the finished file's name:
    // the module names the file, without a suffix until it is complete.
    common->StartDownload(task.nDevId, task.nChannel, &block, DownloadFiles::taskFolder(task), task.nCmdArg);
}

void VideoDownloadWidget::onSlotStartTask(TaskDownInfo task, bool bStart)
{
    // Only starting needs the right; a running download can be stopped without it.
    if (bStart && !DownloadFiles::checkDownloadRight())
        return;
    sendTaskCommand(task, bStart);
    {
        QMutexLocker lock(&m_mutex);
        // Goes through the whole queue without a break, so each entry of the same range gets the
        // new state.
        for (TaskDownInfo &queued : m_queue) {
            if (!TaskRange::same(queued, task))
                continue;
            if (bStart)
                markStarted(queued);
            else
                queued.nState = 0;
        }
    }
    if (bStart)
        startWatchdog();
    else
        stopWatchdogWhenIdle();
    m_detail->setTaskRunning(task, bStart);
}

void VideoDownloadWidget::onSlotSingleStartTask(TaskDownInfo task, bool bStart)
{
    if (bStart) {
        if (!DownloadFiles::checkDownloadRight()) {
            // Nothing is sent when the right is missing, so the row is set back to not running.
            m_detail->setTaskRunning(task, false);
            return;
        }
        onStartChanOneByOneFilter(task);
        startWatchdog();
        return;
    }
    sendTaskCommand(task, false);
    {
        QMutexLocker lock(&m_mutex);
        for (TaskDownInfo &queued : m_queue) {
            if (TaskRange::sameTask(queued, task))
                queued.nState = 0;
        }
    }
    stopWatchdogWhenIdle();
}

void VideoDownloadWidget::onStartChanOneByOneFilter(TaskDownInfo task)
{
    // One download per channel: the others of the channel wait again.
    {
        QMutexLocker lock(&m_mutex);
        // The chosen task belongs to this channel too, so it is stopped and reset along with the
        // others. The start has to follow in a second loop; started inside this one, it could be
        // hit by the stop meant for the old run.
        for (TaskDownInfo &queued : m_queue) {
            if (!TaskRange::sameChannel(queued, task))
                continue;
            sendTaskCommand(queued, false);
            queued.nState = 0;
            // Progress goes back to 0 as well, so a task put back to waiting does not keep the
            // percentage of its interrupted run.
            queued.nProgress = 0;
        }
        for (TaskDownInfo &queued : m_queue) {
            if (TaskRange::sameTask(queued, task)) {
                markStarted(queued);
                // Sending under the lock works because sendTaskCommand does not take m_mutex.
                sendTaskCommand(queued, true);
                break;
            }
        }
    }
    m_detail->setTaskRunning(task, true);
}

void VideoDownloadWidget::onSlotCancelTask(TaskDownInfo task)
{
    {
        QMutexLocker lock(&m_mutex);
        // Runs backwards so that removeAt does not shift entries still to be visited.
        for (int i = m_queue.size() - 1; i >= 0; --i) {
            if (!TaskRange::same(m_queue.at(i), task))
                continue;
            sendTaskCommand(task, false);
            m_queue.removeAt(i);
        }
    }
    // Called once the lock is released, since it takes the lock again. This is how the queue moves
    // on: each single cancel, and each completed or stalled task, lets the next waiting one start.
    onSlotNextTaskStart(task);
}

void VideoDownloadWidget::onSlotCancelTasks(QList<TaskDownInfo> tasks)
{
    {
        QMutexLocker lock(&m_mutex);
        // Unlike a single cancel, cancelling a list does not start a waiting task afterwards.
        for (const TaskDownInfo &task : qAsConst(tasks)) {
            for (int i = m_queue.size() - 1; i >= 0; --i) {
                if (!TaskRange::same(m_queue.at(i), task))
                    continue;
                // A waiting task was never sent: there is nothing to stop.
                if (m_queue.at(i).nState >= 1)
                    sendTaskCommand(m_queue.at(i), false);
                m_queue.removeAt(i);
            }
        }
    }
    stopWatchdogWhenIdle();
}

void VideoDownloadWidget::onSlotNextTaskStart(TaskDownInfo task)
{
    // The first waiting task other than the given one starts. When none
    // waits, every queued task runs already: none is started again, as a
    // second start of a range the module has just completed would begin it
    // anew and leave a stray partial file.
    if (UserRights::granted(UserRights::kVideoDownload)) {
        TaskDownInfo next;
        bool waiting = false;
        {
            QMutexLocker lock(&m_mutex);
            for (TaskDownInfo &queued : m_queue) {
                if (TaskRange::sameTask(queued, task) || queued.nState >= 1)
                    continue;
                // Marked while the lock is held, so another pass over the queue no longer sees
                // this task as waiting. The copy is started after the block, because starting
                // takes the lock again.
                markStarted(queued);
                next = queued;
                waiting = true;
                break;
            }
        }
        if (waiting) {
            onSlotSingleStartTask(next, true);
            m_detail->setTaskRunning(next, true);
        }
    }
    // This also runs when the right is missing or nothing waits: the watchdog follows the queue,
    // not the start just tried.
    QMutexLocker lock(&m_mutex);
    const bool empty = m_queue.isEmpty();
    lock.unlock();
    if (empty)
        m_watchdog.stop();
    else
        startWatchdog();
}

void VideoDownloadWidget::startWatchdog()
{
    // Calling start on a running QTimer begins its interval anew, so frequent starts could keep
    // putting off the check.
    if (!m_watchdog.isActive())
        m_watchdog.start();
}

void VideoDownloadWidget::stopWatchdogWhenIdle()
{
    // Idle means an empty queue. Tasks that only wait keep the timer running, and the check itself
    // passes over them.
    QMutexLocker lock(&m_mutex);
    const bool empty = m_queue.isEmpty();
    lock.unlock();
    if (empty)
        m_watchdog.stop();
}

// ---------------------------------------------------------------------------
// Answers and progress

void VideoDownloadWidget::onSlotNotifyMessage(void *p)
{
    // The pointer arrives untyped through the signal and must be a DEVICENOTICE; null is ignored.
    auto *notice = static_cast<DEVICENOTICE *>(p);
    if (!notice)
        return;
    const int kind = notice->nKind;
    if (kind != LM_DOWNLOAD_START && kind != LM_DOWNLOAD_STOP && kind != LM_DOWNLOAD_PROGRESS)
        return;
    AddRefHolder<DEVICENOTICE> hold(notice);
    // The range the notice is about: device, channel and the block's span.
    // The block stays the notice's: it is only read here.
    RecordAttribute span;
    // The block must be at least as large as a RecordAttribute. A notice without one leaves the
    // span at its default values.
    if (notice->pData)
        std::memcpy(&span, notice->pData, sizeof span);
    TaskDownInfo range;
    range.nDevId = notice->strDevId.toInt();
    // Notices count channels from 0 and tasks from 1, so channel 0 of a notice is channel 1 in the
    // queue.
    range.nChannel = notice->nChannel + 1;
    range.tmStart = QDateTime::fromSecsSinceEpoch(span.llStartTime);
    range.tmEnd = QDateTime::fromSecsSinceEpoch(span.llEndTime);

    switch (kind) {
    case LM_DOWNLOAD_PROGRESS:
        onProgress(range, notice->nExtra60, notice->strText64);
        break;
    case LM_DOWNLOAD_START:
        onStartAnswer(range, notice->nResult == 1);
        break;
    default:
        // Only LM_DOWNLOAD_STOP gets here, as other kinds returned above.
        m_detail->resetTaskRow(range, 0);
        break;
    }
}

void VideoDownloadWidget::onProgress(const TaskDownInfo &range, int percent, const QString &path)
{
    TaskDownInfo task;
    {
        QMutexLocker lock(&m_mutex);
        auto it = std::find_if(m_queue.begin(), m_queue.end(),
                               [&](const TaskDownInfo &queued) { return TaskRange::same(queued, range); });
        // Progress for a range no longer queued, such as a late notice after a cancel, is ignored.
        if (it == m_queue.end())
            return;
        // The first progress names the file and later ones keep that name. A path ending in rec_1
        // gives the name rec_1 and a stored path ending in rec_1.dav. baseName stops at the first
        // dot, so a name with dots would be shortened.
        if (it->strFileName.isEmpty()) {
            const QFileInfo file(path);
            it->strFileName = file.baseName();
            it->strPath = file.absoluteFilePath() + QStringLiteral(".dav");
        }
        it->nState = percent;
        it->nProgress = percent;
        it->tmLastProgress = now();
        // Copied after the update, so the steps outside the lock see the new name, path and
        // progress.
        task = *it;
    }
    if (percent > 99) {
        // Completion takes the same way as a cancel: the task is stopped and removed, and the next
        // waiting one starts. The copy made above still supplies the row after the queue entry is
        // gone.
        onSlotCancelTask(task);
        queueFinishedRow(finishedRow(task, QFileInfo(path).baseName(), percent));
    }
    m_detail->updateTaskProgress(task, percent);
}

void VideoDownloadWidget::onStartAnswer(const TaskDownInfo &range, bool ok)
{
    if (ok) {
        m_detail->resetTaskRow(range, 0);
        return;
    }
    // The task waits again and shows Start, and the operator learns why.
    bool queued = false;
    {
        QMutexLocker lock(&m_mutex);
        for (TaskDownInfo &task : m_queue) {
            if (!TaskRange::same(task, range))
                continue;
            task.nState = 0;
            // An invalid time keeps the task out of the stall check until it is started again.
            task.tmLastProgress = QDateTime();
            queued = true;
            break;
        }
    }
    // A failed start of a task cancelled in the meantime is not reported.
    if (!queued)
        return;
    m_detail->setTaskRunning(range, false);
    // Told once the notice has been handled, so no box opens inside the pump.
    if (m_failedStarts.isEmpty())
        QMetaObject::invokeMethod(this, &VideoDownloadWidget::showFailedStarts, Qt::QueuedConnection);
    // Only the failure that finds the list empty posts showFailedStarts. Three different failures
    // before it runs therefore give one box with three lines, and a repeated name is listed once.
    const QString name = TaskRange::fileName(range);
    if (!m_failedStarts.contains(name))
        m_failedStarts << name;
}

void VideoDownloadWidget::showFailedStarts()
{
    // The list is emptied before the box opens, so a failure arriving while it is shown starts a
    // new list and posts its own call.
    const QStringList names = m_failedStarts;
    m_failedStarts.clear();
    if (names.isEmpty())
        return;
    ZMessageBox::showMessage(tr("The download could not start:\n%1").arg(names.join(QLatin1Char('\n'))),
                             ZMessageBox::Ok);
}

// ---------------------------------------------------------------------------
// Stalls and device changes

void VideoDownloadWidget::onSlotCheckDownloadTimeout()
{
    // Every stalled task is given up on the tick that finds it.
    const qint64 nowSecs = CoreClock::nowSecs();
    // Stalled tasks are collected first and handled after the lock is released, because the
    // handler takes it and removes entries from the queue being walked here.
    QList<TaskDownInfo> stalled;
    {
        QMutexLocker lock(&m_mutex);
        for (const TaskDownInfo &task : qAsConst(m_queue)) {
            // The silence must be longer than kStallSecs; exactly that many seconds is still
            // accepted. Waiting tasks have state 0 and do not count.
            if (task.nDevId > 0 && task.nState > 0 && task.tmLastProgress.isValid()
                && nowSecs - task.tmLastProgress.toSecsSinceEpoch() > kStallSecs)
                stalled << task;
        }
    }
    for (const TaskDownInfo &task : qAsConst(stalled))
        emit signalDealwithTimeoutTask(task);
}

void VideoDownloadWidget::onSlotDealwithTimeoutTask(TaskDownInfo task)
{
    // The stop goes out before the partial file is removed, so the file is not deleted ahead of
    // the command that ends its download.
    onSlotCancelTask(task);
    // Progress overwrites nState with the percentage, so the row records how far the download
    // came, or 1 if no progress had arrived.
    writeFinishedRow(task, task.strFileName, task.nState);
    DownloadFiles::removePath(DownloadFiles::partialPath(task));
    m_detail->updateTaskProgress(task, 100);
    emit onSignalFinishedTask();
}

void VideoDownloadWidget::onSlotHandleCancelTask(int devId, int)
{
    // Any change of the device (login, logout, edit, removal) ends its tasks.
    {
        // Held for the whole loop, which works because neither sendTaskCommand nor
        // writeFinishedRow takes m_mutex.
        QMutexLocker lock(&m_mutex);
        for (int i = 0; i < m_queue.size();) {
            // A copy, since the entry is removed below. After a removal i stays, as the next task
            // has moved into its place.
            const TaskDownInfo task = m_queue.at(i);
            if (task.nDevId != devId) {
                ++i;
                continue;
            }
            sendTaskCommand(task, false);
            writeFinishedRow(task, task.strFileName, task.nState);
            m_detail->onSlotCancelDeviceTask(task, false);
            m_queue.removeAt(i);
        }
    }
    // Sent once after the loop, also when the device had no task.
    emit onSignalFinishedTask();
}

// ---------------------------------------------------------------------------
// Store rows

void VideoDownloadWidget::writeFinishedRow(const TaskDownInfo &task, const QString &name, int pos)
{
    SqlLogDatabase::instance()->insertDownload(finishedRow(task, name, pos));
}

DownloadDBInfo VideoDownloadWidget::finishedRow(const TaskDownInfo &task, const QString &name, int pos)
{
    DownloadDBInfo row;
    // A task given up before its first progress has the name its file gets.
    const QString fileName = name.isEmpty() ? TaskRange::fileName(task) : name;
    // One byte is kept free for the closing NUL. The name is stored in the local 8-bit encoding
    // but the path below in UTF-8, so a reader has to decode the two differently.
    const QByteArray local = encodeCut(fileName, QTextCodec::codecForLocale(), int(sizeof row.name) - 1);
    std::memcpy(row.name, local.constData(), size_t(local.size()));
    const QByteArray time = now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toLocal8Bit();
    std::memcpy(row.time, time.constData(), size_t(qMin(time.size(), int(sizeof row.time) - 1)));
    row.start = int(task.tmStart.toSecsSinceEpoch());
    row.stop = int(task.tmEnd.toSecsSinceEpoch());
    // The last known percentage: above 99 for a completed download, less for one given up.
    row.pos = pos;
    row.devid = task.nDevId;
    row.chanid = task.nChannel;
    const QByteArray path = encodeCut(task.strPath, QTextCodec::codecForName("UTF-8"), int(sizeof row.path) - 1);
    std::memcpy(row.path, path.constData(), size_t(path.size()));
    return row;
}

void VideoDownloadWidget::queueFinishedRow(const DownloadDBInfo &row)
{
    // Tested before the append, so only the first row of a batch posts the call. Rows that follow
    // before it runs join the batch and share one insertDownloads and one signal.
    if (m_finishing.isEmpty())
        QMetaObject::invokeMethod(this, &VideoDownloadWidget::storeFinishedRows, Qt::QueuedConnection);
    m_finishing.append(row);
}

void VideoDownloadWidget::storeFinishedRows()
{
    // Takes the rows and leaves m_finishing empty in one step, so a row queued from now on posts a
    // new call.
    const QList<DownloadDBInfo> rows = std::exchange(m_finishing, {});
    if (rows.isEmpty())
        return;
    SqlLogDatabase::instance()->insertDownloads(rows);
    emit onSignalFinishedTask();
}

void VideoDownloadWidget::writeAddedLogRow(const TaskDownInfo &task)
{
    LogDBInfo log;
    log.type = SqlLogDatabase::LogVideoDownload;
    QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
    const QByteArray time = now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
    std::memcpy(log.alarmtime, time.constData(), size_t(qMin(time.size(), int(sizeof log.alarmtime) - 1)));
    const QString user = CCommon::instance()->GetUserName();
    const QByteArray userBytes = encodeCut(user, utf8, int(sizeof log.user) - 1);
    std::memcpy(log.user, userBytes.constData(), size_t(userBytes.size()));
    // Device 7, channel 2 gives 7_2_ followed by the start time as 14 digits.
    const QString object = QStringLiteral("%1_%2_%3")
                               .arg(task.nDevId)
                               .arg(task.nChannel)
                               .arg(task.tmStart.toString(QStringLiteral("yyyyMMddhhmmss")));
    // The text is translated before it is stored, so the log keeps the language in use when the
    // task was added.
    const QByteArray text = encodeCut(tr("user %1 add new download(%2) task!").arg(user, object), utf8,
                                      int(sizeof log.log) - 1);
    std::memcpy(log.log, text.constData(), size_t(text.size()));
    SqlLogDatabase::instance()->insertLog(log);
}

// ---------------------------------------------------------------------------
// Window

void VideoDownloadWidget::paintEvent(QPaintEvent *event)
{
    TabWidget::paintEvent(event);
}

void VideoDownloadWidget::resizeEvent(QResizeEvent *event)
{
    TabWidget::resizeEvent(event);
    // At the fixed width of 640 the 20-pixel button starts at 610, leaving 10 pixels to the right
    // edge.
    m_close->move(width() - 30, 6);
    // Raised again so that the tab widget's own children do not cover it after their new layout.
    m_close->raise();
}
