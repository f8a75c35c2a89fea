/*
 * Turns queued plan tasks into decoder commands and ties the decoder's answers back to them.
 * addPlanTasks fills one list per level; a pass takes the head task of a list, lets
 * planPushImplement claim an entry in m_openWindList and send the open command, then puts the task
 * back at the rear. The answer reaches onSlotReceiveNoticeFunc, which stores the window id in the
 * entry, and a later pass finds that entry by its sequence number and sends the play command.
 * Until a task has its window id, that number is its only link to an entry. Stopping is final,
 * since m_stop is never reset.
 */
#include "TvWallPushLinkAlarmThread.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "ChannelKey.h"
#include "CoreClock.h"
#include "CoreText.h"
#include "DEVICENOTICE.h"
#include "DecoderWindowSources.h"
#include "DeviceModels.h"
#include "KavoOwnership.h"
#include "LogText.h"
#include "LogicMdlCode.h"
#include "RequesterTags.h"
#include "ServicesLog.h"
#include "TvWallManage.h"

#include <QDebug>
#include <QTimer>

#include <cstring>
#include <new>

namespace {

// Screen ids are fixed 48-byte fields. The bound lets an id that fills the whole field, with no
// terminating zero, still be compared.
bool sameScreen(const char *a, const char *b)
{
    return std::strncmp(a, b, 48) == 0;
}

// Measures the id with the same 48-byte bound as sameScreen, so a full field without a terminator
// is not read past its end.
QString screenText(const char *screenId)
{
    return QString::fromLocal8Bit(screenId, int(qstrnlen(screenId, 48)));
}

// A decoder's screen id, as a log line may carry it.
QString screenLog(const char *screenId)
{
    return logQuoted(screenText(screenId));
}

// False also when no CDevManager exists yet; callers that ignore the result work with the defaults
// of the record they passed in.
bool getDevice(int deviceId, DeviceDBInfo *out)
{
    CDevManager *devices = CDevManager::existing();
    return devices && devices->GetDevice(deviceId, out);
}

// Maps 2 to 1, 6 to 2 and every other value to 0.
int protocolOf(int manufactory)
{
    return manufactory == 2 ? 1 : manufactory == 6 ? 2 : 0;
}

// Indexed by list, not by the level stored in a task: "level0" is the alarm list, whose tasks
// carry level 4. It needs one entry for each of the kLevels lists.
const char *const kLevelNames[] = {"level0", "level1", "level2", "level3"};

} // namespace

// Connects only to a CCommon that already exists. Created before it, the object would get no
// answers, so no task could learn its window id. The slot runs in the thread the object lives in,
// not in run().
TvWallPushLinkAlarmThread::TvWallPushLinkAlarmThread(QObject *parent)
    : QThread(parent)
    , m_tag(RequesterTags::tagFor(this))
{
    if (CCommon *common = CCommon::existing()) {
        connect(common, &CCommon::signalDeviceNotice, this, &TvWallPushLinkAlarmThread::onSlotReceiveNoticeFunc);
        connect(this, &TvWallPushLinkAlarmThread::signalRecyncScene, common, &CCommon::signalRecyncScene);
    }
}

// A QThread must not be destroyed while it runs, so the loop is ended and joined here. Unlike
// stopAndCloseAll this sends no close commands. After stopAndCloseAll, or for a thread never
// started, wait() returns at once.
TvWallPushLinkAlarmThread::~TvWallPushLinkAlarmThread()
{
    m_stop = true;
    {
        QMutexLocker locker(&m_pauseMutex);
        m_wake.wakeAll();
    }
    wait();
}

