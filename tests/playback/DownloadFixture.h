#pragma once

// Shared by the download and local-file tests: a working folder with its
// config.ini folders, a 24-channel recorder of the stand-in logged in through
// the device tables, the log store, an operator with every right, a wall
// clock the test moves, and downloads the stand-in moves only when told.

#include "CCommon.h"
#include "CoreClock.h"
#include "DevicesFixture.h"
#include "DownloadDBInfo.h"
#include "GlobalDataCenter.h"
#include "LogDBInfo.h"
#include "LogicMdlTestControl.h"
#include "RawMessageQueue.h"
#include "RecordAttribute.h"
#include "SqlLogDatabase.h"
#include "TaskDownInfo.h"

#include <QDir>
#include <QLabel>
#include <QTableWidget>
#include <QSettings>
#include <QtTest>

#include <atomic>

class DownloadFixture
{
public:
    static constexpr int kRecorder = 21;
    static constexpr int kChannels = 24;
    static constexpr int kAllRights = 0x3fff;

    void start()
    {
        f.start(R"({"devices": [{"name": "Archive recorder", "kind": "encoder", "address": "127.0.0.70",
                    "port": 8000, "user": "admin", "password": "admin123", "serial": "SIM-NVR-0021",
                    "channels": 24, "alarmIn": 0}]})");
        LogicMdlTest::setAutoAlarmInterval(0);
        DeviceDBInfo recorder = DevicesFixture::installed(kRecorder, QStringLiteral("Archive"), QStringLiteral("encoder"));
        recorder.myGroup = 1;
        DevicesFixture::add(recorder);
        QVERIFY(DevicesFixture::loginAll());
        QVERIFY(CDevManager::instance()->IsDeviceOnline(kRecorder));

        downloadFolder = QDir::current().absoluteFilePath(QStringLiteral("download"));
        QVERIFY(QDir().mkpath(downloadFolder));
        QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
        config.setValue(QStringLiteral("FilePath/downfile"), downloadFolder);
        config.setValue(QStringLiteral("FilePath/videofile"), QDir::current().absoluteFilePath(QStringLiteral("video")));
        config.setValue(QStringLiteral("FilePath/capturefile"), QDir::current().absoluteFilePath(QStringLiteral("capture")));
        config.sync();
        QVERIFY(signIn());
        QVERIFY(SqlLogDatabase::instance()->isOpen());
        now() = 1710000000;
        CoreClock::setOverride([] { return now().load(); });
    }

    void stop()
    {
        SqlLogDatabase::release();
        GlobalDataCenter::release();
        f.stop();
    }

    // The logged-in operator: "operator" with the rights given, or "guest".
    static bool signIn(int rights = kAllRights)
    {
        const QString name = rights == kAllRights ? QStringLiteral("operator") : QStringLiteral("guest");
        return CCommon::instance()->SetLoginUser(name, rights == kAllRights ? 1 : 2, rights);
    }

    static std::atomic<qint64> &now()
    {
        static std::atomic<qint64> s_now{0};
        return s_now;
    }

    // Pumps until everything the module delivered so far is handed out.
    static void pumpAll()
    {
        for (int idle = 0; idle < 2;) {
            QCoreApplication::processEvents();
            const bool empty = RawMessageQueue::count() == 0;
            CCommon::instance()->ProcessNotice();
            idle = empty ? idle + 1 : 0;
        }
    }

    // Waits until the module delivered count records of code since the
    // delivery log was cleared, then pumps them.
    static bool pumpDelivered(int code, int count)
    {
        const bool ok = LogicMdlTest::waitForDeliveries(count, 5000, code);
        pumpAll();
        return ok;
    }

    // Moves every running download on and hands out its reports.
    static bool step(int percent)
    {
        const bool ok = LogicMdlTest::stepDownloads(percent);
        pumpAll();
        return ok;
    }

    // A finished recording file of the stand-in, downloaded for the range:
    // "%1_%2_%3_%4.dav" in the download folder with its trailer.
    QString downloadFile(int channel, const QDateTime &start, int seconds)
    {
        const RecordAttribute block =
            RecordAttribute::forSpan(start.toSecsSinceEpoch(), start.addSecs(seconds).toSecsSinceEpoch());
        LogicMdlTest::clearDeliveryLog();
        CCommon::instance()->StartDownload(kRecorder, channel, &block, downloadFolder, 0);
        if (!pumpDelivered(510, 1) || !step(100))
            return QString();
        const QString name = QStringLiteral("%1_%2_%3_%4.dav")
                                 .arg(kRecorder)
                                 .arg(channel - 1)
                                 .arg(start.toString(QStringLiteral("yyyyMMddhhmmss")),
                                      start.addSecs(seconds).toString(QStringLiteral("yyyyMMddhhmmss")));
        return QDir(downloadFolder).filePath(name);
    }

    static TaskDownInfo task(int channel, const QDateTime &start, int seconds, int id = 0)
    {
        TaskDownInfo t;
        t.nTaskId = id;
        t.nDevId = kRecorder;
        t.nChannel = channel;
        t.tmStart = start;
        t.tmEnd = start.addSecs(seconds);
        return t;
    }

    // The text of a label placed in a table's cell.
    static QString cellText(QTableWidget *table, int row, int column)
    {
        auto *label = qobject_cast<QLabel *>(table->cellWidget(row, column));
        return label ? label->text() : QString();
    }

    static QList<DownloadDBInfo> downloadRows()
    {
        DownloadDBInfo *rows = nullptr;
        int count = 0;
        SqlLogDatabase::instance()->selectDownloads(DownloadDBInfo(), rows, count);
        QList<DownloadDBInfo> out;
        for (int i = 0; i < count; ++i)
            out << rows[i];
        SqlLogDatabase::releaseRecords(rows, count);
        return out;
    }

    static QList<LogDBInfo> logRows(int type)
    {
        LogDBInfo filter;
        filter.type = type;
        LogDBInfo *rows = nullptr;
        int count = 0;
        SqlLogDatabase::instance()->selectLogs(filter, rows, count);
        QList<LogDBInfo> out;
        for (int i = 0; i < count; ++i)
            out << rows[i];
        SqlLogDatabase::releaseRecords(rows, count);
        return out;
    }

    DevicesFixture f;
    QString downloadFolder;
};
