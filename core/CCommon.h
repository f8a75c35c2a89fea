#pragma once

#include "AlarmQueue.h"
#include "ChannelBindDBInfo.h"
#include "EventDBInfo.h"
#include "GuardedInterface.h"
#include "IAddRefAble.h"
#include "IAlarmChangeListener.h"
#include "PlanViewDBInfo.h"
#include "PlanViewDatabase.h"
#include "PresetPointDBInfo.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVector>

#include <cstdint>

struct CUS_RECT;
struct DeviceDBInfo;
struct Kavo_Proto_t;
struct KORNET_FACE_BATCH_ADD;
struct KORNET_FACE_IMAGE;
struct KORNET_FACE_LIBRARY;
struct KORNET_FACE_PERSON;
struct KORNET_FACE_PERSON_COND;
struct KORNET_FACE_RESULT;
struct KORNET_FACE_SEARCH_COND;
struct KORNET_FACELIB_TRANSFER;
struct PLAYDATA;
struct RecordAttribute;
class CustomTimer;
class DEVICENOTICE;
class ILogicMdl;
class QWidget;
class ILivePage;
class IVideoGrid;

// The one process-wide service object: it alone holds the logic-module
// interface, turns the module's messages into reference-counted notices on the
// GUI thread, wraps every command to the module and relays application-wide
// signals between pages.
//
// Senders fill one command record each (device id as decimal text, channels
// 1-based from the caller and 0-based on the wire). Only the senders that need
// a usable device check it (GetDeviceState gives 1) and then return -1 without
// sending; every other sender sends regardless and the reply carries the
// verdict. Without an interface nothing is sent and senders return as if sent.
class CCommon : public IAddRefAble, public IAlarmChangeListener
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

    // The module stops: when this returns, its threads have ended and it
    // delivers nothing more, so that whatever it delivered is in the alarm
    // queue and the pump's list. The client's end calls it before anything
    // the module delivers to goes; the interface itself goes with this object.
    void StopLogicMdl();

    // --- message callback and notice pump ---
    static void onLogicMdlMessage(const Kavo_Proto_t *msg, void *user);
    void StartNoticePump();
    // One pump step: converts and emits what was queued when the step began.
    void ProcessNotice();
    // Releases the delayed notices at the head of the list whose time is up.
    void ReleaseDelayedNotices();
    // Hands a notice the client built itself (one reference already taken) to
    // the receivers and then to the delayed list. Safe from any thread: from
    // another one the receivers get it on the GUI thread, and the queued
    // delivery holds a reference of its own until it has run.
    void EmitOwnNotice(DEVICENOTICE *notice);

    // Appends the alarms the callback queued since the last take, oldest
    // first, those not subscribed left out; the caller owns one reference of
    // each.
    int TakeAlarmNotices(QList<DEVICENOTICE *> &list);
    // Drops the alarms of the device the callback queued and no take has
    // taken yet (its data was deleted).
    void DropDeviceAlarms(int deviceId);
    void StorePlayTime(int handle, qint64 time);
    qint64 GetPlaybackTime(int handle);
    void RemovePlayTime(int handle);
    void ClearPlayTimes();

    int delayedNoticeCount();

    // --- device login and state (safe from the device manager's login thread) ---
    int LoginDevice(const DeviceDBInfo &device, bool sync);
    void ModifyDevice(const DeviceDBInfo &device);
    int LogoutDevice(int devId, int devclass);
    // False when a search is still running (nothing sent).
    bool SearchOnlineDevice(const int &mode);
    // A search without answer counts as running for kSearchTimeoutSecs only.
    bool IsSearchRunning();
    void SetSearchRunning(bool running);
    // Logins and modifications whose answer has not come yet.
    int PendingLoginCount();
    // Answers every login or modification that has waited kLoginTimeoutSecs with
    // a time-out notice of its own code; run by every pump tick.
    void CheckPendingTimeouts();

    int GetDeviceState(const int &devId, int *state, int *out2 = nullptr, int *out3 = nullptr,
                       int *out4 = nullptr, int *out5 = nullptr);
    void GetChannelState(const int &devId, int wayNum, int streamKind, int *out1,
                         int *out2 = nullptr, int *out3 = nullptr, int *out4 = nullptr);
    void SetAlarmVideoLocalAbility(const QString &devId, bool enable);

    // --- the logged-in user: name, id and rights; never the password ---
    bool SetLoginUser(const QString &name, int userId, int rights);
    // The password is not kept: checks go through the user store.
    bool SetLoginUser(const QString &name, const QString &password, int rights);
    int GetUserRight() const { return m_nUserRight; }
    int GetUserId() const { return m_nUserId; }
    QString GetUserName() const;
    // Fills the name; no password is kept, so the password stays empty and the
    // answer is false. Re-checks go through SqlLogDatabase::verifyPassword.
    bool GetUserAccount(QString &name, QString &password) const;
    void UpdateUserRight(const QString &name, int rights);

    // --- flags and values for the pages ---
    void SetPlanViewEditing(bool editing) { m_bPlanViewEditing = editing; }
    bool IsPlanViewEditing() const { return m_bPlanViewEditing; }
    void SetPlanEventEditing(bool editing) { m_bPlanEventEditing = editing; }
    bool IsPlanEventEditing() const { return m_bPlanEventEditing; }
    bool IsAppRebooting() const { return m_bRebooting; }
    void SetAppRebooting(bool rebooting) { m_bRebooting = rebooting; }
    void SetCurrentLivePage(int page) { m_nCurrentLivePage = page; }
    int GetCurrentLivePage() const { return m_nCurrentLivePage; }
    void SetPtzSpeed(int page, int speed);
    int GetPtzSpeed(int page) const;

    // --- live video ---
    // What the snapshot and local-recording senders return, sending nothing,
    // for a folder whose path does not fit its field: a cut path would name
    // another folder.
    static constexpr int kPathTooLong = -2;
    int StartRealPlay(const PLAYDATA &target, int streamType, int wayNum, int devId, int ignored,
                      int groupId);
    int StopRealPlay(int hWnd, int streamType, int wayNum, int devId, bool keepRegistered);
    int CapturePicture(const int &wayNum, const int &streamType, const int &hWnd, const int &devId,
                       const QString &path);
    int CapturePlaybackPicture(const int &devId, const int &wayNum, const int &hWnd,
                               const QString &path, int streamType);
    int DigitalZoom(const int &streamType, const int &on, const int &devId, const int &hWnd,
                    const int &hWnd2, const CUS_RECT &rect, int playbackMode, int ignored);
    int StartLocalRecord(const int &wayNum, const int &streamType, const int &devId,
                         const QString &path, const int &extra, int sendFlag);
    int StopLocalRecord(const int &wayNum, const int &streamType, const int &devId, int sendFlag);
    int StartTalk(const int &devId, const int &mode, const int &wayNum);
    int StopTalk(const int &devId, const int &wayNum);
    int OpenSound(const int &devId, const int &wayNum, const int &hWnd);
    int CloseSound();
    int SetVolume(const int &devId, const int &wayNum, const int &hWnd, const int &volume);
    void GetVolume(const int &devId, const int &wayNum, const int &hWnd, int &volume);
    int GetSoundStatus(int *out1, int *out2, int *state, int *devId, int *wayNum, int *out6,
                       int *out7);
    // The channel passes unchanged here, unlike every other operation.
    int GetStreamInfo(int hWnd, int devId, int wayNum, int *streamType, int *bytesPerSecond);
    int GetVideoSize(int hWnd, const int &streamType, int *width, int *height);
    // The module's channel control for a channel (1-based here): mode 1 with
    // an int preset to -1 asks for the channel's PTZ-link partner (its 0-based
    // way, -1 none); mode 2 with four int32 sends a PTZ-link rectangle in
    // 1/8192 of the picture.
    int SwitchStream(int devId, int wayNum, int mode, void *io);

    // --- playback, local files and downloads ---
    int SearchRecordFile(const int &typeHigh, const int &typeLow, const int &wayNum,
                         const QString &startTime, const QString &endTime, const int &devId,
                         const QString &condition, int advanced);
    int StartPlayback(const int &hWnd, const int &wayNum, const int &devId,
                      const RecordAttribute &segment, int mode);
    int PausePlayback(const int &wayNum, const int &hWnd, const int &devId, int pause);
    int StopPlayback(int devId, int wayNum, int hWnd, int sendFlag, int extra);
    int ClosePlayback(const int &devId, const int &wayNum, int hWnd);
    int SyncPlayback(const int &devId, const int &hWnd, const int &wayNum, const int &time);
    void StartPlaybackSave(int hWnd, int mode, const QString &path);
    void StopPlaybackSave(int hWnd);
    void StartDownload(const int &devId, int wayNum, const RecordAttribute *segment,
                       const QString &path, int extra);
    void StopDownload(const int &devId, const int &wayNum, const RecordAttribute *segment);
    int PlaybackFast(int hWnd);
    int PlaybackSlow(int hWnd);
    int PlaybackNormal(int hWnd);
    int PlaybackStepFrame(int hWnd, int back);
    qint64 GetWindowPlayState(int mode, int hWnd, int *out1, int *out2, int *out3, int *out4,
                              int *out5, int *out6);
    int LocalPlayOpenFile(int hWnd, const QString &path, int flag);
    int LocalPlayStop(int hWnd);
    int LocalPlayPause(int hWnd);
    int LocalPlayFast(int hWnd);
    int LocalPlaySlow(int hWnd);
    int LocalPlayNormal(int hWnd);
    int LocalPlayStepFrame(int hWnd, int back);
    int LocalPlaySetPos(int hWnd, float fraction);
    double LocalPlayGetPos(int hWnd);
    int LocalPlayGetTotalTime(int hWnd);
    int LocalPlayGetPlayedTime(int hWnd);

    // --- PTZ ---
    int PtzMove(const int &devId, const int &direction, const int &wayNum, const int &speed, int on);
    void PtzLens(const int &devId, const int &wayNum, const int &operation, const int &item,
                 const int &speed, int on);
    void PtzPreset(const int &devId, const int &wayNum, const int &command, const QString &name,
                   const int &number);
    void Ptz3DPosition(const int &devId, int wayNum, int code, int x, int y);
    void PtzLineScan(const int &devId, int wayNum, int command, bool start);
    void PtzLocus(const int &devId, int wayNum, int command, const QString &name,
                  const int &number, bool start);

    // --- decoders and TV walls ---
    // Blocks handed in pass to the module with the command; the caller never
    // frees them (a sender that skips frees what it was given). extra rides in
    // nArg0 and comes back as the notice's nParam0: pass a RequesterTags tag.
    // requester: the tag the answer carries back, so that only the asking
    // screen takes it.
    void DecoderQueryScene(int value1, int value2, int decoderId, int requester = 0);
    void DecoderQueryScreen(int value1, int screenIndex, int decoderId, int requester = 0);
    void DecoderSetSplit(int screen, int windowCount, int decoderId, bool roundUp);
    void DecoderSetFullScreen(int screen, int window, int decoderId);
    void DecoderPlayOnWindow(void *data, int decoderId, int window1, int window2);
    void DecoderStartPolling(void *data, int decoderId);
    void DecoderStopWindow(int window1, int window2, int decoderId);
    void DecoderStopAll(int decoderId);
    void DecoderRefreshNodes(int kind, void *block, const QString &text1, int extra, int sendFlag);
    // action 1 links the node described by linkParam (a heap NVD_LINK_PARAM);
    // action 2 unlinks the node whose id is text2.
    void ModifyNVDecoder(int action, void *linkParam, const QString &text2, const QString &master,
                         int extra, int sendFlag);
    void DecoderGetNodeInfo(void *buffer, const QString &text1, int extra, int sendFlag);
    void DecoderPositionNode(int value, const QString &text2, const QString &text1, int extra,
                             int sendFlag);
    void DecoderGetMonitorInfo(void *buffer, const QString &text1, int extra, int sendFlag);
    void DecoderCreateTvWall(int kind, void *block, const QString &text1, int extra, int sendFlag);
    void DecoderGetVirtualInfo(int kind, void *buffer, const QString &text1, int extra,
                               int sendFlag);
    void DecoderFreeWindow(int operation, void *record, int value4, int windowId,
                           const QString &text2, const QString &text1, int extra, int sendFlag);
    void DecoderWindowControl(int windowId, const QString &text2, const QString &text1, int extra,
                              int sendFlag);
    void DecoderWindowPlay(int kind, int window, void *windowRecord, const QString &text2,
                           const QString &text1, int extra, int sendFlag);
    void DecoderScreenPlay(int kind, void *screenRecord, const QString &text2,
                           const QString &text1, int extra, int sendFlag);
    void DecoderSetScenePlan(int kind, int value5, const int &value4, void *block,
                             const QString &text2, const QString &text1, int extra, int sendFlag);
    // The layout code of a window count; 0 when exact and the count has none.
    static int SplitCodeForCount(int windowCount, bool roundUp);

    // --- face libraries and features (direct calls to a face-match box) ---
    int AddFaceLibrary(int devId, const KORNET_FACE_LIBRARY *library, char *idOut, int idOutSize);
    int GetFaceLibraries(int devId, KORNET_FACE_LIBRARY *buffer, int capacity, int *count,
                         int waitMs);
    int ModifyFaceLibrary(int devId, const KORNET_FACE_LIBRARY *library);
    int DeleteFaceLibrary(int devId, const char *libId);
    int AddPerson(int devId, const char *libId, const void *personData, char *personIdOut,
                  int outSize);
    int ModifyPerson(int devId, const char *personId, const void *personData);
    int DeletePerson(int devId, const char *personId);
    int QueryPersons(int devId, const KORNET_FACE_PERSON_COND *condition,
                     KORNET_FACE_PERSON *buffer, int capacity, int *count);
    int AddFaceImage(int devId, const char *personId, const char *picture, int length,
                     char *faceIdOut, int outSize);
    int GetFaceImage(int devId, const KORNET_FACE_IMAGE *face, const char *localPath,
                     int pathLength, int *sizeOut);
    int DeleteFaceImage(int devId, const KORNET_FACE_IMAGE *face);
    int StartFaceLibExport(int devId, const KORNET_FACELIB_TRANSFER *request);
    int ExportFaceLibData(int devId, int handle, int run);
    int StartFaceLibImport(int devId, const KORNET_FACELIB_TRANSFER *request);
    int ImportFaceLibData(int devId, int handle, int run);
    int StartBatchAddPerson(int devId, const KORNET_FACE_BATCH_ADD *request);
    int BatchAddPersonData(int devId, int handle, int run);
    int SearchFaceRecords(int devId, const KORNET_FACE_SEARCH_COND *condition,
                          KORNET_FACE_RESULT *buffer, int capacity, int *count);
    unsigned GetFaceFeatureSize();
    int ExtractFaceFeature(const char *picPathUtf8, const unsigned char *rgb24, int arg3, int arg4,
                           int width, int height, int byteCount, void *feature);

    // --- guests, visitors, gates, alarm records, sub-stations ---
    void AddGuestToDevice(int value, void *guest);
    // Takes a deleted guest's face out of the module (903, action 0).
    void RemoveGuestFromDevice(int personId);
    void SendVisitorRecord(int value, void *record, int value2, int value3);
    int ControlGate(int door, int state, int devId);
    int DownloadAlarmPic(int devId, const char *index);
    void StartAlarmRecord(const QString &devId, int wayNum, int hWnd,
                          const RecordAttribute *segment, int extra);
    void StopAlarmRecord(const QString &devId, int wayNum, int hWnd, int extra);
    // The device whose door 1 the visitor pages open: "system/gatedevice"
    // in config.ini, 0 (none) when unset.
    int GetGateDeviceId() const;
    void SetAlarmVideoLocalPause(const QString &devId, int wayNum, int pause);
    int GetPictureRuleInfo(const QString &path, void *ruleBlock, int mode, int *out);
    int SlaveServerControl(int devId, void *channels);
    // Names above 16 UTF-8 bytes or passwords above 888 do not fit the block:
    // refused with -1 instead of being sent cut.
    int AddSlaveUser(int devId, const QString &user, const QString &password);
    int ModifySlaveUser(int devId, const QString &user, const QString &password);

    // --- plan-view and preset cache ---
    // Plan views and channel bindings each sit under their own mutex, the
    // editor's working copy under a third; no operation holds two at once.
    // The preset cache takes no lock: it is used on the GUI thread only.
    bool ReloadPlanViews();
    void AddPlanView(const PlanViewDBInfo &view);
    void RemovePlanView(const int &planviewId);
    // The first record of planviewId takes every field of view, its number too.
    void UpdatePlanView(const int &planviewId, const PlanViewDBInfo &view);
    // out is left as it was when there is no such plan view.
    void GetPlanView(const int &planviewId, PlanViewDBInfo *out);
    bool FindPlanViewByName(const QString &name, PlanViewDBInfo *out);
    // New heap copies, in cache order; the caller deletes them.
    void GetPlanViews(QList<PlanViewDBInfo *> &out);
    // 0 for an empty cache.
    int GetMaxPlanViewId();
    // The id a plan view added now takes: the largest plus one while that
    // stays a plan-view id, else the lowest free one; 0 when none is free.
    int NewPlanViewId();
    bool HasPlanView(int planviewId);
    bool HasPlanViewWithWndNum(int wndNum);
    QString GetPlanViewName(int planviewId);
    // -1 when there is no such plan view.
    int GetPlanViewWndNum(int planviewId);

    // False when memory ran out; the bindings read so far stay cached.
    bool ReloadChannelBinds();
    void GetChannelBindsByPlanView(int planViewId, QList<ChannelBindDBInfo> &out);

    void ReloadPresetPoints();
    void AddPresetPoint(const PresetPointDBInfo &point);
    void RemovePresetPoint(int presetPointId);
    // When several records have the number, the last one wins.
    void GetPresetPoint(PresetPointDBInfo *out, int presetPointId);
    void GetPresetPoints(QList<PresetPointDBInfo> &out, int myDevice, int waynum);
    int GetMaxPresetPointId();
    bool HasPresetPoint(const QString &name, int presetPointId);

    // --- the plan-view editor's working copy ---
    // load: reads the plan view and adds its bindings to the editor's windows
    // (way numbers of a TV-wall plan view raised by one); the tour then
    // switches every window at its next step. The edited id becomes planviewId.
    void SetEditPlanView(int planviewId, bool load);
    void ClearEditPlanView();
    // window 0 or less: every window, and the tour starts afresh.
    void ClearEditChannelBinds(int window);
    void AddEditChannelBind(int window, const ChannelBindDBInfo &bind);
    void SetEditChannelBinds(const QMap<int, QList<ChannelBindDBInfo>> &binds);
    void GetEditChannelBinds(QMap<int, QList<ChannelBindDBInfo>> &out);
    void RemoveEditDeviceBinds(int deviceId);
    void UpdatePlanViewStreamType(int window, int streamType);
    void UpdatePlanViewPlayTime(int window, int playTime);
    int GetEditPlanViewId();
    PlanViewDBInfo GetEditPlanView();
    // Reads the plan view's bindings from the store into out by window; no
    // member is touched.
    bool LoadPlanViewBinds(int planviewId, QMap<int, QList<ChannelBindDBInfo>> &out);

    // --- live-page polling and the preview tour ---
    // page 1..4; the main window hands over its live pages.
    void SetLivePageWidget(int page, ILivePage *widget);
    // The plan-view editor's preview grid, which the preview tour drives.
    void SetPreviewMonitor(IVideoGrid *monitor);
    // page 0..3. Hands the plan view's bindings to the page's windows, which
    // then cycle through them; an empty plan view is reported to the operator.
    // Callers stop the page first.
    void PlayPlanView(int planviewId, int page);
    void StopPlanView(int page);
    // -1 when nothing plays on page 0..3.
    int GetPlayingPlanViewId(int page);
    void SetPollingPage1(bool on);
    void SetPollingPage2(bool on);
    void SetPollingPage3(bool on);
    void SetPollingPage4(bool on);
    // page 1..4; any other page is empty.
    bool IsScreenPollingEmpty(int page);
    // page 1..4. Reaches the windows' own lists when the page hands them over again.
    void SetWindowPollingHold(int page, int window, int hold);
    // From the four pages and then from the editor.
    void RemoveDeviceBinds(int deviceId);
    void StartTourTimer();
    void StopTourTimer();
    bool IsTourTimerActive() const { return m_tourTimer.isActive(); }
    void SetPlanViewPreviewState(int state) { m_nPreviewState = state; }
    int GetPlanViewPreviewState() const { return m_nPreviewState; }

    static constexpr int kTourIntervalMs = 1000;

    // --- notifications relayed to the pages ---
    void NotifyFaceLibChanged();
    void NotifyAppReboot();
    // After the alarm store updated an alarm: the level statistics, then the event.
    void NotifyEventChanged(const EventDBInfo &event, bool levelRaised) override;

    static constexpr int kPumpIntervalMs = 100;
    static constexpr int kPumpBudgetMs = 20;
    static constexpr qint64 kNoticeKeepSecs = 30;
    // Alarm notices and detail blocks whose memory is kept for reuse however
    // small the last burst was.
    static constexpr int kSpareAlarmDetails = 64;
    static constexpr qint64 kLoginTimeoutSecs = 60;
    static constexpr qint64 kSearchTimeoutSecs = 30;
    // The login time-out code the pages already show as a time-out.
    static constexpr int kLoginTimeoutResult = -9930;
    // Result of a failed face-terminal login.
    static constexpr int kGateLoginFailed = 99;

