#pragma once

// Shared by the event processing tests: a fresh working folder with real
// "db_alarm.db" and "db_log.db" stores, the core over the stand-in module
// (its signals carry stored changes to the pages), a logged-in operator, and
// cameras whose channels have names.

#include "CCommon.h"
#include "CDevManager.h"
#include "ChannelDBInfo.h"
#include "DeviceDBInfo.h"
#include "GroupDBInfo.h"
#include "LiveScreenManager.h"
#include "MessageCenter.h"
#include "RequesterTags.h"
#include "SqlEventDatabase.h"
#include "SqlLogDatabase.h"
#include "TempWorkDir.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QtTest>

#include <memory>

class EventsFixture
{
public:
    static constexpr int kAllRights = 0x3fff;

    void start(int rights = kAllRights)
    {
        m_dir = std::make_unique<TempWorkDir>();
        CDevManager::setLogoutGraceMs(0);
        CCommon::instance()->SetLoginUser(QStringLiteral("operator"), 1, rights);
        SqlEventDatabase::instance();
        SqlLogDatabase::instance();
    }

    void stop()
    {
        SqlEventDatabase::release();
        SqlLogDatabase::release();
        CDevManager::release();
        LiveScreenManager::release();
        MessageCenter::release();
        CCommon::release();
        RequesterTags::reset();
        QSqlDatabase::removeDatabase(QStringLiteral("seed"));
        m_dir.reset();
    }

    QString path(const QString &name) const { return m_dir->filePath(name); }

    // A camera with named video channels (1-based) and alarm inputs, in a group.
    static void addCamera(int id, const QString &name, const QStringList &channels,
                          const QStringList &alarmInputs = {})
    {
        DeviceDBInfo dev;
        dev.deviceId = id;
        dev.name = name;
        dev.ip = QStringLiteral("127.0.0.%1").arg(100 + id);
        dev.port = 8000;
        dev.devclass = 1;
        dev.videoInNum = channels.size();
        dev.alarmInNum = alarmInputs.size();
        CDevManager::instance()->AddDevice(dev, true);
        GroupDBInfo group;
        group.groupId = 100 + id;
        group.name = name;
        for (int i = 0; i < channels.size(); ++i)
            group.channelMap[id].append(channel(id, i + 1, 1, channels.at(i), group.groupId));
        for (int i = 0; i < alarmInputs.size(); ++i)
            group.channelMap[id].append(channel(id, i + 1, 2, alarmInputs.at(i), group.groupId));
        CDevManager::instance()->AddGroup(group);
    }

    // One stored alarm as table_alarm keeps it (chan 0-based there).
    struct Row
    {
        QString time;
        int type = 3;
        int level = 2;
        int dev = 1;
        int chan = 1; // 1-based, as the pages show it
        int dealresult = 0;
        int favorate = 0;
        int marked = 0;
        QString dealview;
        int subtype = -1; // -1: the same as type
    };

    // Writes the rows straight into "db_alarm.db" in one transaction; ids
    // follow the list order.
    static void seed(const QList<Row> &rows)
    {
        QSqlDatabase db = QSqlDatabase::contains(QStringLiteral("seed"))
            ? QSqlDatabase::database(QStringLiteral("seed"))
            : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
        db.setDatabaseName(QStringLiteral("db_alarm.db"));
        QVERIFY(db.open());
        QVERIFY(db.transaction());
        QSqlQuery query(db);
        QVERIFY(query.prepare(QStringLiteral(
            "insert into table_alarm (alarmtime, alarmtype, alarmsubtype, alarmlevel, dev, chan, dealstate, "
            "dealresult, deal_man, link_info, dealview, favorate, marked) values (?, ?, ?, ?, ?, ?, 0, ?, '', '', ?, ?, ?)")));
        for (const Row &row : rows) {
            query.addBindValue(row.time);
            query.addBindValue(row.type);
            query.addBindValue(row.subtype < 0 ? row.type : row.subtype);
            query.addBindValue(row.level);
            query.addBindValue(row.dev);
            query.addBindValue(row.chan - 1);
            query.addBindValue(row.dealresult);
            query.addBindValue(row.dealview);
            query.addBindValue(row.favorate);
            query.addBindValue(row.marked);
            QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        }
        QVERIFY(db.commit());
    }

    // count rows of one kind, a second apart from start on.
    static QList<Row> rows(int count, const Row &kind, const QString &start = QStringLiteral("2024-05-01 08:00:00"))
    {
        QList<Row> out;
        const QDateTime first = QDateTime::fromString(start, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        for (int i = 0; i < count; ++i) {
            Row row = kind;
            row.time = first.addSecs(i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            out << row;
        }
        return out;
    }

    // A stored column of one alarm, read straight from the file.
    static QVariant stored(int id, const QString &column)
    {
        QSqlDatabase db = QSqlDatabase::contains(QStringLiteral("seed"))
            ? QSqlDatabase::database(QStringLiteral("seed"))
            : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
        db.setDatabaseName(QStringLiteral("db_alarm.db"));
        if (!db.open())
            return QVariant();
        QSqlQuery query(db);
        query.prepare(QStringLiteral("select %1 from table_alarm where id = ?").arg(column));
        query.addBindValue(id);
        if (!query.exec() || !query.next())
            return QVariant();
        return query.value(0);
    }

private:
    static ChannelDBInfo channel(int dev, int way, int style, const QString &name, int group)
    {
        ChannelDBInfo ch;
        ch.myGroup = group;
        ch.name = name;
        ch.myDevice = dev;
        ch.waynum = way;
        ch.style = style;
        return ch;
    }

    std::unique_ptr<TempWorkDir> m_dir;
};
