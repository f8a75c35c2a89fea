#pragma once

// Builds what the alarm-linkage tests and benchmarks start from: TV walls in
// "db_tvwall.db" before the store reads it, an all-week subscription, and
// the source and linked channels of an event plan.

#include "AlarmSubscribeDBInfo.h"
#include "AlarmSubscribeManage.h"
#include "ChannelKey.h"
#include "EPChannelDBInfo.h"
#include "EPLinkChannelDBInfo.h"
#include "EventPlanManage.h"
#include "StoreText.h"

#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <cstring>
#include <initializer_list>

namespace AlarmLinkageSetup {

// Creates the wall, binding and virtual-screen tables in the working
// folder's "db_tvwall.db" and runs the given inserts; false when one fails.
inline bool seedTvWalls(std::initializer_list<const char *> inserts)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
        db.setDatabaseName(QStringLiteral("db_tvwall.db"));
        ok = db.open();
        QSqlQuery q(db);
        for (const char *sql : {
                 "create table tvwall(id INTEGER PRIMARY KEY NOT NULL,name VARCHAR(255),tvsize INTEGER,row INTEGER,"
                 "col INTEGER,active INTEGER,note VARCHAR(255),master INTEGER)",
                 "create table decoding(id INTEGER PRIMARY KEY NOT NULL,tvSN INTEGER NOT NULL,deviceid INTEGER,"
                 "channel INTEGER,decodeid VARCHAR(64),planviewid INTEGER,screen INTEGER,row INTEGER,col INTEGER,"
                 "screenID VARCHAR(48) NOT NULL)",
                 "create table virtualScreen(id INTEGER PRIMARY KEY NOT NULL,name VARCHAR(128),screenID VARCHAR(48) "
                 "NOT NULL,tvSN INTEGER NOT NULL,left INTEGER,top INTEGER,right INTEGER,bottom INTEGER,"
                 "bgColor VARCHAR(64),bgImage VARCHAR(240) )"})
            ok = ok && q.exec(QString::fromLatin1(sql));
        for (const char *sql : inserts)
            ok = ok && q.exec(QString::fromLatin1(sql));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));
    return ok;
}

// A video channel subscribed for one alarm type in every quarter-hour.
inline AlarmSubscribeDBInfo allWeekSubscription(int device, int way, int alarmType)
{
    AlarmSubscribeDBInfo s;
    s.deviceId = device;
    s.way = way;
    s.type = 1;
    s.state = 1;
    AlarmParameterDBInfo p;
    p.alarmType = alarmType;
    p.schedule.fill(char(AlarmParameterDBInfo::kActive));
    s.parameters.insert(alarmType, p);
    return s;
}

inline EPChannelDBInfo sourceChannel(int device, int way, int alarmType)
{
    EPChannelDBInfo c;
    c.ChannelId = makeChannelKey(device, way, alarmType == 5 ? 2 : 1);
    c.DeviceId = device;
    c.Num = way;
    c.AlarmType = alarmType;
    return c;
}

inline EPLinkChannelDBInfo linkedChannel(int device, int way, int link)
{
    EPLinkChannelDBInfo l;
    l.ChannelId = makeChannelKey(device, way, 1);
    l.DeviceId = device;
    l.Num = way;
    l.Link = link;
    return l;
}

// Stores a plan of that level for the sources, enabled and armed all week
// when armed is set, else neither, with its linked channels and the decoders
// (and their seconds) its first source shows on; false when the store does
// not take it.
inline bool savePlan(const QString &name, int alarmType, int level, bool armed,
                     const QList<EPChannelDBInfo> &sources, const QList<EPLinkChannelDBInfo> &links = {},
                     const QList<int> &tvDecoders = {}, const QList<int> &tvSeconds = {})
{
    EventPlanManage *plans = EventPlanManage::instance();
    EventPlanDBInfo plan;
    plans->copyEditPlan(plan);
    setStoreText(plan.Name, name);
    plan.AlarmType = alarmType;
    plan.Level = level;
    plan.Active = armed ? 1 : 0;
    if (armed)
        std::memset(plan.Time, EventPlanDBInfo::kArmed, sizeof plan.Time);
    plans->setEditPlan(plan);
    plans->setEditChannels(sources);
    plans->setEditLinkChannels(links);
    if (!tvDecoders.isEmpty() && !sources.isEmpty())
        plans->setEditTvLink(sources.first().ChannelId, tvDecoders, tvSeconds);
    const bool stored = plans->saveNewPlan() == 0;
    plans->clearEditData();
    return stored;
}

// Subscribes every channel of the devices firstDevice to firstDevice +
// devices - 1 for the alarm type and hands back those channels as an event
// plan's sources; false when the subscriptions were not stored.
inline bool subscribeEveryChannel(int firstDevice, int devices, int channels, int alarmType,
                                  QList<EPChannelDBInfo> *sources)
{
    QList<QPair<int, AlarmSubscribeDBInfo>> subscriptions;
    for (int device = firstDevice; device < firstDevice + devices; ++device) {
        for (int way = 1; way <= channels; ++way) {
            subscriptions.append(qMakePair(1, allWeekSubscription(device, way, alarmType)));
            sources->append(sourceChannel(device, way, alarmType));
        }
    }
    return AlarmSubscribeManage::instance()->saveSubscribes(subscriptions);
}

} // namespace AlarmLinkageSetup
