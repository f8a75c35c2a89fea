/*
 * Joins the simulators, the session trackers and two delivery threads into one object that serves
 * the client interface and the test hooks. A command or report travels as a shared OwnedRecord,
 * which keeps its attachments alive while jobs wait, and ends in deliver(). Direct calls wrapped
 * in direct() or onFaceBox() pass through directCall() first, so a scripted result can take the
 * place of the simulated work. The callback and the client's settings share one mutex, while the
 * shutdown flag is atomic.
 */
#pragma once

#include "AlarmSource.h"
#include "AlarmVideoSim.h"
#include "ChannelActivity.h"
#include "DecoderSim.h"
#include "DeliveryThread.h"
#include "DeviceWebPages.h"
#include "FaceBoxSim.h"
#include "ILogicMdl.h"
#include "LogicMdlTestControl.h"
#include "MediaActions.h"
#include "PlayStates.h"
#include "PtzLinkSim.h"
#include "PtzSim.h"
#include "ReplyBuilder.h"
#include "SessionTracker.h"
#include "SimInstallation.h"
#include "SubStationSim.h"
#include "VisitorSim.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <atomic>
#include <initializer_list>
#include <memory>

// Named only as a pointer below, so this header does not need the full type.
class LivePainter;

// The stand-in logic module: a simulated installation behind ILogicMdl.
// Commands are copied in SendCommand and answered on the reply thread;
// progress, play times and alarms come from the report thread.
class LogicMdlImpl final : public ILogicMdl
{
public:
    LogicMdlImpl();
    ~LogicMdlImpl() override;

    int SetMsgCallback(LogicMsgCallback callback, void *user) override;
    int Shutdown() override;
    // Delivers nothing more and joins the module's threads; the rest of
    // Shutdown is left to the instance's end.
    void stopThreads();
    int SendCommand(const Kavo_Proto_t *command, int flag) override;

    int OpenSound(const char *devId, int channel, int hWnd) override;
    int CloseSound() override;
    int SetVolume(const char *devId, int channel, int hWnd, int volume) override;
    int GetVolume(const char *devId, int channel, int hWnd, int *volume) override;
    int PlaybackFast(int hWnd) override;
    int PlaybackSlow(int hWnd) override;
    int PlaybackNormal(int hWnd) override;
    int PlaybackStepFrame(int hWnd, int back) override;
    int LocalPlayOpenFile(int hWnd, const char *path, int flag) override;
    int LocalPlayStop(int hWnd) override;
    int LocalPlayPause(int hWnd) override;
    int LocalPlayFast(int hWnd) override;
    int LocalPlaySlow(int hWnd) override;
    int LocalPlayNormal(int hWnd) override;
    int LocalPlayStepFrame(int hWnd, int back) override;
    int GetDeviceState(const char *devId, int *state, int *out2, int *out3, int *out4,
                       int *out5) override;
    int GetChannelState(const char *devId, int channel, int streamKind, int *out1, int *out2,
                        int *out3, int *out4) override;
    int64_t GetWindowPlayState(int mode, int hWnd, int *out1, int *out2, int *out3, int *out4,
                               int *out5, int *out6) override;
    int GetSoundStatus(int *kind, int *out2, int *state, char *devIdText, int *channel, int *hWnd,
                       int *out7) override;
    int GetVideoSize(int hWnd, int *streamType, int *width, int *height) override;
    int GetStreamInfo(int hWnd, const char *devId, int wayNum, int *streamType,
                      int *bytesPerSecond) override;
    int SetStorePaths(const char *alarmPicPath, const char *alarmVideoPath,
                      const char *intelComparePath) override;
    int SetKeepSize(int64_t bytes) override;
    unsigned GetFaceFeatureSize() override;
    int ExtractFaceFeature(const char *picPathUtf8, const unsigned char *rgb24, int arg3, int arg4,
                           int width, int height, int byteCount, void *feature) override;
    int SetSlaveChannels(const char *devId, void *channels) override;
    int SetSlaveUser(const char *devId, void *userBlock) override;
    int LocalPlaySetPos(int hWnd, float fraction) override;
    double LocalPlayGetPos(int hWnd) override;
    int LocalPlayGetTotalTime(int hWnd) override;
    int LocalPlayGetPlayedTime(int hWnd) override;
    int SetAlarmVideoLocalAbility(const char *devId, bool enable) override;
    int SetAlarmVideoLocalPause(const char *devId, int channel, int *pause) override;
    int AddFaceLibrary(const char *devId, const KORNET_FACE_LIBRARY *library, char *idOut,
                       int idOutSize) override;
    int GetFaceLibraries(const char *devId, KORNET_FACE_LIBRARY *buffer, int capacity, int *count,
                         int waitMs) override;
    int ModifyFaceLibrary(const char *devId, const KORNET_FACE_LIBRARY *library) override;
    int DeleteFaceLibrary(const char *devId, const char *libId) override;
    int AddPerson(const char *devId, const char *libId, const void *personData, char *personIdOut,
                  int outSize) override;
    int ModifyPerson(const char *devId, const char *personId, const void *personData) override;
    int DeletePerson(const char *devId, const char *personId) override;
    int QueryPersons(const char *devId, const KORNET_FACE_PERSON_COND *condition,
                     KORNET_FACE_PERSON *buffer, int capacity, int *count) override;
    int AddFaceImage(const char *devId, const char *personId, const char *picture, int length,
                     char *faceIdOut, int outSize) override;
    int GetFaceImage(const char *devId, const KORNET_FACE_IMAGE *face, const char *localPath,
                     int pathLength, int *sizeOut) override;
    int DeleteFaceImage(const char *devId, const KORNET_FACE_IMAGE *face) override;
    int StartFaceLibExport(const char *devId, const KORNET_FACELIB_TRANSFER *request) override;
    int ExportFaceLibData(const char *devId, int handle, int run) override;
    int StartFaceLibImport(const char *devId, const KORNET_FACELIB_TRANSFER *request) override;
    int ImportFaceLibData(const char *devId, int handle, int run) override;
    int StartBatchAddPerson(const char *devId, const KORNET_FACE_BATCH_ADD *request) override;
    int BatchAddPersonData(const char *devId, int handle, int run) override;
    int SearchFaceRecords(const char *devId, const KORNET_FACE_SEARCH_COND *condition,
                          KORNET_FACE_RESULT *buffer, int capacity, int *count) override;
    int GetPictureRuleInfo(const char *path, int pathLength, void *ruleBlock, int mode,
                           int *out) override;
    int SwitchStream(const char *devId, int channel, int mode, void *io) override;

