/*
 * Checks that the clean-up removes log rows and alarm pictures past their kept period and leaves
 * the rest alone. A test works in its own temporary folder, writes the settings, seeds rows or
 * files, and then calls clearOldLogs or onTimeout directly. Picture clean-up runs on the global
 * thread pool, so those tests wait for the pool before they look at what is left. The stores, the
 * settings and the clock override are shared by the whole process, and cleanup resets them between
 * tests.
 */
#include "ClearLogs.h"
#include "CoreClock.h"
#include "GlobalDataCenter.h"
#include "SqlLogDatabase.h"
#include "StoreText.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>
#include <QSettings>
#include <QSqlDatabase>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

class TestClearLogs : public QObject
{
    Q_OBJECT

private:
    // An invalid QVariant removes the key, which is how a missing setting is tested. The QSettings
    // object writes its changes out when it is destroyed, so the file is up to date when this
    // returns.
    static void setConfig(const QString &key, const QVariant &value)
    {
        QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);
        if (value.isValid())
            config.setValue(key, value);
        else
            config.remove(key);
    }

    // A failed QVERIFY in a helper like this returns from the helper alone: the failure is
    // recorded, but the calling test goes on.
    static void addLog(const QString &time)
    {
        LogDBInfo log;
        log.type = SqlLogDatabase::LogLogin;
        setStoreText(log.alarmtime, time);
        setStoreText(log.user, QStringLiteral("admin"));
        QVERIFY(SqlLogDatabase::instance()->insertLog(log));
    }

    // The selection turns the null pointer into an array that has to go back through
    // releaseRecords with its count. The texts are sorted, so no test depends on the order of the
    // rows.
    static QStringList logTimes()
    {
        LogDBInfo *rows = nullptr;
        int count = 0;
        SqlLogDatabase::instance()->selectLogs(LogDBInfo(), rows, count);
        QStringList times;
        for (int i = 0; i < count; ++i)
            times << storeText(rows[i].alarmtime);
        SqlLogDatabase::releaseRecords(rows, count);
        times.sort();
        return times;
    }

    static void makeFile(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("jpeg");
    }

    // Last, since every entry made inside a folder moves its time.
    static void setAge(const QString &path, int daysAgo)
    {
        // Counts back from the real clock, not from CoreClock: 5 days is 432000 seconds. The
        // qint64 keeps the product from overflowing an int.
        const time_t when = time_t(QDateTime::currentSecsSinceEpoch() - qint64(daysAgo) * 86400);
        const timespec times[2] = {{when, 0}, {when, 0}};
        // Without AT_SYMLINK_NOFOLLOW, ageing a link would change the time of its target and leave
        // the link itself new.
        QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
    }

