/*
 * Decides whether an alarm is wanted by looking up a quarter-hour bit, and keeps the subscriptions
 * behind that answer in SQLite and in memory. loadAll fills m_cache from the two tables, and
 * rebuildArmed folds it into m_armed, which subscribedLocked reads. A save commits to the database
 * first and then updates the cache; switching and removing change the cache first. Whenever
 * m_cache changes, rebuildArmed must follow for the touched keys under the same write lock, or
 * tests answer from old schedules. subscriptionsChanged is emitted once that lock is released.
 */
#include "AlarmSubscribeManage.h"

#include "ChannelKey.h"
#include "CoreClock.h"
#include "EventPlanManage.h"
#include "ServiceLifetime.h"
#include "ServicesLog.h"

#include <QDebug>
#include <QMutex>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cstring>

namespace {
AlarmSubscribeManage *s_instance = nullptr;
QMutex s_createMutex;

const QString kConnection = QStringLiteral("ASS");
const QString kFile = QStringLiteral("db_subscribe.db");

bool alwaysPasses(int alarmType)
{
    // The range includes both 20 and 24. Of the numbers from 151 to 155 only the odd ones pass, so
    // 152 and 154 still need a subscription.
    return (alarmType >= 20 && alarmType <= 24) || alarmType == 151 || alarmType == 153
           || alarmType == 155;
}

// Two decimal digits at text[at], or -1.
int twoDigits(const char *text, int at)
{
    const char high = text[at];
    const char low = text[at + 1];
    if (high < '0' || high > '9' || low < '0' || low > '9')
        return -1;
    return (high - '0') * 10 + (low - '0');
}

// The time of day ("yyyy-MM-dd hh:mm:ss") in seconds, of a text held one byte
// per character; 0 when it does not read.
int secondOfDayIn(const char *text, int chars)
{
    // The length check comes first, so no index up to 18 runs past the end. The date part is not
    // examined. A time of 13:47:30 gives 13 * 3600 + 47 * 60 + 30 = 49650.
    if (chars < 19 || text[13] != ':' || text[16] != ':')
        return 0;
    const int h = twoDigits(text, 11);
    const int m = twoDigits(text, 14);
    const int sec = twoDigits(text, 17);
    if (h < 0 || h > 23 || m < 0 || m > 59 || sec < 0 || sec > 59)
        return 0;
    return h * 3600 + m * 60 + sec;
}

// The alarm's time of day from the field's UTF-8 bytes. Where the first 19
// bytes are plain ASCII they are the first 19 characters; anything else is
// decoded first and read one byte per UTF-16 unit, so that every text reads
// at the same characters.
int secondOfDay(const char *time, int bytes)
{
    if (!time || bytes <= 0)
        return 0;
    for (int i = 0; i < qMin(bytes, 19); ++i) {
        if (static_cast<unsigned char>(time[i]) >= 0x80) {
            // A character that Latin-1 lacks still becomes one placeholder byte per unit, which
            // keeps the time at offsets 11 to 18.
            const QByteArray units = QString::fromUtf8(time, bytes).toLatin1();
            return secondOfDayIn(units.constData(), units.size());
        }
    }
    return secondOfDayIn(time, bytes);
}

// The quarter-hour of the week the alarm falls in: today's weekday, the
// alarm's own time of day (00:00:00 when it does not read).
int scheduleSlot(int weekday, const char *time, int bytes)
{
    // Weekday 3 at 13:47:30 gives 2 * 96 + 49650 / 900 = 192 + 55 = 247. Weekdays count from 1, so
    // a week's slots run from 0 to 671.
    return (weekday - 1) * 96 + secondOfDay(time, bytes) / 900;
}

// Cuts or zero-fills a schedule to kScheduleSize, so that one passed in by a caller and one read
// from the file have the same length in the cache.
QByteArray scheduleBytes(const QByteArray &schedule)
{
    QByteArray bytes = schedule.left(AlarmParameterDBInfo::kScheduleSize);
    if (bytes.size() < AlarmParameterDBInfo::kScheduleSize)
        bytes.append(AlarmParameterDBInfo::kScheduleSize - bytes.size(), '\0');
    return bytes;
}
} // namespace

AlarmSubscribeManage *AlarmSubscribeManage::instance()
{
    // Creation and release share this mutex, so two threads asking at once get the same object.
    // Callers must expect null: once the lifetime is closed, a service that does not exist is not
    // created, though an existing one is still returned.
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
    // The tables must exist before they are read, and the cache is filled before registering, so
    // the first test does not meet an empty one. If the file does not open, loadAll returns at
    // once and the service starts without subscriptions.
    openDatabase();
    loadAll();
    registerService(this);
}

