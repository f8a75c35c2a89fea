#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <deque>
#include <memory>
#include <vector>

class CCommon;
class DEVICENOTICE;
class MessageDispatcher;

// Hands the alarms the message callback collected to every registered
// receiver once a second, then plays the sound of the alarm's type. A burst
// goes on in slices of kDispatchSlice alarms, one a turn of the event loop,
// each alarm to every receiver in the order the callback filed them. Alarms
// with a picture first have it kept under the client's own name
// (AlarmPictureFolder::keepAll) on a thread of the hub's own, a take after the
// other; an alarm goes on once its take's pictures are kept, still in order.
class MessageCenter : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDispatchIntervalMs = 1000;
    // Alarms handed to the receivers a turn of the event loop.
    static constexpr int kDispatchSlice = 250;

    static MessageCenter *instance();
    // The existing object or null; never creates one (receivers going at teardown).
    static MessageCenter *existing();
    static void release();

    void start();
    bool isRunning() const { return m_timer.isActive(); }
    // Alarms taken from the callback's list and not yet handed over, those
    // whose pictures are being kept included.
    int pendingCount() const;
    // Where the alarms' pictures are renamed, one take after the other.
    QThreadPool *pictureKeeper() { return &m_keeper; }

    void addDispatcher(MessageDispatcher *receiver);
    void removeDispatcher(MessageDispatcher *receiver);

    void setPopupStatus(bool on);
    bool popupStatus() const { return m_bPopup; }
    void setSoundStatus(bool on);
    bool soundStatus() const { return m_bSound; }

    // Alarms of this device are no longer dispatched (its data was deleted).
    // Every device so deleted stays ignored until a device is added under
    // its id again: the module may still deliver what it raised before the
    // logout, on a thread other than the one that answers the logout, and
    // nothing it hands back tells when the last of them has come. Alarms
    // without a device id (0) are never dispatched.
    void ignoreDevice(int deviceId);
    bool isIgnoredDevice(int deviceId);
    // A device added again under an ignored id gets its alarms back.
    void clearIgnoredDevice(int deviceId);
    // Drops the device's alarms still on their way (its data was deleted):
    // those the callback queued and those taken but not yet handed over.
    void dropDeviceAlarms(int deviceId);

    // The client is closing: every alarm the callback queued and every one
    // still waiting here goes now, oldest first, to the receivers of level 2,
    // which keep every alarm (the event centre stores them). The others react
    // to alarms (pop-ups, linkage, the status bars) and no longer do; no sound.
    // Waits for the pictures being kept and keeps those of the alarms it
    // takes, so that each goes with the name the client keeps it by.
    void handOverForStoring();

    // The sound file configured for an alarm type; empty for types without one.
    static QString alarmSoundPath(int alarmType);

    // What the status bars say while alarms cannot be stored; empty when all is well.
    void setStoreNotice(const QString &text);
    QString storeNotice() const { return m_storeNotice; }

signals:
    void synchSoundStatus();
    void synchPopupStatus();
    void storeNoticeChanged(const QString &text);

private slots:
    void onSlotDispatchAlarmMessage();

private:
    struct PictureTake;

    MessageCenter();
    ~MessageCenter() override;

    // Takes what the callback queued: straight to the pending list, or
    // behind the pictures being kept.
    void takeAlarms(CCommon *common);
    // The takes whose pictures are kept join the pending list, in order;
    // true when any did.
    bool joinKeptTakes();
    void onPicturesKept();
    void dispatchSlice();
    // keepersOnly: to the receivers of level 2 only, without sound.
    void dispatchNotice(DEVICENOTICE *notice, bool keepersOnly = false);

    QMutex m_mutex;
    QList<MessageDispatcher *> m_dispatchers;
    bool m_bSound = false;
    QTimer m_timer;
    bool m_bPopup = true;
    QSet<int> m_ignoredDevices;
    QString m_storeNotice;
    // GUI thread only: oldest first.
    QList<DEVICENOTICE *> m_pending;
    // Takes whose pictures are being kept, oldest first; each alarm in them
    // is newer than every alarm of m_pending.
    std::deque<std::shared_ptr<PictureTake>> m_keeping;
    // One thread: takes are kept in the order they came.
    QThreadPool m_keeper;
    // The slice being handed over, and the next of it to go; an entry
    // dropped meanwhile is null.
    std::vector<DEVICENOTICE *> m_slice;
    size_t m_sliceNext = 0;
    bool m_sliceQueued = false;
    bool m_dispatching = false;
};
