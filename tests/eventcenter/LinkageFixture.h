#pragma once

// Shared by the alarm-linkage tests: a fresh working folder, the core over
// the stand-in module with an encoder, a TV-wall master decoder and a
// stand-alone decoder of its installation held and logged in by the device
// tables, two TV walls of the master in "db_tvwall.db", and a clock the
// tests move.

#include "AlarmLinkageSetup.h"
#include "AlarmSubscribeManage.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "ChannelKey.h"
#include "CoreClock.h"
#include "DEVICENOTICE.h"
#include "EventPlanManage.h"
#include "PushVideoWindow.h"
#include "LiveScreenManager.h"
#include "LogicMdlCode.h"
#include "LogicMdlTestControl.h"
#include "MessageCenter.h"
#include "RequesterTags.h"
#include "TempWorkDir.h"
#include "TvWallManage.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>

class LinkageFixture
{
public:
    enum Device : int
    {
        Encoder = 12,           // 127.0.0.64, 4 channels
        Master = 30,            // 127.0.0.80, "XDR4410-NVD"
        StandAlone = 31,        // 127.0.0.81, "QV_NVD_5520"
    };
    static constexpr int kWall = 1;
    static constexpr int kOtherWall = 2;
    // The first virtual screen of wall 1, in 1/8192 of the wall.
    static constexpr int kLeft = 1000, kTop = 2000, kRight = 5000, kBottom = 6000;

    // Wednesday 2024-01-03 10:05:00, local time.
    static qint64 wednesday() { return QDateTime(QDate(2024, 1, 3), QTime(10, 5)).toSecsSinceEpoch(); }

    void start()
    {
        m_dir = std::make_unique<TempWorkDir>();
        now() = wednesday();
        CoreClock::setOverride([]() { return now().load(); });
        CDevManager::setLogoutGraceMs(0);
        LogicMdlTest::resetScripts();
        LogicMdlTest::setAutoAlarmInterval(0);
        LogicMdlTest::setAutoAlarmSource(QString(), 0, 0);
        seedWalls();
        PushVideoWindow::registerMaker();
        QObject::connect(CCommon::instance(), &CCommon::signalDeviceNotice, &m_context, [this](void *p) {
            auto *n = static_cast<DEVICENOTICE *>(p);
            seen.append({n->nKind, n->nSubKind, n->nResult, n->nParam0, n->nWindow});
        });
        TvWallManage::instance();
        add(Encoder, QStringLiteral("Gate dome"), QStringLiteral("127.0.0.64"), 1, QStringLiteral("IPC-PTZ-4"), 4);
        add(Master, QStringLiteral("Wall master"), QStringLiteral("127.0.0.80"), 2, QStringLiteral("XDR4410-NVD"), 0);
        add(StandAlone, QStringLiteral("Single decoder"), QStringLiteral("127.0.0.81"), 2,
            QStringLiteral("QV_NVD_5520"), 0);
        QVERIFY(loginAll());
        LogicMdlTest::clearCommandLog();
        seen.clear();
    }

    void stop()
    {
        EventPlanManage::release();
        AlarmSubscribeManage::release();
        TvWallManage::release();
        CDevManager::release();
        LiveScreenManager::release();
        MessageCenter::release();
        CCommon::release();
        seen.clear();
        CoreClock::clearOverride();
        RequesterTags::reset();
        LogicMdlTest::setAutoAlarmSource(QString(), 0, 0);
        LogicMdlTest::setAutoAlarmInterval(0);
        m_dir.reset();
    }

    static void advance(int seconds) { now() += seconds; }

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

    // The commands of a code sent since the log was cleared.
    static QList<LogicMdlTest::CommandLogEntry> sent(int code) { return LogicMdlTest::commandLog(code); }

    // What a test looks at of an emitted notice.
    struct Seen
    {
        int kind = 0, subKind = 0, result = 0, param0 = 0, window = 0;
    };
    QList<Seen> seen;

    // Waits until count notices of the code were emitted since seen was cleared.
    bool answered(int code, int count)
    {
        return pumpUntil([&]() {
            int n = 0;
            for (const Seen &s : qAsConst(seen))
                n += s.kind == code ? 1 : 0;
            return n >= count;
        });
    }

    static int intAt(const QByteArray &bytes, int offset)
    {
        int32_t v = 0;
        std::memcpy(&v, bytes.constData() + offset, sizeof v);
        return v;
    }

    static QByteArray textAt(const QByteArray &bytes, int offset, int size)
    {
        const QByteArray field = bytes.mid(offset, size);
        return field.left(field.indexOf('\0') < 0 ? size : field.indexOf('\0'));
    }

private:
    static std::atomic<qint64> &now()
    {
        static std::atomic<qint64> s_now{0};
        return s_now;
    }

    static void add(int id, const QString &name, const QString &ip, int devclass, const QString &model, int video)
    {
        DeviceDBInfo dev;
        dev.deviceId = id;
        dev.name = name;
        dev.ip = ip;
        dev.port = 8000;
        dev.user = QStringLiteral("admin");
        dev.passwd = QStringLiteral("admin123");
        dev.manufactory = 1;
        dev.addingMode = 1;
        dev.devclass = devclass;
        dev.devstyle = model;
        dev.videoInNum = video;
        dev.alarmInNum = video;
        dev.myGroup = video > 0 ? 100 + id : 0;
        CDevManager::instance()->AddDevice(dev, true);
    }

    // One round of the automatic login, then the pump until every answer is in.
    static bool loginAll()
    {
        now() += CDevManager::kRetryAfterSecs + 1;
        CDevManager *m = CDevManager::instance();
        emit CCommon::instance()->signalAppInitFinished();
        QMetaObject::invokeMethod(m, "SlotLoginTimer", Qt::DirectConnection);
        const bool done = pumpUntil([m]() {
            for (const DeviceDBInfo &d : m->GetDeviceMap()) {
                if (d.loginPending != 0 || d.loginState != 1)
                    return false;
            }
            return true;
        });
        now() = wednesday();
        return done;
    }

    static void seedWalls()
    {
        QVERIFY(AlarmLinkageSetup::seedTvWalls({
            "insert into tvwall values(1,'Hall wall',4,2,2,1,'',30)",
            "insert into tvwall values(2,'Yard wall',1,1,1,1,'',30)",
            "insert into decoding values(1,1,30,1,'OUT-1',0,1,0,0,'VS-1')",
            "insert into virtualScreen values(1,'Main','VS-1',1,1000,2000,5000,6000,'','')",
            "insert into virtualScreen values(2,'Side','VS-1B',1,5000,0,8192,8192,'','')",
            "insert into virtualScreen values(3,'Yard','VS-2',2,0,0,8192,8192,'','')",
        }));
    }

    std::unique_ptr<TempWorkDir> m_dir;
    QObject m_context;
};