public slots:
    // Sends a clock synchronisation to every device of the device table.
    void DevVerifyTime();
    // One step of the preview tour over the editor's bindings.
    void RunTourStep();

signals:
    void signalExitApp();
    void signalPtz3dSit(bool);
    void signalAppInitFinished();
    void signalAppReboot();
    // The logged-in user's rights changed (a login, or an edit of the user or
    // of the user's role): pages that show what a right allows follow it.
    void signalUserRightChanged(int rights);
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
    void signalEventChanged(EventDBInfo info);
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

    // Helpers of the senders.
    bool deviceUsable(int devId);
    int sendDeviceRecord(int code, const DeviceDBInfo &device, int64_t llArg);
    void emitGateNotice(int code, int devId, int result, const QString &devKey);
    void notePendingLogin(int devId, int code);
    void clearPendingLogin(const QString &devId, int code);
    int sendDecoderCommand(int code, int subKind, int decoderId, int arg4, int arg5, void *block,
                           int requester = 0);
    int sendSlaveUser(int devId, int action, const QString &user, const QString &password);
    void setPollingPage(int page, bool on);
    IVideoGrid *pageMonitor(int page) const;

    struct PendingLogin
    {
        int code = 0;
        qint64 sentSecs = 0;
    };

    // Alarms of the alarm road until the alarm list takes them.
    AlarmQueue m_alarmQueue;
    QMap<int, qint64> m_playTimes;
    QMutex m_playTimeMutex;
    struct DelayedNotice
    {
        DEVICENOTICE *notice = nullptr;
        qint64 keptSinceMs = 0;     // on the monotonic clock
    };
    QList<DelayedNotice> m_delayedNotices;
    QMutex m_delayedMutex;
    QHash<int, PendingLogin> m_pendingLogins;
    QMutex m_pendingMutex;
    bool m_bSearchRunning = false;
    qint64 m_searchStartedSecs = 0;
    bool m_bRebooting = false;
    bool m_bPlanViewEditing = false;
    bool m_bPlanEventEditing = false;
    int m_nCurrentLivePage = 0;
    int m_ptzSpeeds[4] = {4, 4, 4, 4};
    QByteArray m_userName;
    int m_nUserId = 0;
    int m_nUserRight = 0;
    CustomTimer *m_pCustomTimer = nullptr;
    ILogicMdl *m_pLogicMdl = nullptr;
    bool m_bLogicMdlStopped = false;

    using WindowBinds = QMap<int, QList<ChannelBindDBInfo>>;
    QList<PlanViewDBInfo> m_planViews;
    QMutex m_planViewMutex;
    QList<ChannelBindDBInfo> m_channelBinds;
    QMutex m_channelBindMutex;
    QList<PresetPointDBInfo> m_presetPoints;
    // The editor's working copy, the preview tour's last switch per native
    // window handle, and the plan-view store of the editor and the live pages.
    WindowBinds m_editBinds;
    PlanViewDBInfo m_editPlanView;
    int m_nEditPlanViewId = -1;
    QMap<int, qint64> m_tourState;
    QMutex m_editMutex;
    PlanViewDatabase m_planViewDb;
    // Live pages 1..4 (index 0..3) and what polls on them.
    GuardedInterface<ILivePage> m_livePages[4];
    GuardedInterface<IVideoGrid> m_previewMonitor;
    WindowBinds m_pagePolling[4];
    QMutex m_pageMutex[4];
    int m_playingPlanViewId[4] = {-1, -1, -1, -1};
    PlanViewDBInfo m_playingPlanView[4];
    QTimer m_tourTimer;
    int m_nPreviewState = 2;
};

// Centres the widget on the screen under the mouse cursor; an axis on which
// the widget is larger than the screen starts at the screen's edge.
void moveToScreenCenter(QWidget *widget);