// Builds the tasks from the wall's master decoder, its first virtual screen and each channel's
// source device.
void TvWallPushLinkAlarmThread::addPlanTasks(int level, int tvWallId, int dwellSecs, const QList<int> &channelKeys)
{
    TvWallManage *walls = TvWallManage::existing();
    if (!walls || level < 0 || level >= kLevels || channelKeys.isEmpty())
        return;
    TvWallDBInfo wall;
    walls->getTvWallById(tvWallId, &wall);
    QList<VirtualScreenDBInfo> screens;
    if (walls->getVirtualScreenList(tvWallId, screens) == 0)
        return;

    // Tasks are collected in a local list first, so the device lookups do not hold the task mutex
    // and stall the loop.
    const qint64 now = CoreClock::nowSecs();
    QList<PushLinkTask> tasks;
    for (int key : channelKeys) {
        int deviceId = 0, way = 0, kind = 0;
        splitChannelKey(key, deviceId, way, kind);
        DeviceDBInfo source;
        getDevice(deviceId, &source);
        PushLinkTask task;
        task.decoderId = wall.master;
        task.tvWallId = tvWallId;
        std::memcpy(task.screenId, screens.first().screenID, sizeof task.screenId);
        // Reverses the order so that a larger number is more important: plan level 0 becomes 4,
        // plan level 3 becomes 1.
        task.level = kLevels - level;
        // A provisional start. It is set again when a window is requested and once more when play
        // is sent, so this value only limits how long a task may wait for a window.
        task.startTime = now;
        task.dwell = dwellSecs;
        task.protocol = protocolOf(source.manufactory);
        writeFieldText(task.address, source.ip);
        task.port = source.port;
        // Ways count from 1 in the key and channels from 0 in the task: way 1 becomes channel 0.
        task.channel = way - 1;
        writeFieldText(task.user, source.user);
        writeFieldText(task.password, source.passwd);
        tasks.append(task);
    }
    QMutexLocker locker(&m_taskMutex);
    // Each prepend goes in front of the one before, so keys 5, 6, 7 are served as 7, 6, 5, ahead
    // of older tasks of the level.
    for (const PushLinkTask &task : qAsConst(tasks))
        m_levels[level].prepend(task);
}

// Holds the task mutex for a whole pass, so callers on the GUI thread see the lists either before
// or after it, never with a task taken out.
void TvWallPushLinkAlarmThread::run()
{
    while (!m_stop) {
        bool pause = true;
        {
            QMutexLocker locker(&m_taskMutex);
            pause = pass(CoreClock::nowSecs());
        }
        // The pause holds no lock: the GUI thread queues and releases meanwhile.
        if (pause) {
            QMutexLocker locker(&m_pauseMutex);
            // Checked again under the pause mutex. The stopping side sets the flag and then wakes
            // under the same mutex, so the wake cannot fall between this check and the wait and be
            // lost.
            if (!m_stop)
                m_wake.wait(&m_pauseMutex, kPassPauseMs);
        }
    }
}

void TvWallPushLinkAlarmThread::runOnePass()
{
    QMutexLocker locker(&m_taskMutex);
    pass(CoreClock::nowSecs());
}

// Serves the head task of each list in turn. An expired task ends the pass at once, so the levels
// after it wait for the next pass, which starts without a pause and begins again at the first
// list.
bool TvWallPushLinkAlarmThread::pass(qint64 now)
{
    bool idle = true;
    for (int i = 0; i < kLevels; ++i) {
        QList<PushLinkTask> &list = m_levels[i];
        if (list.isEmpty())
            continue;
        idle = false;
        // Taken out as a copy, changed by planPushImplement and appended again below. This
        // rotation gives tasks of one level equal turns.
        PushLinkTask task = list.takeFirst();
        // With a dwell of 10, a task queued at 100 whose play is sent at 104 ends at 114, because
        // play restarts the clock. A dwell of 0 ends the task on its first pass, before a window
        // is requested.
        if (now - task.startTime >= task.dwell) {
            qCDebug(lcServices).noquote() << QStringLiteral("TvWallPushLinkAlarmThread::run()---%1----delete task(close window)---")
                                      .arg(QLatin1String(kLevelNames[i]))
                               << task.dwell << task.windowId << task.level << task.decoderId
                               << screenLog(task.screenId);
            // The entry in m_openWindList stays busy until the decoder confirms the close, so its
            // quarter is not handed out before then.
            if (task.windowId >= 1)
                sendClose(task.decoderId, task.screenId, task.windowId, 0);
            return false;
        }
        if (!task.playing)
            planPushImplement(task, now);
        list.append(task);
    }
    // With all lists empty no task owns a window any more. Entries are kept with their rectangles
    // for reuse. This also frees entries whose open was never confirmed; as seq is kept, an id
    // that arrives late is still stored and closed by the next idle pass.
    if (idle) {
        QMutexLocker locker(&m_windowMutex);
        for (OpenWindInfo &window : m_openWindList) {
            if (window.windowId > 0) {
                qCDebug(lcServices).noquote() << "TvWallPushLinkAlarmThread::run()---m_openWindList----delete task(close window)---"
                                   << window.windowId << window.level << window.decoderId
                                   << screenLog(window.screenId);
                sendClose(window.decoderId, window.screenId, window.windowId, 0);
            }
            window.busy = false;
            window.windowId = 0;
        }
    }
    return true;
}