    // Test control.
    bool injectReport(const Kavo_Proto_t &record, const QByteArray &attachment,
                      const QByteArray &alarmInfo, int delayMs);
    bool deliverOnCallingThread(const Kavo_Proto_t &record, const QByteArray &attachment,
                                const QByteArray &alarmInfo);
    bool raiseAlarmStatus(const QString &devId, int alarmType, int channel, int state);
    bool raiseFaceAlarm(const QString &devId, int channel, int alarmType, int person);
    bool raiseIntelligentAlarm(const QString &devId, int channel, int alarmType);
    bool setDeviceOnline(const QString &devId, bool online);
    // A mutable reference to the live installation: setDeviceLocked() in the test control changes
    // the lock state through it, and commands that read the installation afterwards see that
    // change.
    SimInstallation &installation() { return m_installation; }
    QList<int> paintedHandles() const;
    int paintedFrames(int hWnd) const;
    QStringList pictureLines(int hWnd) const;
    PtzSim::Position ptzPosition(const QString &devId, int channel) const;
    const PtzSim &ptz() const { return m_ptz; }
    const DecoderSim &decoders() const { return m_decoders; }
    FaceBoxSim &faces() { return m_faces; }
    // The logged-in face-match box a client device id names.
    bool faceBoxOf(const QString &devId, int *index, SimDevice *device) const
    {
        // The temporary byte array lives until the end of this statement, so the pointer is valid
        // during faceBox() and must not be kept beyond it.
        return faceBox(devId.toLocal8Bit().constData(), index, device);
    }
    const PtzLinkSim &ptzLink() const { return m_ptzLink; }
    int autoAlarmInterval() const;
    QList<QByteArray> slaveUserBlocks(const QString &devId) const;
    const SubStationSim &subStations() const { return m_subStations; }
    VisitorSim &visitors() { return m_visitors; }
    bool webPageServed(const QString &address, int port) const
    {
        return m_webPages.isServing(address, port);
    }
    // The test control hands out this id and the next one, so a test can compare them with the
    // thread its callback runs on.
    std::thread::id replyThreadId() const { return m_replies.id(); }
    std::thread::id reportThreadId() const { return m_reports.id(); }

private:
    // A record whose attachments the module still owns; they die with it.
    struct OwnedRecord
    {
        Kavo_Proto_t rec;
        OwnedRecord();
        ~OwnedRecord();
        // A copy would make two owners of the same attachments, and both would release them.
        // Records are passed around as Record instead, and the attachments go with the last
        // reference.
        OwnedRecord(const OwnedRecord &) = delete;
        OwnedRecord &operator=(const OwnedRecord &) = delete;
    };
    using Record = std::shared_ptr<OwnedRecord>;

