#pragma once

#include "AlarmSubscribeDBInfo.h"
#include "IAlarmSubscription.h"
#include "SqliteStore.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QReadWriteLock>
#include <QString>
#include <QStringList>

// The alarm subscriptions "db_subscribe.db": per group, which channels and
// alarm inputs have their alarms wanted, and in which quarter-hours of the
// week for each alarm type or category. The subscription test runs on the
// logic module's threads and reads only the in-memory cache, under its read
// lock; everything else runs on the GUI thread, where the service is created
// before any device logs in. It registers with the core while it exists.
class AlarmSubscribeManage final : public QObject, public IAlarmSubscription, public SqliteStore
{
    Q_OBJECT
public:
    static AlarmSubscribeManage *instance();
    static void release();

    // 0 when open, 1 when the file cannot be opened, -1 when a table cannot
    // be created.
    int openDatabase();
    // The statements that make the store's tables.
    static QStringList schema();
    void closeDatabase();

    // Whether a status or alarm record passes: device events and three face
    // events always do, anything else only through an active subscription of
    // its channel (of its alarm input for type 5) whose schedule, for the
    // type or its category, is armed at the alarm's quarter-hour of today.
    bool isAlarmSubscribed(int nDevId, int nChannel, int nAlarmType, const QString &strTime) override;
    // The same for a burst, under one lock.
    void areAlarmsSubscribed(const AlarmQuery *queries, int count, bool *subscribed) override;

    // Appends a copy of the subscription of (device, way, type) of the group,
    // or of every group in ascending order when group <= 0.
    void findSubscribes(QList<AlarmSubscribeDBInfo> &list, int group, int deviceId, int way, int type);
    // -1 when the group or the subscription is missing.
    int subscribeState(int group, int deviceId, int way, int type);
    // Replaces the subscription of the record's channel in the group, rows and
    // cache together. False, with file and cache as they were, when the store
    // does not take it.
    bool saveSubscribe(int group, AlarmSubscribeDBInfo info);
    // The same for several (group, record) pairs in one transaction: all of
    // them are stored, or none.
    bool saveSubscribes(QList<QPair<int, AlarmSubscribeDBInfo>> writes);
    void setSubscribeState(int group, int deviceId, int way, int type, int state);
    // Device, way and type 0 remove the whole group.
    void removeSubscribe(int group, int deviceId, int way, int type) override;
    void removeDevice(int deviceId) override;

    // True while at least one subscription is switched on; without one no
    // channel alarm reaches the client.
    bool hasActiveSubscription();

signals:
    // A subscription was saved, switched or removed (GUI thread).
    void subscriptionsChanged();

private:
    AlarmSubscribeManage();
    ~AlarmSubscribeManage();

    // The quarter-hours of the week in which an alarm type or category is
    // armed, over every group's active subscription of one channel.
    struct ArmedWeek
    {
        quint64 bits[(AlarmParameterDBInfo::kScheduleSize + 63) / 64] = {};
        bool at(int slot) const
        {
            return slot >= 0 && slot < AlarmParameterDBInfo::kScheduleSize && (bits[slot / 64] >> (slot % 64)) & 1;
        }
    };
    using ArmedTypes = QHash<int, ArmedWeek>;

    void loadAll();
    void deleteSubscribeRows(int group, int deviceId, int way, int type);
    // Makes m_armed again from m_cache, whole or for one channel key; under
    // the write lock.
    void rebuildArmed();
    void rebuildArmed(int key);
    // Under the read lock; slot is the quarter-hour of the week the alarm
    // falls in.
    bool subscribedLocked(int slot, int nDevId, int nChannel, int nAlarmType) const;

    QReadWriteLock m_lock{QReadWriteLock::Recursive};
    QMap<int, QMap<int, AlarmSubscribeDBInfo>> m_cache;   // group -> channel key -> subscription
    // What the subscription test reads, one hash lookup per alarm: channel
    // key -> alarm type or category -> armed quarter-hours.
    QHash<int, ArmedTypes> m_armed;
};