// Moves a task forward by as many steps as it can: claim an entry, pick up the window id, start
// playing. It is called on each pass until the task plays, with the task mutex held; the window
// mutex is taken inside, which keeps the lock order.
void TvWallPushLinkAlarmThread::planPushImplement(PushLinkTask &task, qint64 now)
{
    if (!task.assigned) {
        QMutexLocker locker(&m_windowMutex);
        QList<int> onScreen;
        for (int i = 0; i < m_openWindList.size(); ++i) {
            const OpenWindInfo &window = m_openWindList.at(i);
            if (window.decoderId == task.decoderId && sameScreen(window.screenId, task.screenId))
                onScreen.append(i);
        }
        // The limit counts entries, not open windows, because closed entries stay in the list. A
        // screen therefore gains at most four entries, and later tasks take over free ones.
        if (onScreen.size() < kMaxWindowsPerScreen) {
            VirtualScreenDBInfo screen;
            if (TvWallManage *walls = TvWallManage::existing())
                screen = walls->getVirtualScreen(task.tvWallId, screenText(task.screenId));
            // Quarter n of the screen, in row order.
            const int n = onScreen.size();
            const int width = screen.right - screen.left;
            const int height = screen.bottom - screen.top;
            OpenWindInfo window;
            window.decoderId = task.decoderId;
            std::memcpy(window.screenId, task.screenId, sizeof window.screenId);
            // Multiplying before halving keeps odd sizes whole. On a 1920 by 1080 screen at 0,0, n
            // = 3 gives left 960, top 540, right 1920, bottom 1080; with a width of 1921 the
            // columns still meet at 960 and end at 1921.
            window.rect.left = screen.left + (n % 2) * width / 2;
            window.rect.top = screen.top + (n / 2) * height / 2;
            window.rect.right = screen.left + (n % 2 + 1) * width / 2;
            window.rect.bottom = screen.top + (n / 2 + 1) * height / 2;
            window.seq = ++m_seq;
            window.busy = true;
            // Recorded before the command goes out, so that the answer finds an entry with this
            // seq.
            m_openWindList.append(window);
            task.assigned = true;
            task.windowSeq = window.seq;
            task.startTime = now;
            sendOpen(window.decoderId, window.screenId, window.rect, window.seq);
        } else {
            // If all four entries are busy the task stays unassigned, keeps its start time and
            // tries again on its next turn.
            for (int i : qAsConst(onScreen)) {
                OpenWindInfo &window = m_openWindList[i];
                if (window.busy)
                    continue;
                if (window.windowId > 0)
                    sendClose(window.decoderId, window.screenId, window.windowId, 0);
                // A new number cuts the entry off from its former task, and a zero id keeps the
                // new task from playing into the old window before the open is confirmed.
                window.seq = ++m_seq;
                window.windowId = 0;
                window.busy = true;
                task.assigned = true;
                task.windowSeq = window.seq;
                task.startTime = now;
                sendOpen(window.decoderId, window.screenId, window.rect, window.seq);
                qCDebug(lcServices).noquote() << "TvWallPushLinkAlarmThread::planPushImplement----reuse window----"
                                   << window.rect.left << window.rect.top << window.rect.right
                                   << window.rect.bottom << window.decoderId << screenLog(window.screenId);
                break;
            }
        }
    }

    if (task.assigned) {
        QMutexLocker locker(&m_windowMutex);
        int found = 0;
        for (OpenWindInfo &window : m_openWindList) {
            if (window.decoderId != task.decoderId || !sameScreen(window.screenId, task.screenId))
                continue;
            qCDebug(lcServices).noquote() << "TvWallPushLinkAlarmThread::planPushImplement----find winHandle----" << task.dwell
                               << task.windowId << "----cond----" << window.decoderId << task.decoderId
                               << screenLog(window.screenId) << screenLog(task.screenId) << task.windowSeq
                               << window.seq << window.busy << window.windowId;
            // All three must hold: seq shows that the entry still belongs to this task, busy that
            // it has not been released, and a positive id that the decoder has confirmed the open.
            // Otherwise the task gets id 0 and asks again on its next turn.
            if (window.seq == task.windowSeq && window.busy && window.windowId > 0) {
                window.level = task.level;
                found = window.windowId;
                break;
            }
        }
        task.windowId = found;
    }
    qCDebug(lcServices).noquote() << "TvWallPushLinkAlarmThread::planPushImplement----to winplay----" << task.dwell
                       << task.windowId << task.decoderId << screenLog(task.screenId);

    if (task.windowId > 0 && !task.playing) {
        DeviceDBInfo decoder;
        // Only a wall master plays; on another decoder the task just runs out.
        if (getDevice(task.decoderId, &decoder) && DeviceModels::isTvWallMaster(decoder.devstyle)) {
            // The dwell counts from here, so time spent waiting for the window does not shorten
            // the display.
            task.startTime = now;
            sendPlay(task);
            task.playing = true;
            qCDebug(lcServices).noquote() << QStringLiteral("TvWallPushLinkAlarmThread::planPushImplement----[上墙播放]----")
                               << task.dwell << task.windowId << task.decoderId << screenLog(task.screenId);
        }
    }
}

