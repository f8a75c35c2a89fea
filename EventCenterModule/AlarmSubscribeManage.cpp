/*
 * Decides from an in-memory cache whether an alarm reaches the client. The cache maps a group to
 * its subscriptions, keyed by makeChannelKey; m_lock guards it and the weekday provider.
 * isAlarmSubscribed gathers the matching subscriptions through findSubscribes, turns the alarm's
 * time into a quarter-hour slot of the week and tests that slot in each schedule. The instance is
 * created on first use; if that comes after ServiceLifetime has closed, instance() returns null,
 * so callers must check the pointer.
 */
#include "AlarmSubscribeManage.h"

#include "ChannelKey.h"
#include "EventPlanManage.h"
#include "ServiceLifetime.h"

#include <QMutex>
#include <QTime>

namespace {
AlarmSubscribeManage *s_instance = nullptr;
QMutex s_createMutex;

// isAlarmSubscribed asks this before it looks at the cache, so these types pass with no
// subscription at all.
bool alwaysPasses(int alarmType)
{
    return (alarmType >= 20 && alarmType <= 24) || alarmType == 151 || alarmType == 153
        || alarmType == 155;
}
} // namespace

AlarmSubscribeManage *AlarmSubscribeManage::instance()
{
    QMutexLocker locker(&s_createMutex);
    if (!s_instance) {
        if (ServiceLifetime::isClosed())
            return nullptr;
        s_instance = new AlarmSubscribeManage;
    }
    return s_instance;
}

void AlarmSubscribeManage::release()
{
    QMutexLocker locker(&s_createMutex);
    delete s_instance;
    s_instance = nullptr;
}

AlarmSubscribeManage::AlarmSubscribeManage()
{
    registerService(this);
}

// Unregistering waits for subscription tests still running on the logic
// module's threads, so none of them reaches a destroyed service.
AlarmSubscribeManage::~AlarmSubscribeManage()
{
    unregisterService(this);
}

void AlarmSubscribeManage::setWeekdayProvider(std::function<int()> provider)
{
    // An empty function brings back the system date. The provider runs under the read lock, so it
    // must not call a method here that takes the write lock: the thread would block itself.
    QWriteLocker locker(&m_lock);
    m_weekday = std::move(provider);
}

bool AlarmSubscribeManage::isAlarmSubscribed(int nDevId, int nChannel, int nAlarmType, const QString &strTime)
{
    if (alwaysPasses(nAlarmType))
        return true;

    // Alarm type 5 is looked up as an alarm input, other types as a video channel.
    const int itemType = nAlarmType == 5 ? 2 : 1;
    QList<AlarmSubscribeDBInfo> subscribes;
    findSubscribes(subscribes, 0, nDevId, nChannel, itemType);
    if (subscribes.isEmpty())
        return false;

    const int category = EventPlanManage::alarmCategory(nAlarmType);
    QTime time = QTime::fromString(strTime.mid(11, 8), QStringLiteral("hh:mm:ss"));
    // A missing or malformed time counts as midnight.
    if (!time.isValid())
        time = QTime(0, 0, 0);
    const int quarter = time.msecsSinceStartOfDay() / 900000;
    int day;
    {
        QReadLocker locker(&m_lock);
        day = m_weekday ? m_weekday() : QDate::currentDate().dayOfWeek();
    }
    // Wednesday 10:20 gives quarter 37200000 / 900000 = 41 and slot 2 * 96 + 41 = 233; Sunday
    // 23:59:59 gives 671, the last one.
    const int slot = (day - 1) * 96 + quarter;

    // The range test also covers a schedule shorter than the full week.
    auto activeAt = [slot](const AlarmParameterDBInfo &param) {
        return slot >= 0 && slot < param.schedule.size()
            && static_cast<unsigned char>(param.schedule.at(slot)) == AlarmParameterDBInfo::kActive;
    };
    for (const AlarmSubscribeDBInfo &info : qAsConst(subscribes)) {
        if (info.state != 1)
            continue;
        // An entry for the exact type overrides the category entry: if it is inactive now, this
        // subscription is done, though another group's may still pass.
        auto exact = info.parameters.constFind(nAlarmType);
        if (exact != info.parameters.constEnd()) {
            if (activeAt(exact.value()))
                return true;
            continue;
        }
        auto cat = info.parameters.constFind(category);
        if (cat != info.parameters.constEnd() && activeAt(cat.value()))
            return true;
    }
    return false;
}

void AlarmSubscribeManage::findSubscribes(QList<AlarmSubscribeDBInfo> &list, int group, int deviceId,
                                          int way, int type)
{
    const int key = makeChannelKey(deviceId, way, type);
    QReadLocker locker(&m_lock);
    for (auto it = m_cache.constBegin(); it != m_cache.constEnd(); ++it) {
        // A group of 0 or less searches all groups.
        if (group > 0 && it.key() != group)
            continue;
        auto found = it.value().constFind(key);
        if (found != it.value().constEnd())
            list.append(found.value());
    }
}

int AlarmSubscribeManage::subscribeState(int group, int deviceId, int way, int type)
{
    QReadLocker locker(&m_lock);
    auto groupIt = m_cache.constFind(group);
    if (groupIt == m_cache.constEnd())
        return -1;
    auto found = groupIt.value().constFind(makeChannelKey(deviceId, way, type));
    return found == groupIt.value().constEnd() ? -1 : found.value().state;
}

void AlarmSubscribeManage::saveSubscribe(int group, AlarmSubscribeDBInfo info)
{
    removeSubscribe(group, info.deviceId, info.way, info.type);
    QWriteLocker locker(&m_lock);
    m_cache[group].insert(makeChannelKey(info.deviceId, info.way, info.type), info);
}

void AlarmSubscribeManage::removeSubscribe(int group, int deviceId, int way, int type)
{
    QWriteLocker locker(&m_lock);
    auto groupIt = m_cache.find(group);
    if (groupIt == m_cache.end())
        return;
    const int key = makeChannelKey(deviceId, way, type);
    // A key of 0 drops the group with everything in it.
    if (key != 0)
        groupIt.value().remove(key);
    else
        m_cache.erase(groupIt);
}

void AlarmSubscribeManage::removeDevice(int deviceId)
{
    QWriteLocker locker(&m_lock);
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
        auto &channels = it.value();
        for (auto ch = channels.begin(); ch != channels.end();) {
            // erase returns the next entry, as an erased iterator cannot be stepped on. A group
            // emptied here stays in the cache.
            if (ch.value().deviceId == deviceId)
                ch = channels.erase(ch);
            else
                ++ch;
        }
    }
}
