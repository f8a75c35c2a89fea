#pragma once

#include "IAddRefAble.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>

struct Kavo_Proto_t;
class CustomTimer;
class DEVICENOTICE;
class ILogicMdl;

// The one process-wide service object: it alone holds the logic-module
// interface, turns the module's messages into reference-counted notices on the
// GUI thread, wraps every command to the module and relays application-wide
// signals between pages.
class CCommon : public IAddRefAble
{
    Q_OBJECT
public:
    static CCommon *instance();
    // The existing object or null; never creates one (callback threads, teardown).
    static CCommon *existing();
    static void release();

    // Sends one record to the module. Without an interface nothing is sent and
    // the call returns 0, as if it had sent.
    int SendCommand(const Kavo_Proto_t &rec, int flag);

    // --- message callback and notice pump ---
    static void onLogicMdlMessage(const Kavo_Proto_t *msg, void *user);
    void StartNoticePump();
    // One pump step: converts and emits what was queued when the step began.
    void ProcessNotice();
    // Releases the delayed notices at the head of the list whose time is up.
    void ReleaseDelayedNotices();
    // Hands a notice the client built itself (one reference already taken) to
    // the receivers and then to the delayed list.
    void EmitOwnNotice(DEVICENOTICE *notice);

    int TakeAlarmNotices(QList<DEVICENOTICE *> &list);
    void StorePlayTime(int handle, qint64 time);
    qint64 GetPlaybackTime(int handle);
    void RemovePlayTime(int handle);
    void ClearPlayTimes();

    int delayedNoticeCount();
    bool IsSearchRunning() const { return m_bSearchRunning; }
    void SetSearchRunning(bool running) { m_bSearchRunning = running; }

    // --- decoder scene plan (sent by the virtual-matrix follow-up) ---
    void DecoderSetScenePlan(int kind, int value5, const int &value4, void *block,
                             const QString &text2, const QString &text1, int extra, int sendFlag);

    // --- notifications relayed to the pages ---
    void NotifyFaceLibChanged();
    void NotifyAppReboot();

    bool IsAppRebooting() const { return m_bRebooting; }
    void SetAppRebooting(bool rebooting) { m_bRebooting = rebooting; }

    static constexpr int kPumpIntervalMs = 100;
    static constexpr int kPumpBudgetMs = 20;
    static constexpr qint64 kNoticeKeepSecs = 30;

signals:
    void signalExitApp();
    void signalPtz3dSit(bool);
    void signalAppInitFinished();
    void signalAppReboot();
    void signalDeviceNotice(void *notice);
    void addNewViewSuccessSignal(int);
    void delPlanViewSignal(int);
    void modifyPlanviewSuccessSignal(int);
    void planviewCheckStateSignal(int, int);
    void signalDeviceDown(int nDevId);
    void signalSynchroTime();
    void signal_basicdeviceCancel();
    void signal_fileconfigCancle();
    void fullScreenSignal(bool);
    void closeVolume();
    void signalUpdateLevelStatistic(int level, int count);
    void signalEmapChanged();
    void signalTvWallEnable();
    void signalRecyncScene();
    void signalDragPlayPlanView(int, QString);
    void signalAlarmPicDownload(int nDev, QString index, QString path);
    void signalFaceLibChanged();

private slots:
    void onCustomTimer();

private:
    CCommon();
    ~CCommon() override;

    void setUpStorePaths();
    void convertAndEmit(Kavo_Proto_t *rec, DEVICENOTICE *notice);
    void sendVirtualMatrixScenes(DEVICENOTICE *notice);
    void appendDelayed(DEVICENOTICE *notice);
    void appendAlarm(DEVICENOTICE *notice);

    QList<DEVICENOTICE *> m_alarmNotices;
    QMutex m_alarmMutex;
    QMap<int, qint64> m_playTimes;
    QMutex m_playTimeMutex;
    QList<DEVICENOTICE *> m_delayedNotices;
    QMutex m_delayedMutex;
    bool m_bSearchRunning = false;
    bool m_bRebooting = false;
    CustomTimer *m_pCustomTimer = nullptr;
    ILogicMdl *m_pLogicMdl = nullptr;
};
