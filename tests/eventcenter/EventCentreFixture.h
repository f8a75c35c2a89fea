#pragma once

// Shared by the live event centre's tests: the device tables over the
// stand-in module with two of its encoders logged in (one that keeps alarm
// video, one that does not), the alarm store in a fresh working folder, a
// logged-in operator with chosen rights, and builders for alarm notices,
// event records and event plans.

#include "DevicesFixture.h"

#include "AlarmLinkageSetup.h"
#include "DEVICENOTICE.h"
#include "EventCenterWidget.h"
#include "EventPlanManage.h"
#include "GlobalDataCenter.h"
#include "MessageBoxRecorder.h"
#include "SqlEventDatabase.h"
#include "StoreText.h"
#include "Theme.h"

#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <cstring>

namespace EventCentreTest {

constexpr int kCamera = 1;      // 127.0.0.64, four channels, plays device recordings
constexpr int kKeeper = 2;      // 127.0.0.65, keeps its alarm video in the module
constexpr int kEveryRight = 0x3fff;

// The stand-in's two encoders, logged in; a usable operator.
inline bool startWithDevices(DevicesFixture &f)
{
    f.start();
    LogicMdlTest::setAutoAlarmInterval(0);
    DeviceDBInfo camera = DevicesFixture::installed(kCamera, QStringLiteral("Gate dome"), QStringLiteral("encoder"), 0);
    camera.myGroup = 101;
    DevicesFixture::add(camera);
    DeviceDBInfo keeper = DevicesFixture::installed(kKeeper, QStringLiteral("Hall"), QStringLiteral("encoder"), 1);
    keeper.myGroup = 102;
    keeper.saveAlarmVideo = 1;
    DevicesFixture::add(keeper);
    CCommon::instance()->SetLoginUser(QStringLiteral("operator"), 1, kEveryRight);
    QSettings(GlobalDataCenter::configPath(), QSettings::IniFormat)
        .setValue(QStringLiteral("FilePath/videofile"), QDir::current().filePath(QStringLiteral("video")));
    return DevicesFixture::loginAll() && CDevManager::instance()->IsDeviceOnline(kCamera)
           && CDevManager::instance()->IsDeviceOnline(kKeeper);
}

inline void stop(DevicesFixture &f)
{
    SqlEventDatabase::release();
    EventPlanManage::release();
    GlobalDataCenter::release();
    f.stop();
}

inline void grantRights(int rights)
{
    CCommon::instance()->SetLoginUser(QStringLiteral("operator"), 1, rights);
}

// One store run of the page, with the later turns that write the media rows
// and show the cards.
inline void runStore(EventCenterWidget *page)
{
    page->onSlotTimerRunning();
    while (page->isStoring())
        QCoreApplication::processEvents();
}

// An alarm notice as the core builds it from 804 (one reference taken).
inline DEVICENOTICE *alarmNotice(int dev, int chan, int type, const QString &time,
                                 const QString &picture = QString())
{
    auto *n = new DEVICENOTICE;
    n->AddRef();
    n->nKind = 804;
    n->nResult = 1;
    n->strDevId = QString::number(dev);
    n->nChannel = chan;
    n->nSubKind = type;
    n->strText52 = time;
    n->strPicPath = picture;
    return n;
}

// A stored alarm record as the cards hold it.
inline EventDBInfo eventRecord(int id, int dev, int chan, int type, int level, const QString &time,
                         int subtype = -1)
{
    EventDBInfo e;
    e.id = id;
    e.dev = dev;
    e.chan = chan;
    e.alarmtype = type;
    e.alarmsubtype = subtype < 0 ? type : subtype;
    e.alarmlevel = level;
    setStoreText(e.alarmtime, time);
    return e;
}

// Stores the records as the event centre would and gives them their ids.
inline bool storeEvents(QList<EventDBInfo> &events)
{
    QList<EventDBInfo *> list;
    for (EventDBInfo &e : events)
        list << &e;
    return SqlEventDatabase::instance()->insertAlarms(list);
}

inline QList<QVariantList> rows(const QString &sql)
{
    QList<QVariantList> out;
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("sqlite_event")));
    if (!q.exec(sql))
        return out;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
        out << row;
    }
    return out;
}

inline int count(const QString &table)
{
    const QList<QVariantList> r = rows(QStringLiteral("select count(*) from %1").arg(table));
    return r.isEmpty() ? -1 : r.first().first().toInt();
}

// A stored plan of the given level for one source; never enabled or armed.
inline bool addPlan(const QString &name, int dev, int way, int type, int level)
{
    return AlarmLinkageSetup::savePlan(name, type, level, false, {AlarmLinkageSetup::sourceChannel(dev, way, type)});
}

} // namespace EventCentreTest
