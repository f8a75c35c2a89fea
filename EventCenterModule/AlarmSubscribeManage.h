#pragma once

#include "AlarmSubscribeDBInfo.h"
#include "IAlarmSubscription.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QReadWriteLock>
#include <QString>

#include <functional>

// Alarm subscriptions: which alarms of which channels reach the client, and in
// which quarter-hours of the week. The subscription test runs on the logic
// module's threads and reads only the in-memory cache. The service registers
// itself with the core while it exists.
class AlarmSubscribeManage final : public IAlarmSubscription
{
public:
    static AlarmSubscribeManage *instance();
    static void release();

    bool isAlarmSubscribed(int nDevId, int nChannel, int nAlarmType, const QString &strTime) override;

    void findSubscribes(QList<AlarmSubscribeDBInfo> &list, int group, int deviceId, int way, int type);
    int subscribeState(int group, int deviceId, int way, int type);
    void saveSubscribe(int group, AlarmSubscribeDBInfo info);
    void removeSubscribe(int group, int deviceId, int way, int type) override;
    void removeDevice(int deviceId) override;

    // The weekday the schedule test uses (1 Monday .. 7 Sunday); tests replace it.
    void setWeekdayProvider(std::function<int()> provider);

private:
    AlarmSubscribeManage();
    ~AlarmSubscribeManage();

    QReadWriteLock m_lock{QReadWriteLock::Recursive};
    QMap<int, QMap<int, AlarmSubscribeDBInfo>> m_cache;
    std::function<int()> m_weekday;
};
