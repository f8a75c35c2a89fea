#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <vector>

class DEVICENOTICE;
class MessageDispatcher;

// Hands the alarms the message callback collected to every registered
// receiver once a second, then plays the sound of the alarm's type. A burst
// goes on in slices of kDispatchSlice alarms, one a turn of the event loop,
// each alarm to every receiver in the order the callback filed them.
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
    // Alarms taken from the callback's list and not yet handed over.
    int pendingCount() const { return m_pending.size(); }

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
    MessageCenter();
    ~MessageCenter() override;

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
    // The slice being handed over, and the next of it to go; an entry
    // dropped meanwhile is null.
    std::vector<DEVICENOTICE *> m_slice;
    size_t m_sliceNext = 0;
    bool m_sliceQueued = false;
    bool m_dispatching = false;
};