    static Record makeReport(const Kavo_Proto_t &record, const QByteArray &attachment,
                             const QByteArray &alarmInfo);
    void process(const Record &command, bool scripted, const LogicMdlTest::Script &script);
    // Reads the script only when scripted is true, so the script argument carries no meaning
    // otherwise.
    void answerRecordSearch(const Record &command, bool scripted, const LogicMdlTest::Script &script);
    // The reply flag is true for answers to a command, as in answerRecordSearch(). The record is
    // not const, so delivery may change it; the record search therefore makes one record for each
    // answer and delivers it once.
    void deliver(OwnedRecord &record, bool reply);
    // Taking the shared pointer lets a waiting job hold the record, so the caller may drop its own
    // reference before the delay is over.
    bool postReport(const Record &record, int delayMs = 0);
    void reportTick();
    bool onModuleThread() const;

    // Logs a direct call; true with the scripted result when a test set one.
    static bool directCall(const char *operation, const char *devId,
                           std::initializer_list<qint64> args, int *result);
    // Logs a direct call and answers the scripted result, or else f().
    template <typename R, typename F>
    static R direct(const char *operation, const char *devId, std::initializer_list<qint64> args, F f)
    {
        // Only meaningful after directCall() returns true; the starting 0 is not an answer by
        // itself.
        int result = 0;
        // With a script set, f() does not run, so the simulated state stays as it was although the
        // call is logged. The scripted int is converted to R: a scripted -1 becomes 4294967295
        // where R is a 32-bit unsigned, and -1.0 where R is double.
        if (directCall(operation, devId, args, &result))
            return R(result);
        return f();
    }
    // The logged-in face-match box a device id names.
    bool faceBox(const char *devId, int *index, SimDevice *device) const;
    // A direct operation on a face-match box: logged, scripted, or f(index, device).
    template <typename F>
    int onFaceBox(const char *operation, const char *devId, std::initializer_list<qint64> args, F f)
    {
        int result = 0;
        // The script is asked before the login check, so a test can script a result even for a
        // device id that names no logged-in box. Such a call is logged too.
        if (directCall(operation, devId, args, &result))
            return result;
        int index = -1;
        // A local object that ends with this call: f() must not keep a reference or pointer to it.
        SimDevice device;
        if (!faceBox(devId, &index, &device))
            return LogicMdlTest::ErrNotLoggedIn;
        return f(index, device);
    }

    LivePainter *painter();
    // This and stopPainting() have the same parameters as the two callbacks in
    // MediaActions::Parts, so a change to either signature has to be made on both sides.
    void paint(int hWnd, const QString &devId, int channel, const QString &label);
    void stopPainting(int hWnd);
    QString alarmPictureFolder() const;
    QString faceSnapshotPath(const QString &devId, const QByteArray &picIndex);

    SimInstallation m_installation;
    SessionTracker m_sessions;
    ChannelActivity m_activity;
    AlarmVideoSim m_alarmVideos;
    PtzSim m_ptz;
    PtzLinkSim m_ptzLink;
    DecoderSim m_decoders;
    FaceBoxSim m_faces;
    SubStationSim m_subStations;
    VisitorSim m_visitors;
    PlayStates m_states;
    // MediaActions reaches its trackers through plain pointers. Keep m_sessions, m_activity,
    // m_alarmVideos and m_ptz declared above it, so that they are built before it and destroyed
    // after it.
    MediaActions m_media;
    AlarmSource m_alarms;
    ReplyBuilder m_builder;

    // Mutable, so that const methods can lock it as well.
    mutable QMutex m_mutex;                 // guards the members below
    // Forms a pair with m_user. Read or replace both under one lock, or a delivery could call the
    // new function with the old pointer.
    LogicMsgCallback m_callback = nullptr;
    void *m_user = nullptr;
    LivePainter *m_painter = nullptr;
    // A QByteArray built from a char pointer holds its own copy, so the buffers given to
    // SetStorePaths() need not outlive that call. The same goes for the next two paths.
    QByteArray m_alarmPicPath;
    QByteArray m_alarmVideoPath;
    QByteArray m_comparePath;
    // In bytes; 64 bits wide because an int ends just below 2 GiB.
    int64_t m_keepSize = 0;
    QHash<QString, bool> m_alarmVideoLocal;

    DeviceWebPages m_webPages;

    // Atomic, so the module's threads can test it without taking m_mutex.
    std::atomic<bool> m_shutdown{false};
    // Declared last: destroyed first, so no job outlives the state it uses.
    DeliveryThread m_reports{"logicmdl-report"};
    // Members are destroyed in reverse order, so this thread goes before m_reports, and a last
    // reply job can still find the report thread in place.
    DeliveryThread m_replies{"logicmdl-reply"};
};