// Unregistering waits for subscription tests still running on the logic
// module's threads, so none of them reaches a destroyed service.
AlarmSubscribeManage::~AlarmSubscribeManage()
{
    unregisterService(this);
    closeDatabase();
}

int AlarmSubscribeManage::openDatabase()
{
    if (isOpen())
        return 0;
    if (!openFile(kConnection, kFile))
        return 1;
    QSqlQuery q(m_db);
    for (const QString &statement : schema()) {
        if (!q.exec(statement))
            return -1;
    }
    return 0;
}

QStringList AlarmSubscribeManage::schema()
{
    // loadAll reads these columns by position and the inserts name none, so their order here must
    // match both. Neither table has a unique key; saveSubscribes avoids duplicates by deleting
    // before it inserts.
    return {QStringLiteral("create table if not exists AlarmSubscribe(PGroup INT,PDevice INT,State INT,WayNum INT,Type INT)"),
            QStringLiteral("create table if not exists AlarmParameter(PGroup INT,PDevice INT,ChanID INT,AlarmType INT,Times BLOB)")};
}

void AlarmSubscribeManage::closeDatabase()
{
    if (m_db.isOpen())
        m_db.close();
}

bool AlarmSubscribeManage::isAlarmSubscribed(int nDevId, int nChannel, int nAlarmType, const QString &strTime)
{
    if (alwaysPasses(nAlarmType))
        return true;
    // Kept in a named variable because the slot is computed from a pointer into its bytes.
    const QByteArray time = strTime.toUtf8();
    QReadLocker locker(&m_lock);
    return subscribedLocked(scheduleSlot(CoreClock::todayOfWeek(), time.constData(), time.size()), nDevId, nChannel,
                            nAlarmType);
}

void AlarmSubscribeManage::areAlarmsSubscribed(const AlarmQuery *queries, int count, bool *subscribed)
{
    QReadLocker locker(&m_lock);
    // Read once, so the whole burst is judged by the same weekday even if midnight passes
    // meanwhile.
    const int weekday = CoreClock::todayOfWeek();
    // A burst comes from a few channels within a few seconds: an alarm with
    // the time of the one before it falls in the same quarter-hour, and one
    // of the same channel and type in the same quarter-hour has its answer.
    const AlarmQuery *lastTime = nullptr;
    int slot = 0;
    const AlarmQuery *lastAsked = nullptr;
    int askedSlot = 0;
    bool answer = false;
    for (int i = 0; i < count; ++i) {
        const AlarmQuery &q = queries[i];
        if (alwaysPasses(q.alarmType)) {
            subscribed[i] = true;
            continue;
        }
        // The length is compared first, so memcmp stays within both texts. A query with a positive
        // timeBytes must therefore have a valid time pointer, and the texts must stay alive until
        // the call returns.
        if (!lastTime || q.timeBytes != lastTime->timeBytes
            || (q.timeBytes > 0 && std::memcmp(q.time, lastTime->time, size_t(q.timeBytes)) != 0)) {
            slot = scheduleSlot(weekday, q.time, q.timeBytes);
            lastTime = &q;
        }
        // Compares slots rather than texts: 13:45:10 and 13:46:00 differ as text, but both give
        // quarter-hour 55 of the day, so the second alarm of the same channel and type reuses the
        // answer.
        if (!lastAsked || slot != askedSlot || q.deviceId != lastAsked->deviceId || q.channel != lastAsked->channel
            || q.alarmType != lastAsked->alarmType) {
            answer = subscribedLocked(slot, q.deviceId, q.channel, q.alarmType);
            lastAsked = &q;
            askedSlot = slot;
        }
        subscribed[i] = answer;
    }
}

bool AlarmSubscribeManage::subscribedLocked(int slot, int nDevId, int nChannel, int nAlarmType) const
{
    // Type 5 is looked up under item type 2 and the rest under 1, so a subscription saved with the
    // other item type has a different key and does not count.
    const int itemType = nAlarmType == 5 ? 2 : 1;
    const auto channel = m_armed.constFind(makeChannelKey(nDevId, nChannel, itemType));
    if (channel == m_armed.constEnd())
        return false;
    // An exact entry that is not armed now still lets the category speak.
    const auto exact = channel->constFind(nAlarmType);
    if (exact != channel->constEnd() && exact->at(slot))
        return true;
    // The exact type and its category work as an either-or: an exact schedule that is off in this
    // slot cannot block an alarm whose category is armed.
    const auto cat = channel->constFind(EventPlanManage::alarmCategory(unsigned(nAlarmType)));
    return cat != channel->constEnd() && cat->at(slot);
}

