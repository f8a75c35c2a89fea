/*
 * Checks that a store of PTZ tracks numbers, selects, deletes and renames its rows as callers
 * expect, and that it can be closed and opened again. Each test declares its TempWorkDir before
 * the store, so the store is destroyed first, and opens the database before it writes. One
 * LocusDBInfo type serves as row, as filter and as the carrier of a new name, and a zero id or an
 * empty text in a filter sets no limit. The expected numbers rely on a new database that counts
 * from 1.
 */
#include "PtzLocusDatabase.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QScopeGuard>
#include <QtTest>

class TestPtzLocusDatabase : public QObject
{
    Q_OBJECT

private:
    // Returns the ids in the order the select gives them. The out pointer has to start as null,
    // because selectLoci refuses one that is already set.
    static QList<int> ids(PtzLocusDatabase &store, const LocusDBInfo &filter)
    {
        LocusDBInfo *out = nullptr;
        int count = -1;
        const int result = store.selectLoci(filter, out, count);
        // The guard captures by reference and is made after the select, so it frees the array the
        // select returned, once the ids have been copied.
        const auto free = qScopeGuard([&] { PtzLocusDatabase::releaseLoci(out, count); });
        QList<int> found;
        for (int i = 0; i < result; ++i)
            found << out[i].id;
        return found;
    }

private slots:
    void numbersAreNeverGivenTwice()
    {
        TempWorkDir work;
        PtzLocusDatabase store;
        QVERIFY(store.openDatabase());
        QCOMPARE(store.lastLocusId(), 0);
        QCOMPARE(store.insertLocus(LocusDBInfo{0, "Sweep", "5", 1}), 1);
        QCOMPARE(store.lastLocusId(), 1);
        QCOMPARE(store.insertLocus(LocusDBInfo{0, "Patrol", "5", 1}), 2);

        // Number 2 is the highest when it is deleted. A store that took the highest remaining id
        // plus one would hand out 2 again; here the last number stays 2 and the next track gets 3.
        QVERIFY(store.deleteLocus(LocusDBInfo{2, QString(), QString(), 0}));
        QCOMPARE(store.lastLocusId(), 2);
        QCOMPARE(store.insertLocus(LocusDBInfo{0, "Again", "5", 1}), 3);
    }

    void selectFilter_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QList<int>>("expected");
        // The channel counts only together with a device, so channel 2 alone still returns track
        // 2, which is on channel 1.
        QTest::newRow("channel without device: every track") << 0 << "" << "" << 2 << QList<int>{1, 2, 3, 4};
        QTest::newRow("device and channel") << 0 << "" << "5" << 2 << QList<int>{1, 3};
        // Channel -1 means any channel of the device, while 0 in the rows below goes with an empty
        // device and has no effect.
        QTest::newRow("device, any channel") << 0 << "" << "5" << -1 << QList<int>{1, 2, 3};
        QTest::newRow("name") << 0 << "Sweep" << "" << 0 << QList<int>{1, 4};
        QTest::newRow("id") << 3 << "" << "" << 0 << QList<int>{3};
        QTest::newRow("quotes are data") << 0 << "It's \"north\"" << "" << 0 << QList<int>{2};
    }
    void selectFilter()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(QString, device);
        QFETCH(int, channel);
        QFETCH(QList<int>, expected);
        TempWorkDir work;
        PtzLocusDatabase store;
        QVERIFY(store.openDatabase());
        // The insert order fixes the ids 1 to 4 that the expected lists name. Tracks 1 and 4 share
        // a name but not a device, so name and device filters give different results.
        store.insertLocus(LocusDBInfo{0, "Sweep", "5", 2});
        store.insertLocus(LocusDBInfo{0, "It's \"north\"", "5", 1});
        store.insertLocus(LocusDBInfo{0, "Gate", "5", 2});
        store.insertLocus(LocusDBInfo{0, "Sweep", "6", 2});
        QCOMPARE(ids(store, LocusDBInfo{id, name, device, channel}), expected);
    }

    void selectReadsEveryField()
    {
        TempWorkDir work;
        PtzLocusDatabase store;
        QVERIFY(store.openDatabase());
        store.insertLocus(LocusDBInfo{0, QStringLiteral("巡航 1"), "12", 3});
        LocusDBInfo *out = nullptr;
        int count = 0;
        QCOMPARE(store.selectLoci(LocusDBInfo{}, out, count), 1);
        QCOMPARE(count, 1);
        QCOMPARE(out[0].name, QStringLiteral("巡航 1"));
        QCOMPARE(out[0].device, QStringLiteral("12"));
        QCOMPARE(out[0].channel, 3);
        PtzLocusDatabase::releaseLoci(out, count);

        // A select into a pointer that is already set finds nothing, although a matching row
        // exists, and leaves the pointer as it was.
        LocusDBInfo sentinel;
        out = &sentinel;
        QCOMPARE(store.selectLoci(LocusDBInfo{}, out, count), 0);
        QCOMPARE(out, &sentinel);
        QCOMPARE(count, 0);
    }

    void deleteAndRename()
    {
        TempWorkDir work;
        PtzLocusDatabase store;
        QVERIFY(store.openDatabase());
        store.insertLocus(LocusDBInfo{0, "Sweep", "5", 1});
        store.insertLocus(LocusDBInfo{0, "Sweep", "6", 1});
        store.insertLocus(LocusDBInfo{0, "Keep", "5", 1});

        // A zeroed filter would take every track with it.
        QVERIFY(!store.deleteLocus(LocusDBInfo{}));
        QCOMPARE(ids(store, LocusDBInfo{}).size(), 3);
        // The name alone selects here, so tracks 1 and 2 both go although their devices are 5 and
        // 6.
        QVERIFY(store.deleteLocus(LocusDBInfo{0, "Sweep", QString(), 0}));
        QCOMPARE(ids(store, LocusDBInfo{}), QList<int>{3});

        // For a rename the id picks the row and the name is the new value. The apostrophe has to
        // be stored as text and then match again in a filter.
        QVERIFY(store.renameLocus(LocusDBInfo{3, "O'Neil's path", QString(), 0}));
        QCOMPARE(ids(store, LocusDBInfo{0, "O'Neil's path", QString(), 0}), QList<int>{3});
    }

    void openTwiceAndClosed()
    {
        TempWorkDir work;
        PtzLocusDatabase store;
        QVERIFY(store.openDatabase());
        // The second open is refused but must not close or disturb the connection that is already
        // in use.
        QVERIFY(!store.openDatabase());
        QVERIFY(store.isOpen());
        store.closeDatabase();
        // Without an open database, 0 stands for "no track inserted". The refused insert uses up
        // no number: the first one after the reopen gets 1.
        QCOMPARE(store.insertLocus(LocusDBInfo{0, "x", "1", 1}), 0);
        QVERIFY(!store.renameLocus(LocusDBInfo{1, "x", QString(), 0}));
        QVERIFY(!store.deleteLocus(LocusDBInfo{1, QString(), QString(), 0}));
        QCOMPARE(store.lastLocusId(), 0);

        // The next holder reuses the registered connection and sees the rows.
        QVERIFY(store.openDatabase());
        QCOMPARE(store.insertLocus(LocusDBInfo{0, "y", "1", 1}), 1);
        PtzLocusDatabase other;
        store.closeDatabase();
        QVERIFY(other.openDatabase());
        QCOMPARE(other.lastLocusId(), 1);
    }
};

TAVREX_TEST_GUILESS_MAIN(TestPtzLocusDatabase)
#include "tst_ptzlocusdatabase.moc"
