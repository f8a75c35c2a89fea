#pragma once

// Shared by the TV-wall configuration tests: the core over the stand-in with
// the default installation's TV-wall master (id 30, "XDR4410-NVD", outputs
// OUT-1 to OUT-4 named "Output 1" to "Output 4") and stand-alone decoder (id
// 31, "QV_NVD_5520", three outputs here) logged in, the master's monitor
// information held by the decoder state, and a message-box responder.

#include "CDevManager.h"
#include "CoreOpsFixture.h"
#include "DeviceDatabase.h"
#include "NvdDataItem.h"
#include "NvdDataManager.h"
#include "RequesterTags.h"
#include "TvWallManage.h"
#include "ZMessageBox.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

enum : int { Master = 30, StandAlone = 31 };

class TvWallConfigFixture
{
public:
    void start()
    {
        core.start();
        // TV walls need resource management, their task plans plan configuration.
        CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff);
        CDevManager::setLogoutGraceMs(0);
        addDevice(Master, QStringLiteral("127.0.0.80"), QStringLiteral("XDR4410-NVD"), QStringLiteral("Hall"), 1);
        addDevice(StandAlone, QStringLiteral("127.0.0.81"), QStringLiteral("QV_NVD_5520"), QStringLiteral("Gate"), 3);
        QVERIFY(core.login(CoreOpsFixture::device(Master, QStringLiteral("127.0.0.80"), 8000, 2)));
        QVERIFY(core.login(CoreOpsFixture::device(StandAlone, QStringLiteral("127.0.0.81"), 8000, 2)));
        messages.clear();
        answer = ZMessageBox::Ok;
        ZMessageBox::setResponder([this](const QString &text, int, const QString &) {
            messages << text;
            return answer;
        });
        NvdDataManager::instance()->requestDecoderInfo(Master);
        QVERIFY(waitMonitorInfo());
        TvWallManage::instance();
    }

    // Pumps until the decoder state holds the master's monitor information
    // (it asks anew after a virtual matrix was set, for one).
    bool waitMonitorInfo()
    {
        return pumpUntil([] {
            QList<NvdDataItem *> infos;
            NvdDataManager::instance()->getMonitorInfo(infos, Master);
            const bool got = !infos.isEmpty();
            qDeleteAll(infos);
            return got;
        });
    }

    void stop()
    {
        ZMessageBox::setResponder(nullptr);
        TvWallManage::release();
        NvdDataManager::release();
        CDevManager::release();
        DeviceDatabase::release();
        core.stop();
        RequesterTags::reset();
    }

    static void addDevice(int id, const QString &ip, const QString &model, const QString &name, int outputs)
    {
        DeviceDBInfo d = CoreOpsFixture::device(id, ip, 8000, 2);
        d.devstyle = model;
        d.name = name;
        d.videoOutNum = outputs;
        CDevManager::instance()->AddDevice(d, true);
    }

    // Saves and answers go through the stand-in's own threads, which a
    // machine running the suite in parallel can hold up for seconds.
    bool pumpUntil(const std::function<bool()> &done, int timeoutMs = 15000)
    {
        return core.pumpUntil(done, timeoutMs);
    }

    // The rows of a table of "db_tvwall.db" (or of the store of that
    // connection) as "col|col|..." in id order.
    static QStringList rows(const QString &table, const QString &columns,
                            const QString &connection = QStringLiteral("tvwall"))
    {
        QSqlQuery q(QSqlDatabase::database(connection));
        QStringList out;
        if (!q.exec(QStringLiteral("select %1 from %2 order by id").arg(columns, table)))
            return {QStringLiteral("query failed")};
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }

    static void exec(const QString &sql, const QString &connection = QStringLiteral("tvwall"))
    {
        QSqlQuery q(QSqlDatabase::database(connection));
        QVERIFY2(q.exec(sql), qPrintable(sql + q.lastError().text()));
    }

    CoreOpsFixture core;
    QStringList messages;
    int answer = ZMessageBox::Ok;
};