void AlarmSubscribeManage::rebuildArmed()
{
    m_armed.clear();
    // The same channel key can occur in several groups; the set makes sure it is rebuilt once.
    QSet<int> keys;
    for (const auto &channels : qAsConst(m_cache)) {
        for (auto it = channels.constBegin(); it != channels.constEnd(); ++it)
            keys.insert(it.key());
    }
    for (int key : qAsConst(keys))
        rebuildArmed(key);
}

// Merges one channel over the groups: a slot is armed if at least one group with state 1 has it
// active. The result is built from nothing each time, since a bit cleared in one group may still
// be held by another.
void AlarmSubscribeManage::rebuildArmed(int key)
{
    ArmedTypes types;
    for (const auto &channels : qAsConst(m_cache)) {
        const auto found = channels.constFind(key);
        if (found == channels.constEnd() || found->state != 1)
            continue;
        for (auto param = found->parameters.constBegin(); param != found->parameters.constEnd(); ++param) {
            ArmedWeek &week = types[param.key()];
            for (int slot = 0; slot < AlarmParameterDBInfo::kScheduleSize; ++slot) {
                // Slot 247 goes to word 247 / 64 = 3, bit 247 % 64 = 55. The 1 must be 64 bits
                // wide, as the shift reaches 63.
                if (param->isActiveAt(slot))
                    week.bits[slot / 64] |= quint64(1) << (slot % 64);
            }
        }
    }
    // A channel with nothing left is taken out, so its alarms fail at the first lookup.
    if (types.isEmpty())
        m_armed.remove(key);
    else
        m_armed.insert(key, types);
}

