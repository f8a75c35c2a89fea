// Cutting a range of a window's recording into a download task, and the
// marks of the windows' channels.

#include "PlaybackWidget.h"

#include "CCommon.h"
#include "CoreClock.h"
#include "DeviceVideoWidget.h"
#include "DownloadFiles.h"
#include "QVTimeLineWidget.h"
#include "RealTimeMonitor.h"
#include "SqlLogDatabase.h"
#include "StoreText.h"
#include "TaskDownInfo.h"
#include "ZMessageBox.h"

#include <QTextCodec>

#include <cstring>

namespace {

// Turns a range chosen on the time line into a download task, and adds or deletes time marks on a
// window's channel. Cutting takes two steps: onSlotCutRecord switches the mode and resets the
// range, then onSlotCutTimeLine receives the chosen range and hands a task to the device panel.
// Marks go to SqlLogDatabase, and after each change refreshMarks reads the day's marks back and
// signals them to the view. Device and channel for tasks and marks come from the record key of the
// window's binding.
const QString kTextFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QString kDayFormat = QStringLiteral("yyyy-MM-dd");

// The count lives in a local static, set to 0 on first use and only raised here, so task ids start
// at 1 and are not reused within a run.
int &cutTasks()
{
    static int count = 0;
    return count;
}

// The mark's time text in the local 8-bit code page, at most 63 bytes.
void setMarkTime(MarkDBInfo &mark, const QString &text)
{
    const QByteArray bytes = QTextCodec::codecForLocale()->fromUnicode(text).left(int(sizeof mark.time) - 1);
    std::memcpy(mark.time, bytes.constData(), size_t(bytes.size()));
    mark.time[bytes.size()] = '\0';
}

} // namespace

int PlaybackWidget::cutTaskCount()
{
    return cutTasks();
}

void PlaybackWidget::onSlotDownRecord()
{
}

void PlaybackWidget::onSlotCutRecord(bool status)
{
    m_timeLine->setMarkMode(false);
    const int window = selectedWindow();
    const int hWnd = selectedHandle();
    if (window < 1 || hWnd < 1 || windowRecordCount(window) < 1) {
        m_devicePanel->resetCutButton();
        m_timeLine->setCutMode(false);
        ZMessageBox::showMessage(tr("Channel has no records!"), ZMessageBox::Ok);
        return;
    }
    if (status) {
        // Both ends start at the current time, so the range is empty until onSlotCutTimeLine
        // stores the chosen one.
        m_cutStart = m_cutEnd = QDateTime::fromSecsSinceEpoch(CoreClock::nowSecs());
        m_cutMode = true;
    } else {
        m_cutMode = false;
    }
    emit signalEnableCutTimeLine(m_cutMode);
    // Leaving the cut mode ends the window's playback only when the search covers at most four
    // channels; with five or more it plays on.
    if (m_cutMode || m_currentCond.channelList.size() > 4)
        return;
    const WindowBindInfo b = m_results.binding(window);
    CCommon::instance()->StopPlayback(b.nDevId, b.nChannel, 0, 1, b.nStreamFlag);
    CCommon::instance()->ClosePlayback(b.nDevId, b.nChannel, hWnd);
}

void PlaybackWidget::onSlotCutTimeLine(QDateTime tmStart, QDateTime tmStop)
{
    m_cutStart = tmStart;
    m_cutEnd = tmStop;
    const int window = selectedWindow();
    if (window < 1)
        return;
    if (!m_timeLine->hasRecord(window, tmStart, tmStop)) {
        m_devicePanel->resetCutButton();
        return;
    }
    const QString key = m_results.binding(window).strKey;
    int devId = 0, channel = 0;
    if (key.isEmpty() || !PlaybackResults::parseRecordKey(key, &devId, &channel))
        return;
    // The range's times of day on the date the time line shows.
    const QString day = m_timeLine->currentDate().toString(kDayFormat);
    TaskDownInfo task;
    task.nTaskId = ++cutTasks();
    task.nDevId = devId;
    task.nChannel = channel;
    // Only the clock time of the range counts: with 2024-05-01 shown, a start of 2024-05-02
    // 08:15:30 becomes 2024-05-01 08:15:30.
    task.tmStart = QDateTime::fromString(QStringLiteral("%1 %2").arg(day, tmStart.toString(QStringLiteral("hh:mm:ss"))),
                                         kTextFormat);
    task.tmEnd = QDateTime::fromString(QStringLiteral("%1 %2").arg(day, tmStop.toString(QStringLiteral("hh:mm:ss"))),
                                       kTextFormat);
    task.strPath = DownloadFiles::folder();
    m_devicePanel->newDownloadTask(task);
}

void PlaybackWidget::onSlotNewMarkTime(int row, QDateTime time, bool bAdd)
{
    if (row < 1 || row > 36)
        return;
    const QString key = m_results.binding(row).strKey;
    int devId = 0, channel = 0;
    if (key.isEmpty() || !PlaybackResults::parseRecordKey(key, &devId, &channel))
        return;
    // Midnight is what the time line sends when no mark point was chosen.
    if (time.time() == QTime(0, 0, 0)) {
        ZMessageBox::showMessage(tr("Please select a mark at first!"), ZMessageBox::Ok);
        return;
    }
    MarkDBInfo mark;
    mark.devid = devId;
    mark.chanid = channel;
    setMarkTime(mark, QStringLiteral("%1 %2").arg(m_currentDay.date().toString(kDayFormat),
                                                  time.toString(QStringLiteral("hh:mm:ss"))));
    if (bAdd)
        SqlLogDatabase::instance()->insertMark(mark);
    else
        SqlLogDatabase::instance()->deleteMarks(mark);
    refreshMarks(row, devId, channel, m_currentDay.date());
}

void PlaybackWidget::refreshMarks(int window, int devId, int channel, const QDate &day)
{
    MarkDBInfo filter;
    filter.devid = devId;
    filter.chanid = channel;
    setMarkTime(filter, day.toString(kDayFormat));
    MarkDBInfo *rows = nullptr;
    int count = 0;
    // The rows belong to the database call and must go back through releaseRecords, so their times
    // are copied into marks first.
    SqlLogDatabase::instance()->selectMarks(filter, rows, count);
    QList<QDateTime> marks;
    // strnlen bounds the read to the array, even if a stored time has no terminator.
    for (int i = 0; i < count; ++i)
        marks << QDateTime::fromString(QString::fromLocal8Bit(rows[i].time, int(strnlen(rows[i].time, sizeof rows[i].time))),
                                       kTextFormat);
    SqlLogDatabase::releaseRecords(rows, count);
    // An empty list is sent too, so the view also learns that the last mark is gone.
    emit signalRefreshMarkInfo(window, marks);
}
