#pragma once

// Shared by the sub-station tests: a working folder, the core over the
// stand-in module, two encoders of the stand-in's installation in the device
// tables with their channels in one group, a fresh sub-station manager on the
// folder's store, and the pump that brings the module's answers.

#include "../support/FakeCoreOwners.h"
#include "../support/CoreOpsFixture.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "ChannelKey.h"
#include "DEVICENOTICE.h"
#include "GroupDBInfo.h"
#include "LogicMdlCode.h"
#include "LogicMdlTestControl.h"
#include "SlaveDraft.h"
#include "SlaveLoginRound.h"
#include "SlaveManage.h"
#include "StoreText.h"

#include <QApplication>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QWidget>
#include <QtTest>

#include <functional>
#include <memory>

class SlaveFixture
{
public:
    // The stand-in's sub-station and the two encoders whose channels it is given.
    static constexpr const char *kSubStationIp = "127.0.0.120";
    static constexpr int kSubStationPort = 9000;
    enum Device : int
    {
        Dome = 12,      // 127.0.0.64, 4 channels
        Recorder = 13,  // 127.0.0.65, 8 channels
    };

    void start()
    {
        m_subscriptions = std::make_unique<FakeAlarmSubscriptions>();
        // The devices are the stand-in's: nothing to wait for at their logout.
        CDevManager::setLogoutGraceMs(0);
        m_core.start();
        // The operator may change sub-stations (resource management).
        CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff);
        addEncoder(Dome, QStringLiteral("dome"), QStringLiteral("127.0.0.64"), 4);
        addEncoder(Recorder, QStringLiteral("recorder"), QStringLiteral("127.0.0.65"), 8);
        SlaveManage::instance();
    }

    void stop()
    {
        // Windows left open by a failed test go before the managers do.
        QList<QPointer<QWidget>> left;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->parentWidget() && w->testAttribute(Qt::WA_DeleteOnClose))
                left << w;
        }
        for (const QPointer<QWidget> &w : left)
            delete w.data();
        SlaveManage::release();
        CDevManager::release();
        m_core.stop();
        m_subscriptions.reset();
    }

    // Pumps the core until done() holds or the time is up.
    static bool pumpUntil(const std::function<bool()> &done, int timeoutMs = 5000)
    {
        return CoreOpsFixture::pumpUntil(done, timeoutMs);
    }

    static SlaveDBInfo slave(int id)
    {
        SlaveDBInfo s;
        SlaveManage::instance()->getSlaveInfo(id, s);
        return s;
    }

    // A sub-station record as the wizard fills it, for the stand-in's sub-station.
    static SlaveDBInfo record(int id, const QString &name, const QString &password = QStringLiteral("admin123"))
    {
        SlaveDBInfo s;
        s.ID = id;
        setStoreText(s.Name, name);
        setStoreText(s.IP, QString::fromLatin1(kSubStationIp));
        s.Port = kSubStationPort;
        setStoreText(s.UserName, QStringLiteral("admin"));
        setStoreText(s.PassWd, password);
        return s;
    }

    static SlaveUserDBInfo user(int id, const QString &name, const QString &password)
    {
        SlaveUserDBInfo u;
        u.ID = id;
        setStoreText(u.Name, name);
        setStoreText(u.PassWd, password);
        return u;
    }

    // Stores a new sub-station with these links and users through a draft.
    static bool store(const SlaveDBInfo &s, const QList<int> &keys, const QList<SlaveUserDBInfo> &users = {})
    {
        SlaveDraft draft;
        draft.setSlave(s);
        draft.setLinkChannels(keys);
        for (const SlaveUserDBInfo &u : users)
            draft.addUser(u);
        return draft.save();
    }

    // Logs the sub-station in at the stand-in under its ID, as the test
    // login does, and waits until the answer has come through the core.
    static bool loginNow(const SlaveDBInfo &s)
    {
        const QString id = QString::number(s.ID);
        SlaveLoginRound::loginSlave(s);
        return pumpUntil([&id] { return LogicMdlTest::loggedInIds().contains(id); })
               && pumpUntil([] { return CCommon::instance()->ProcessNotice(), true; });
    }

    // The sub-station IDs of the logins sent since the log was cleared, in order.
    static QStringList loginIds()
    {
        QStringList ids;
        for (const LogicMdlTest::CommandLogEntry &e : LogicMdlTest::commandLog(LM_DEVICE_LOGIN)) {
            const QString id = QString::fromLocal8Bit(e.record.szData);
            if (id.toInt() > 10000)
                ids << id;
        }
        return ids;
    }

    // Rows of a table of db_substation.db, each as its columns joined by '|'.
    static QStringList rows(const QString &table)
    {
        QStringList out;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
            db.setDatabaseName(QStringLiteral("db_substation.db"));
            if (db.open()) {
                QSqlQuery q(db);
                q.exec(QStringLiteral("select * from %1 order by ID").arg(table));
                while (q.next()) {
                    QStringList columns;
                    for (int c = 0; c < q.record().count(); ++c)
                        columns << q.value(c).toString();
                    out << columns.join(QLatin1Char('|'));
                }
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("peek"));
        return out;
    }

    // The manager's own connection stops taking writes, as a read-only store does.
    static void makeStoreReadOnly(bool readOnly)
    {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("SLAVE"), false);
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("PRAGMA query_only=%1").arg(readOnly ? 1 : 0)));
    }

    // The store refuses new user rows, as one that runs out of room midway does.
    static void refuseUserInserts()
    {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("SLAVE"), false);
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("create trigger refuseUsers before insert on SlaveUser "
                                      "begin select raise(abort, 'refused'); end")));
    }

    static void acceptUserInserts()
    {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("SLAVE"), false);
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("drop trigger refuseUsers")));
    }

    static void addEncoder(int id, const QString &name, const QString &ip, int channels)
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
        dev.devclass = 1;
        dev.videoInNum = channels;
        CDevManager::instance()->AddDevice(dev, true);
        GroupDBInfo group;
        group.groupId = id;
        group.name = name + QStringLiteral(" group");
        for (int way = 1; way <= channels; ++way) {
            ChannelDBInfo ch;
            ch.myGroup = id;
            ch.myDevice = id;
            ch.waynum = way;
            ch.style = 1;
            ch.name = QStringLiteral("%1-%2").arg(name).arg(way);
            group.channelMap[id].append(ch);
        }
        CDevManager::instance()->AddGroup(group);
    }

    static int key(int device, int way) { return makeChannelKey(device, way, 1); }

private:
    CoreOpsFixture m_core;
    std::unique_ptr<FakeAlarmSubscriptions> m_subscriptions;
};