void AlarmSubscribeManage::findSubscribes(QList<AlarmSubscribeDBInfo> &list, int group, int deviceId,
                                          int way, int type)
{
    const int key = makeChannelKey(deviceId, way, type);
    QReadLocker locker(&m_lock);
    for (auto it = m_cache.constBegin(); it != m_cache.constEnd(); ++it) {
        // Results are added to what the list already holds; the caller clears it if needed.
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

bool AlarmSubscribeManage::saveSubscribe(int group, AlarmSubscribeDBInfo info)
{
    return saveSubscribes({qMakePair(group, info)});
}

bool AlarmSubscribeManage::saveSubscribes(QList<QPair<int, AlarmSubscribeDBInfo>> writes)
{
    // The records were taken by value, so the tidied copies made below are what both the tables
    // and the cache receive.
    if (!m_db.isOpen())
        return false;
    for (auto &write : writes) {
        AlarmSubscribeDBInfo &info = write.second;
        const int key = makeChannelKey(info.deviceId, info.way, info.type);
        // Key 0 stands for a whole group in removeSubscribe and deleteSubscribeRows, so it cannot
        // name a subscription. One bad record refuses the entire batch before anything is written.
        if (key == 0 || key == kInvalidChannelKey)
            return false;
        for (auto it = info.parameters.begin(); it != info.parameters.end(); ++it) {
            // The map key is the authority for the alarm type; the field inside the record is made
            // to agree.
            it->alarmType = it.key();
            it->schedule = scheduleBytes(it->schedule);
        }
    }

    if (!m_db.transaction()) {
        qCWarning(lcServices).noquote() << "AlarmSubscribe: no transaction:" << m_db.lastError().text();
        return false;
    }
    QSqlQuery q(m_db);
    auto run = [&q](const QString &sql, const QVariantList &values) {
        if (!q.prepare(sql))
            return false;
        for (const QVariant &v : values)
            q.addBindValue(v);
        return q.exec();
    };
    bool ok = true;
    for (auto write = writes.constBegin(); ok && write != writes.constEnd(); ++write) {
        const int group = write->first;
        const AlarmSubscribeDBInfo &info = write->second;
        const int key = makeChannelKey(info.deviceId, info.way, info.type);
        // Old rows go before new ones come, including the schedules of alarm types no longer in
        // the record. If a batch names the same channel twice in a group, the later record wins
        // here and in the cache alike.
        ok = run(QStringLiteral("DELETE FROM AlarmSubscribe WHERE PGroup=? and PDevice=? and WayNum=? and Type=?"),
                 {group, info.deviceId, info.way, info.type})
             && run(QStringLiteral("delete from AlarmParameter where PGroup=? and ChanID=?"), {group, key})
             && run(QStringLiteral("insert into AlarmSubscribe VALUES(?, ?, ?, ?, ?)"),
                    {group, info.deviceId, info.state, info.way, info.type});
        for (auto it = info.parameters.constBegin(); ok && it != info.parameters.constEnd(); ++it) {
            ok = run(QStringLiteral("insert into AlarmParameter VALUES(?, ?, ?, ?, ?)"),
                     {group, info.deviceId, key, it.key(), it->schedule});
        }
    }
    // Taken before the rollback. A failed statement reports through the query, a failed commit
    // through the connection.
    const QString error = ok ? QString() : q.lastError().text();
    if (!ok || !m_db.commit()) {
        qCWarning(lcServices).noquote() << "AlarmSubscribe: subscription not saved:"
                             << (ok ? m_db.lastError().text() : error);
        m_db.rollback();
        return false;
    }

    {
        // Reached only after the commit, so a failed save leaves the tests with the previous
        // schedules. The block ends the write lock before the signal, so receivers do not hold up
        // alarm tests.
        QWriteLocker locker(&m_lock);
        for (const auto &write : qAsConst(writes)) {
            const AlarmSubscribeDBInfo &info = write.second;
            const int key = makeChannelKey(info.deviceId, info.way, info.type);
            m_cache[write.first].insert(key, info);
            rebuildArmed(key);
        }
    }
    emit subscriptionsChanged();
    return true;
}

void AlarmSubscribeManage::setSubscribeState(int group, int deviceId, int way, int type, int state)
{
    {
        QWriteLocker locker(&m_lock);
        auto groupIt = m_cache.find(group);
        if (groupIt == m_cache.end())
            return;
        const int key = makeChannelKey(deviceId, way, type);
        auto found = groupIt.value().find(key);
        // An unchanged state writes nothing and emits no signal.
        if (found == groupIt.value().end() || found->state == state)
            return;
        found->state = state;
        // Tests follow the switch as soon as the lock is released; an update that fails below is
        // logged and the cache keeps the new state.
        rebuildArmed(key);
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("update AlarmSubscribe set State=:state where PGroup=:pgroup and PDevice=:pdevice "
                                 "and WayNum=:way and Type=:type"));
        q.bindValue(QStringLiteral(":state"), state);
        q.bindValue(QStringLiteral(":pgroup"), group);
        q.bindValue(QStringLiteral(":pdevice"), deviceId);
        q.bindValue(QStringLiteral(":way"), way);
        q.bindValue(QStringLiteral(":type"), type);
        if (!q.exec())
            qCWarning(lcServices).noquote() << "AlarmSubscribe: state not stored:" << q.lastError().text();
    }
    emit subscriptionsChanged();
}

void AlarmSubscribeManage::removeSubscribe(int group, int deviceId, int way, int type)
{
    {
        QWriteLocker locker(&m_lock);
        auto groupIt = m_cache.find(group);
        if (groupIt == m_cache.end())
            return;
        const int key = makeChannelKey(deviceId, way, type);
        // The group's keys are copied before it is erased, because afterwards there is nothing
        // left to tell which channels need rebuilding.
        const QList<int> keys = key != 0 ? QList<int>{key} : groupIt.value().keys();
        if (key != 0)
            groupIt.value().remove(key);
        else
            m_cache.erase(groupIt);
        for (int changed : keys)
            rebuildArmed(changed);
    }
    deleteSubscribeRows(group, deviceId, way, type);
    emit subscriptionsChanged();
}

void AlarmSubscribeManage::removeDevice(int deviceId)
{
    {
        QWriteLocker locker(&m_lock);
        // A device can be subscribed in several groups, so every group is searched and the touched
        // keys are collected; rebuilding waits until all of them are gone.
        QSet<int> keys;
        for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
            auto &channels = it.value();
            for (auto ch = channels.begin(); ch != channels.end();) {
                if (ch.value().deviceId == deviceId) {
                    keys.insert(ch.key());
                    // erase returns the next element, so the iterator advances here and not in the
                    // loop head.
                    ch = channels.erase(ch);
                } else {
                    ++ch;
                }
            }
        }
        for (int changed : qAsConst(keys))
            rebuildArmed(changed);
    }
    // Group 0 together with a non-zero key selects the deletion by device alone.
    deleteSubscribeRows(0, deviceId, 0, 0);
    emit subscriptionsChanged();
}

