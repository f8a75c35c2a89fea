#pragma once

#include "OpenWindInfo.h"
#include "PushLinkTask.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

// Shows the channels an event plan pushes to TV walls: per task it opens a
// free window in a quarter of the wall's first virtual screen (at most four
// per screen, then free ones are reused), plays the channel there and closes
// the window after the dwell time. Each pass serves one task of every level,
// the most important first; an idle pass closes every window still open.
//
// The loop runs on the thread; queuing, releasing, stopping and the decoder's
// answers run on the GUI thread, where the object lives. Lock order: task
// mutex, then window mutex. Commands carry the object's requester tag.
class TvWallPushLinkAlarmThread : public QThread
{
    Q_OBJECT
public:
    static constexpr int kPassPauseMs = 200;
    static constexpr int kMaxWindowsPerScreen = 4;
    static constexpr int kLevels = 4;

    explicit TvWallPushLinkAlarmThread(QObject *parent = nullptr);
    ~TvWallPushLinkAlarmThread() override;

    // Queues one task per channel key at the head of the list of the plan
    // level (0 alarm .. 3 notification); nothing for a wall without a virtual
    // screen or another level.
    void addPlanTasks(int level, int tvWallId, int dwellSecs, const QList<int> &channelKeys);
    // Drops the tasks on a decoder window (windowId > 0) or a whole screen
    // (0) and closes their windows; a negative id does nothing.
    void clearTaskList(int decoderId, const QString &screenId, int windowId);
    // Forgets every window opened so far, without closing any.
    void clearOpenWindows();
    // Ends the loop, closes every window that has an id and empties all lists.
    void stopAndCloseAll();

    // One pass of the loop without its pause. The thread runs them itself;
    // tests drive a thread that was not started.
    void runOnePass();
    int taskCount() const;
    QList<OpenWindInfo> openWindows() const;

signals:
    void signalRecyncScene();

public slots:
    void onSlotReceiveNoticeFunc(void *notice);

private slots:
    void onSlotDelayMessageSendFunc();

protected:
    void run() override;

private:
    // Under the task mutex; false when the pass ended early and the next one
    // follows without a pause.
    bool pass(qint64 now);
    void planPushImplement(PushLinkTask &task, qint64 now);
    void sendOpen(int decoderId, const char *screenId, const DecoderRect &rect, int seq);
    void sendClose(int decoderId, const char *screenId, int windowId, int sendFlag);
    void sendPlay(const PushLinkTask &task);

    QList<PushLinkTask> m_levels[kLevels];   // level 4 (alarm) first
    mutable QMutex m_taskMutex;
    QList<OpenWindInfo> m_openWindList;
    mutable QMutex m_windowMutex;           // also guards m_seq
    int m_seq = 0;
    std::atomic<bool> m_stop{false};
    QMutex m_pauseMutex;
    QWaitCondition m_wake;
    int m_tag = 0;
};