// The block is handed over with the command and freed here only when there is no CCommon to take
// it. The decoder's answer brings seq back in nExtra60.
void TvWallPushLinkAlarmThread::sendOpen(int decoderId, const char *screenId, const DecoderRect &rect, int seq)
{
    auto *block = static_cast<DecoderRect *>(AllocKavoBlock(sizeof(DecoderRect)));
    if (!block)
        return;
    *block = rect;
    if (CCommon *common = CCommon::existing())
        common->DecoderFreeWindow(1, block, seq, 0, screenText(screenId), QString::number(decoderId), m_tag, 1);
    else
        FreeKavoBlock(block);
}

// Ids of 0 or less are ignored, so callers may pass an entry that has no window yet.
void TvWallPushLinkAlarmThread::sendClose(int decoderId, const char *screenId, int windowId, int sendFlag)
{
    if (windowId <= 0)
        return;
    if (CCommon *common = CCommon::existing())
        common->DecoderFreeWindow(2, nullptr, 0, windowId, screenText(screenId), QString::number(decoderId), m_tag,
                                  sendFlag);
}

void TvWallPushLinkAlarmThread::sendPlay(const PushLinkTask &task)
{
    void *raw = AllocKavoBlock(sizeof(DecoderWindowSources));
    if (!raw)
        return;
    // The allocation is raw memory, so the record is constructed in place to give the fields not
    // set below their initial values.
    auto *block = new (raw) DecoderWindowSources;
    block->nCount = 1;
    DecoderSourceRecord &source = block->sources[0];
    source.nProtocol = task.protocol;
    // Copies the full size of the destination, so the task's arrays must be at least as large as
    // those of the record.
    std::memcpy(source.szAddress, task.address, sizeof source.szAddress);
    source.nPort = task.port;
    std::memcpy(source.szUser, task.user, sizeof source.szUser);
    std::memcpy(source.szPassword, task.password, sizeof source.szPassword);
    source.nChannel = task.channel;
    source.nStreamType = task.stream;
    // Play takes the window id plus one, while close takes the id itself: window 5 is played as 6.
    // The block carries a user and password, hence the credential variant of the free call.
    if (CCommon *common = CCommon::existing())
        common->DecoderWindowPlay(1, task.windowId + 1, block, screenText(task.screenId),
                                  QString::number(task.decoderId), m_tag, 0);
    else
        FreeKavoCredentialBlock(LM_DECODER_WINDOW_PLAY, 0, block);
}

// Handles answers to this object's own commands, told apart by the tag. Only confirmed opens and
// closes change the window list; a play answer just has its data freed.
void TvWallPushLinkAlarmThread::onSlotReceiveNoticeFunc(void *p)
{
    auto *notice = static_cast<DEVICENOTICE *>(p);
    AddRefHolder<DEVICENOTICE> hold(notice);
    if (notice->nParam0 != m_tag)
        return;
    if (notice->nKind == LM_DECODER_OPEN_FREE_WINDOW) {
        FreeKavoNoticeData(notice->nKind, notice->TakeData());
        const int decoderId = notice->strDevId.toInt();
        char screen[48] = {};
        writeFieldText(screen, notice->strText64);
        if (notice->nSubKind == 1 || notice->nSubKind == 2) {
            const bool open = notice->nSubKind == 1;
            qCDebug(lcServices).noquote() << (open ? "TvWallPushLinkAlarmThread::onSlotReceiveNoticeFunc--OpenWindow--"
                                        : "TvWallPushLinkAlarmThread::onSlotReceiveNoticeFunc--CloseWindow--")
                               << notice->nWindow << "--result--" << notice->nResult << logQuoted(notice->strDevId);
            if (notice->nResult == 1) {
                QMutexLocker locker(&m_windowMutex);
                for (OpenWindInfo &window : m_openWindList) {
                    if (window.decoderId != decoderId || !sameScreen(window.screenId, screen))
                        continue;
                    // Opens are matched by seq, since the entry has no id yet; closes are matched
                    // by the id, which frees the entry for another task.
                    if (open && window.seq == notice->nExtra60) {
                        window.windowId = notice->nWindow;
                        break;
                    }
                    if (!open && window.windowId == notice->nWindow) {
                        window.windowId = 0;
                        window.busy = false;
                        break;
                    }
                }
            }
        }
    } else if (notice->nKind == LM_DECODER_WINDOW_PLAY) {
        qCDebug(lcServices).noquote() << "TvWallPushLinkAlarmThread::onSlotReceiveNoticeFunc--ContorlWinPlay--"
                           << notice->nWindow << "--result--" << notice->nResult << logQuoted(notice->strDevId);
        FreeKavoNoticeData(notice->nKind, notice->TakeData());
    } else {
        return;
    }
    // Every open, close or play answer schedules its own signal, failed ones included.
    QTimer::singleShot(kPassPauseMs, this, &TvWallPushLinkAlarmThread::onSlotDelayMessageSendFunc);
}