bool AlarmSubscribeManage::hasActiveSubscription()
{
    QReadLocker locker(&m_lock);
    for (const auto &channels : qAsConst(m_cache)) {
        for (const AlarmSubscribeDBInfo &info : channels) {
            // Looks at the state only: a subscription that is switched on but has no schedule
            // counts here, although it arms nothing.
            if (info.state == 1)
                return true;
        }
    }
    return false;
}

void AlarmSubscribeManage::deleteSubscribeRows(int group, int deviceId, int way, int type)
{
    const int key = makeChannelKey(deviceId, way, type);
    m_db.transaction();
    QSqlQuery subscribe(m_db);
    QSqlQuery parameter(m_db);
    // The order of the cases matters. Key 0 clears the group, a key with a group clears one
    // subscription, and a key with group 0 clears the device in all groups, ignoring way and type.
    if (key == 0) {
        subscribe.prepare(QStringLiteral("DELETE FROM AlarmSubscribe WHERE PGroup=:pgroup"));
        subscribe.bindValue(QStringLiteral(":pgroup"), group);
        parameter.prepare(QStringLiteral("delete from AlarmParameter where PGroup=:pgroup"));
        parameter.bindValue(QStringLiteral(":pgroup"), group);
    } else if (group != 0) {
        subscribe.prepare(QStringLiteral("DELETE FROM AlarmSubscribe WHERE PGroup=:pgroup and PDevice=:pdevice "
                                         "and WayNum=:way and Type=:type"));
        subscribe.bindValue(QStringLiteral(":pgroup"), group);
        subscribe.bindValue(QStringLiteral(":pdevice"), deviceId);
        subscribe.bindValue(QStringLiteral(":way"), way);
        subscribe.bindValue(QStringLiteral(":type"), type);
        parameter.prepare(QStringLiteral("delete from AlarmParameter where PGroup=:pgroup and ChanID=:key"));
        parameter.bindValue(QStringLiteral(":pgroup"), group);
        parameter.bindValue(QStringLiteral(":key"), key);
    } else {
        subscribe.prepare(QStringLiteral("DELETE FROM AlarmSubscribe WHERE PDevice=:pdevice"));
        subscribe.bindValue(QStringLiteral(":pdevice"), deviceId);
        parameter.prepare(QStringLiteral("delete from AlarmParameter where PDevice=:pdevice"));
        parameter.bindValue(QStringLiteral(":pdevice"), deviceId);
    }
    // Each deletion runs even if the other fails; an error is logged and the rest is still
    // committed.
    if (!subscribe.exec())
        qCDebug(lcServices).noquote() << "AlarmSubscribe_db_deleteError:" + subscribe.lastError().text();
    if (!parameter.exec())
        qCDebug(lcServices).noquote() << "AlarmParameter_db_error:" + parameter.lastError().text();
    m_db.commit();
}

void AlarmSubscribeManage::loadAll()
{
    QWriteLocker locker(&m_lock);
    if (!m_db.isOpen())
        return;
    QSqlQuery rows(m_db);
    if (!rows.exec(QStringLiteral("select * from AlarmSubscribe")))
        return;
    QSqlQuery params(m_db);
    // Prepared once and bound anew for each subscription row.
    params.prepare(QStringLiteral("select * from AlarmParameter where PGroup=? and ChanID=?"));
    while (rows.next()) {
        AlarmSubscribeDBInfo info;
        const int group = rows.value(0).toInt();
        info.deviceId = rows.value(1).toInt();
        info.state = rows.value(2).toInt();
        info.way = rows.value(3).toInt();
        info.type = rows.value(4).toInt();
        const int key = makeChannelKey(info.deviceId, info.way, info.type);
        if (key == kInvalidChannelKey)
            continue;
        params.addBindValue(group);
        params.addBindValue(key);
        // If the schedules cannot be read, the subscription is still cached, with its state but
        // nothing armed.
        if (params.exec()) {
            while (params.next()) {
                AlarmParameterDBInfo param;
                param.alarmType = params.value(3).toInt();
                param.schedule = scheduleBytes(params.value(4).toByteArray());
                info.parameters.insert(param.alarmType, param);
            }
        }
        m_cache[group].insert(key, info);
    }
    // Runs once at the end, still under the write lock, because a channel's merged week needs the
    // rows of all groups.
    rebuildArmed();
}
