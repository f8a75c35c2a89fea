#pragma once

#include "ChannelDBInfo.h"
#include "DeviceDBInfo.h"
#include "GroupDBInfo.h"

#include <QMap>
#include <QObject>
#include <QReadWriteLock>
#include <QString>

class QThread;
class QTimer;
class DEVICENOTICE;

// What signalChannelStateChange reports. Channel -1 stands for the whole
// device: OFFLINE and ONLINE come only with -1, the others only per channel.
enum E_CHANNEL_STATE
{
    CHANNEL_STATE_OFFLINE = 0,
    CHANNEL_STATE_ONLINE = 1,
    CHANNEL_STATE_TALKBACK = 2,
    CHANNEL_STATE_PLAYING = 3,
    CHANNEL_STATE_RECORDING = 4,
};

// The one registry of devices and channel groups. Every change goes through
// it: the tables, then the device store, then a pair of signals. It also keeps
// every device logged in from a thread of its own.
//
// Each table has its own recursive read-write lock; no operation holds both,
// and no signal is emitted while either is held, so receivers may call back.
class CDevManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int kLoginIntervalMs = 2000;
    static constexpr qint64 kRetryAfterSecs = 10;
    // Ids from here on belong to the add dialogs' connection test.
    static constexpr int kFirstTestId = 9999;
    static constexpr int kStateWrongPassword = -9998;
    static constexpr int kStateLocked = -9996;
    static constexpr int kStatePasswordChanged = -9999;

    static CDevManager *instance();
    // The existing object or null; never creates one.
    static CDevManager *existing();
    static void release();

    QMap<int, DeviceDBInfo> GetDeviceMap();
    void GetDeviceMap(QMap<int, DeviceDBInfo> &out);
    QMap<int, GroupDBInfo> GetGroupMap();
    void GetGroupMap(QMap<int, GroupDBInfo> &out);
    bool GetDevice(int deviceId, DeviceDBInfo *out);
    bool GetDeviceByAddress(const QString &ip, int port, DeviceDBInfo *out);
    bool GetGroup(int groupId, GroupDBInfo *out);
    bool GetChannel(int deviceId, int wayNum, int style, ChannelDBInfo *out);
    bool GetChannelByKey(int key, ChannelDBInfo *out);
    bool IsDeviceOnline(int deviceId);

    // A free id; not reserved, so two calls without an add give the same one.
    int NewDeviceId();
    int NewGroupId();

    // save false: only a connection test login. save true: stores the device
    // under a unique name (dev.name may change) with its own group when
    // myGroup > 0. An id already present stores nothing.
    // With save, false when the device store refused the device (nothing of
    // it is kept then).
    bool AddDevice(DeviceDBInfo &dev, bool save);
    // True when a new login was started.
    bool ModifyDevice(DeviceDBInfo &dev);
    // False, with the table as it was, when the store refuses the group.
    bool AddGroup(GroupDBInfo &group);
    bool ModifyGroup(GroupDBInfo &group);
    void DeleteGroup(int groupId);
    // Keeps every group's channel list in step with dev: removes its lists
    // (remove true), or rebuilds its own group and trims and renames the rest.
    void UpdateGroupChannels(DeviceDBInfo &dev, bool remove, QString oldName);
    // Removes the device with every reference to it; with deleteData also its
    // alarm history and its snapshot, recording and download files.
    void DeleteDevice(int deviceId, bool deleteData);

    void LoadFromDatabase();
    void SetDatabaseOpen(bool open);
    void ResetGroups();

    // The device's channel list: video channels, then alarm inputs.
    static QList<ChannelDBInfo> BuildChannelList(const DeviceDBInfo &dev, int groupId);

    // How long the destructor waits for the module to work off the logouts.
    static void setLogoutGraceMs(int ms);

signals:
    void signalDeviceRefresh();
    void signalDeviceChange(int nDev, int nMode);
    void signalDeleteAlarm(int nDev, bool bDel);
    void signalChannelStateChange(int nDev, int nChannel, E_CHANNEL_STATE state);
    void signalGroupRefresh();
    void signalGroupChange(int nGroup, int nMode);

private slots:
    void SlotLoginTimer();
    void SlotInitOK();
    void SlotDeviceNotify(void *p);
    void SlotGateGuardOffline(int nDev);

private:
    CDevManager();
    ~CDevManager() override;

    bool onLoginReply(DEVICENOTICE *notice, int deviceId);
    bool onDeviceOffline(int deviceId);

    QTimer *loginTimer = nullptr;
    QThread *loginThread = nullptr;
    QReadWriteLock deviceLock{QReadWriteLock::Recursive};
    int nextDeviceId = 0;
    QMap<int, DeviceDBInfo> deviceTable;
    QReadWriteLock groupLock{QReadWriteLock::Recursive};
    int nextGroupId = 0;
    QMap<int, GroupDBInfo> groupTable;
    bool m_bInitDone = false;
};