void TvWallPushLinkAlarmThread::onSlotDelayMessageSendFunc()
{
    emit signalRecyncScene();
}

// Removes the tasks first and then resets the window entries, taking the two mutexes one after the
// other, not nested.
void TvWallPushLinkAlarmThread::clearTaskList(int decoderId, const QString &screenId, int windowId)
{
    if (windowId < 0)
        return;
    char screen[48] = {};
    writeFieldText(screen, screenId);
    auto onScreen = [decoderId, &screen](int taskDecoder, const char *taskScreen) {
        return taskDecoder == decoderId && sameScreen(taskScreen, screen);
    };
    {
        QMutexLocker locker(&m_taskMutex);
        for (int i = 0; i < kLevels; ++i) {
            QList<PushLinkTask> &list = m_levels[i];
            // Runs backwards so that removeAt does not shift the entries still to be checked. The
            // task is a reference into the list, so removal has to come last.
            for (int j = list.size() - 1; j >= 0; --j) {
                const PushLinkTask &task = list.at(j);
                if (!onScreen(task.decoderId, task.screenId))
                    continue;
                if (windowId > 0 && task.windowId != windowId)
                    continue;
                if (task.windowId >= 1)
                    sendClose(task.decoderId, task.screenId, task.windowId, 0);
                if (i == 2)
                    qCDebug(lcServices).noquote() << "TvWallPushLinkAlarmThread::clearTaskList----delete task----"
                                       << task.windowId << task.decoderId << screenLog(task.screenId);
                list.removeAt(j);
            }
        }
    }
    // Also reaches windows the decoder has confirmed but whose task had not yet picked up the id.
    // Reset entries keep their rectangle and can be reused.
    QMutexLocker locker(&m_windowMutex);
    for (OpenWindInfo &window : m_openWindList) {
        if (!onScreen(window.decoderId, window.screenId))
            continue;
        if (windowId > 0 && window.windowId != windowId)
            continue;
        if (window.windowId >= 1)
            sendClose(window.decoderId, window.screenId, window.windowId, 0);
        window.seq = 0;
        window.windowId = 0;
        window.level = 0;
        window.busy = false;
    }
}

void TvWallPushLinkAlarmThread::clearOpenWindows()
{
    QMutexLocker locker(&m_windowMutex);
    m_openWindList.clear();
}

void TvWallPushLinkAlarmThread::stopAndCloseAll()
{
    m_stop = true;
    {
        QMutexLocker locker(&m_pauseMutex);
        m_wake.wakeAll();
    }
    // Joined before the windows are closed, so no pass can open another one behind the loop below.
    // Call it from outside the thread, since a thread cannot wait for itself.
    wait();
    {
        QMutexLocker locker(&m_windowMutex);
        for (const OpenWindInfo &window : qAsConst(m_openWindList))
            sendClose(window.decoderId, window.screenId, window.windowId, 1);
        m_openWindList.clear();
    }
    QMutexLocker locker(&m_taskMutex);
    for (QList<PushLinkTask> &list : m_levels)
        list.clear();
}

int TvWallPushLinkAlarmThread::taskCount() const
{
    QMutexLocker locker(&m_taskMutex);
    int count = 0;
    for (const QList<PushLinkTask> &list : m_levels)
        count += list.size();
    return count;
}

// Returns a snapshot; later changes to the list do not reach it.
QList<OpenWindInfo> TvWallPushLinkAlarmThread::openWindows() const
{
    QMutexLocker locker(&m_windowMutex);
    return m_openWindList;
}