private slots:
    void init()
    {
        ClearLogs::setEntryPause(0);
    }
    void cleanup()
    {
        // onTimeout leaves work on the global pool, and that has to end before the objects it may
        // use are released.
        QThreadPool::globalInstance()->waitForDone();
        ClearLogs::release();
        SqlLogDatabase::release();
        GlobalDataCenter::release();
        CoreClock::clearOverride();
    }

    // With today 10 March 2024, the kept days count from the day a row was
    // written; on the day after the last kept day the row goes.
    void oldLogRowsGo_data()
    {
        QTest::addColumn<QVariant>("logKeep");
        QTest::addColumn<QStringList>("kept");

        // Runs from old to new, so mid picks the rows a period keeps. For 7 days the first kept
        // day is 3 March: mid(5, 2) takes 3 March 00:00:00 and 10 March, while 2 March 23:59:59
        // goes. For 15 days it is 24 February, for 90 days 11 December. "not a time" stands last
        // and is expected only where no clean-up runs.
        const QStringList all{"2023-12-10 12:00:00", "2023-12-11 00:00:00", "2024-02-23 10:00:00",
                              "2024-02-24 10:00:00", "2024-03-02 23:59:59", "2024-03-03 00:00:00",
                              "2024-03-10 08:00:00", "not a time"};
        QTest::newRow("0: 7 days") << QVariant(0) << QStringList(all.mid(5, 2));
        QTest::newRow("missing: 7 days") << QVariant() << QStringList(all.mid(5, 2));
        QTest::newRow("1: 15 days") << QVariant(1) << QStringList(all.mid(3, 4));
        QTest::newRow("4: 90 days") << QVariant(4) << QStringList(all.mid(1, 6));
        QTest::newRow("5: itself, 5 days") << QVariant(5) << QStringList(all.mid(6, 1));
        QTest::newRow("-1: no clean-up") << QVariant(-1) << all;
        QTest::newRow("below -1: no clean-up") << QVariant(-7) << all;
    }
    void oldLogRowsGo()
    {
        QFETCH(QVariant, logKeep);
        QFETCH(QStringList, kept);
        TempWorkDir work;
        setConfig(QStringLiteral("system/logkeep"), logKeep);
        CoreClock::setOverride([] { return QDateTime(QDate(2024, 3, 10), QTime(9, 30)).toSecsSinceEpoch(); });
        for (const char *time : {"2024-03-10 08:00:00", "2024-03-03 00:00:00", "2024-03-02 23:59:59",
                                 "2024-02-24 10:00:00", "2024-02-23 10:00:00", "2023-12-11 00:00:00",
                                 "2023-12-10 12:00:00", "not a time"})
            addLog(QString::fromLatin1(time));

        ClearLogs::instance()->clearOldLogs();

        QStringList expected = kept;
        expected.sort();
        QCOMPARE(logTimes(), expected);
        // A run leaves its connection registered but closed, and a negative setting does not make
        // one. A missing setting converts to 0 here and counts as a run. A connection left over
        // from an earlier row would fail the negative ones.
        QCOMPARE(QSqlDatabase::contains(QStringLiteral("clearlogs")), logKeep.toInt() >= 0);
        QVERIFY(!QSqlDatabase::database(QStringLiteral("clearlogs"), false).isOpen());
    }

    void unreadableStoreDeletesNothing()
    {
        TempWorkDir work;
        // A folder under the store's file name cannot be opened as a database. Both warnings are
        // required, because QtTest fails a test whose ignored message does not come.
        QVERIFY(QDir().mkdir(QStringLiteral("db_log.db")));
        QTest::ignoreMessage(QtWarningMsg, "Clearlogs_open_error!");
        QTest::ignoreMessage(QtWarningMsg, "Clearlogs_delete_error!");
        ClearLogs::instance()->clearOldLogs();
    }

    void timerRunsEveryFourHours()
    {
        TempWorkDir work;
        QTimer *timer = ClearLogs::instance()->findChild<QTimer *>();
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QVERIFY(!timer->isSingleShot());
        // 4 * 60 * 60 * 1000 milliseconds. The timer is inspected here, not waited for.
        QCOMPARE(timer->interval(), 14400000);
    }

    // Every picture is aged by its own time, wherever it lies under
    // "alarmpic". Whole device folders were aged by the folder's time: a
    // device that kept sending never had a picture cleared, one idle for the
    // period lost its newer pictures at once. Folders stay; links inside lead
    // nowhere outside and stay too.
    void oldPicturesGoByTheirOwnTime_data()
    {
        QTest::addColumn<QVariant>("storePath");
        QTest::addColumn<int>("keepDays");
        QTest::addColumn<QStringList>("left");
        const QStringList folders{"1", "2", "Download", "Download/SER", "Download/SER/Chn0", "linked"};
        const QStringList links{"1/link.jpg"};
        const QStringList today{"1/today.jpg", "2/idle_today.jpg"};
        const QStringList twoDays{"1/recent.jpg", "2/idle_recent.jpg"};
        const QStringList fiveDays{"1/old.jpg", "2/idle_old.jpg", "Download/SER/Chn0/deep_old.jpg", "beside_old.jpg"};
        // The pictures are 0, 2 and 5 days old: a period of 3 days drops those of 5, 1 day also
        // those of 2, and 0 drops none. Folders and links are in every expected list, although the
        // links are made 40 days old.
        QTest::newRow("3 days") << QVariant("store") << 3 << folders + links + today + twoDays;
        QTest::newRow("0 keeps for ever") << QVariant("store") << 0 << folders + links + today + twoDays + fiveDays;
        QTest::newRow("1 day") << QVariant("store") << 1 << folders + links + today;
        QTest::newRow("empty store path: the working folder") << QVariant("") << 3
                                                               << folders + links + today + twoDays;
    }
    void oldPicturesGoByTheirOwnTime()
    {
        QFETCH(QVariant, storePath);
        QFETCH(int, keepDays);
        QFETCH(QStringList, left);
        TempWorkDir work;
        QTemporaryDir outside;
        makeFile(outside.filePath(QStringLiteral("keep/precious.jpg")));
        setAge(outside.filePath(QStringLiteral("keep/precious.jpg")), 30);
        setAge(outside.filePath(QStringLiteral("keep")), 30);

        const QString store = storePath.toString().isEmpty() ? work.path() : work.filePath(storePath.toString());
        const QDir pictures(store + QStringLiteral("/alarmpic"));
        const QList<QPair<QString, int>> ages{{"1/old.jpg", 5},
                                              {"1/recent.jpg", 2},
                                              {"1/today.jpg", 0},
                                              {"2/idle_old.jpg", 5},
                                              {"2/idle_recent.jpg", 2},
                                              {"2/idle_today.jpg", 0},
                                              {"Download/SER/Chn0/deep_old.jpg", 5},
                                              {"beside_old.jpg", 5}};
        for (const auto &picture : ages)
            makeFile(pictures.filePath(picture.first));
        // QFile::link takes the target first. Both targets are 30 days old, so a clean-up that
        // followed either link would find something old enough to delete outside.
        QVERIFY(QFile::link(outside.filePath(QStringLiteral("keep/precious.jpg")),
                            pictures.filePath(QStringLiteral("1/link.jpg"))));
        QVERIFY(QFile::link(outside.filePath(QStringLiteral("keep")), pictures.filePath(QStringLiteral("linked"))));
        for (const auto &picture : ages)
            setAge(pictures.filePath(picture.first), picture.second);
        setAge(pictures.filePath(QStringLiteral("1/link.jpg")), 40);
        setAge(pictures.filePath(QStringLiteral("linked")), 40);
        // The busy device's folder took a picture today; the idle one's
        // last took one ten days ago.
        setAge(pictures.filePath(QStringLiteral("2")), 10);

        setConfig(QStringLiteral("system/storepath"), storePath);
        setConfig(QStringLiteral("system/alarmpicover"), keepDays);
        // Called directly instead of waiting for the timer. The deleting happens on the pool, so
        // the folder may be listed only after waitForDone.
        ClearLogs::instance()->onTimeout();
        QThreadPool::globalInstance()->waitForDone();

        QStringList found;
        // The iterator lists links but does not enter them, so precious.jpg does not show up under
        // "linked". The System filter also lists a link whose target is gone.
        QDirIterator entries(pictures.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                             QDirIterator::Subdirectories);
        while (entries.hasNext())
            found << pictures.relativeFilePath(entries.next());
        found.sort();
        left.sort();
        QCOMPARE(found, left);
        QVERIFY2(QFile::exists(outside.filePath(QStringLiteral("keep/precious.jpg"))),
                 "nothing outside the picture folder is touched");
    }

    // A link at "alarmpic" made the clean-up age and delete the folders of
    // its target.
    void linkedPictureFolderIsLeftAlone()
    {
        TempWorkDir work;
        QTemporaryDir outside;
        makeFile(outside.filePath(QStringLiteral("old/precious.jpg")));
        setAge(outside.filePath(QStringLiteral("old")), 30);
        QVERIFY(QFile::link(outside.path(), work.filePath(QStringLiteral("alarmpic"))));

        setConfig(QStringLiteral("system/alarmpicover"), 3);
        ClearLogs::instance()->onTimeout();
        QThreadPool::globalInstance()->waitForDone();

        QVERIFY(QFile::exists(outside.filePath(QStringLiteral("old/precious.jpg"))));
        QVERIFY(QFileInfo(work.filePath(QStringLiteral("alarmpic"))).isSymLink());
    }
};

TAVREX_TEST_GUILESS_MAIN(TestClearLogs)
#include "tst_clearlogs.moc"
