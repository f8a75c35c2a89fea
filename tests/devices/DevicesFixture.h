#pragma once

// Shared by the device-resource tests: a fresh working folder with a real
// "db_device.db", the device tables of the core over the stand-in module, and
// logins and logouts driven through the stand-in.

#include "AlarmSubscribeManage.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "CGateGuardManager.h"
#include "CoreClock.h"
#include "DeviceDatabase.h"
#include "EventPlanManage.h"
#include "LiveScreenManager.h"
#include "LogicMdlTestControl.h"
#include "MessageCenter.h"
#include "RequesterTags.h"
#include "TempWorkDir.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>

class DevicesFixture
{
public:
    static constexpr qint64 kNow = 1700000000;

    // installation: the stand-in's "logicmdl.json", when the test needs its own.
    void start(const QByteArray &installation = QByteArray())
    {
        m_dir = std::make_unique<TempWorkDir>();
        if (!installation.isEmpty()) {
            QFile file(m_dir->filePath(QStringLiteral("logicmdl.json")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(installation);
        }
        // A clock that only loginAll moves: the login thread's own ticks
        // never retry a device.
        now() = kNow;
        CoreClock::setOverride([]() { return now().load(); });
        CDevManager::setLogoutGraceMs(0);
        EventPlanManage::instance();
        AlarmSubscribeManage::instance();
        LogicMdlTest::resetScripts();
        LogicMdlTest::clearCommandLog();
        // The stand-in answers questions about its installation once the
        // module is up.
        CCommon::instance();
    }

    void stop()
    {
        CDevManager::release();
        LiveScreenManager::release();
        MessageCenter::release();
        CCommon::release();
        CGateGuardManager::release();
        CoreClock::clearOverride();
        RequesterTags::reset();
        m_dir.reset();
    }

    // A device the stand-in does not know (a login to it times out).
    static DeviceDBInfo device(int id, const QString &name, int devclass, int video, int alarm,
                               int outputs = 0)
    {
        DeviceDBInfo dev;
        dev.deviceId = id;
        dev.name = name;
        dev.ip = QStringLiteral("127.0.0.%1").arg(200 + id);
        dev.port = 8000;
        dev.user = QStringLiteral("admin");
        dev.passwd = QStringLiteral("admin123");
        dev.manufactory = 1;
        dev.addingMode = 1;
        dev.devclass = devclass;
        dev.videoInNum = video;
        dev.alarmInNum = alarm;
        dev.videoOutNum = outputs;
        return dev;
    }

    // The index-th device of that kind in the stand-in's installation, with
    // the counts it reports at login, so that a login changes no count.
    static DeviceDBInfo installed(int id, const QString &name, const QString &kind, int index = 0)
    {
        DeviceDBInfo dev = device(id, name, kind == QLatin1String("facebox") ? 3 : kind == QLatin1String("decoder") ? 2 : 1, 0, 0);
        int seen = 0;
        for (const LogicMdlTest::DeviceInfo &d : LogicMdlTest::devices()) {
            if (d.kind != kind || d.locked || seen++ != index)
                continue;
            dev.ip = d.address;
            dev.port = d.port;
            dev.user = d.user;
            dev.passwd = d.password;
            dev.videoInNum = d.channels;
            dev.alarmInNum = d.alarmIn;
            dev.videoOutNum = d.videoOut;
            dev.seqNum = d.serial;
        }
        return dev;
    }

    static ChannelDBInfo channel(int devId, int way, int style, const QString &name)
    {
        ChannelDBInfo ch;
        ch.name = name;
        ch.myDevice = devId;
        ch.waynum = way;
        ch.style = style;
        return ch;
    }

    static GroupDBInfo group(int id, const QString &name, const QList<ChannelDBInfo> &channels = {})
    {
        GroupDBInfo g;
        g.groupId = id;
        g.name = name;
        for (ChannelDBInfo ch : channels) {
            ch.myGroup = id;
            g.channelMap[ch.myDevice].append(ch);
        }
        return g;
    }

    static void add(DeviceDBInfo dev) { CDevManager::instance()->AddDevice(dev, true); }

    // From now on the device store refuses every new device, as a full disk
    // or a read-only file would.
    static bool refuseDeviceStoreWrites()
    {
        // Through the store's own connection, which may hold a read open.
        DeviceDatabase::instance();
        QSqlQuery trigger(QSqlDatabase::database(DeviceDatabase::connectionName()));
        if (trigger.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON DeviceTable "
                                        "BEGIN SELECT RAISE(ABORT, 'disk full'); END")))
            return true;
        qWarning() << "trigger:" << trigger.lastError().text();
        return false;
    }
    static void add(GroupDBInfo g) { CDevManager::instance()->AddGroup(g); }

    // Pumps the core until done() holds or the time is up; the time is
    // generous, for loaded machines, and a wait ends as soon as done() holds.
    static bool pumpUntil(const std::function<bool()> &done, int timeoutMs = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > timeoutMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            CCommon::instance()->ProcessNotice();
        }
        return true;
    }

    // One round of the automatic login, then the pump until every answer is in.
    static bool loginAll()
    {
        now() += CDevManager::kRetryAfterSecs + 1;
        CDevManager *m = CDevManager::instance();
        emit CCommon::instance()->signalAppInitFinished();
        QMetaObject::invokeMethod(m, "SlotLoginTimer", Qt::DirectConnection);
        return pumpUntil([m]() {
            for (const DeviceDBInfo &d : m->GetDeviceMap()) {
                if (d.loginPending != 0)
                    return false;
            }
            return true;
        });
    }

private:
    static std::atomic<qint64> &now()
    {
        static std::atomic<qint64> s_now{kNow};
        return s_now;
    }

    std::unique_ptr<TempWorkDir> m_dir;
};
