/*
 * Runs the plan view store against a real SQLite file and checks what reached the disk. The setup
 * step builds the tables in a new working directory, and each test then opens its own store object
 * on that file. Helper functions build the records, the tests pass them to the store, and results
 * are read back through the store's getters or through a second connection that bypasses it.
 * Expected row ids such as 1 to 4 rely on the tables being empty when a test begins.
 */
#include "PlanViewDatabase.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QFile>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

// Leaves id, cuspid and tvSN at the struct's defaults; a test that needs them sets them
// afterwards. The memo is derived from the name, so "Gate" is stored with "memo Gate".
PlanViewDBInfo planView(int planviewId, const QString &name, int wndNum = 4)
{
    PlanViewDBInfo view;
    view.planviewId = planviewId;
    view.name = name;
    view.wndNum = wndNum;
    view.switchValue = 0;
    view.demo = QStringLiteral("memo ") + name;
    return view;
}

// The group, frame type and play time are fixed at 3, 1 and 15 because channelBindColumns reads
// exactly these values back. Change them in both places.
ChannelBindDBInfo bind(int planViewId, int wndIndex, int deviceId, int waynum)
{
    ChannelBindDBInfo b;
    b.planViewId = planViewId;
    b.wndIndex = wndIndex;
    b.deviceId = deviceId;
    b.waynum = waynum;
    b.groupid = 3;
    b.frameType = 1;
    b.playTime = 15;
    return b;
}

// Serves both as a placement to store and as a filter. In a filter, 0 means the field is unset;
// when storing, id 0 is passed and the tests expect the row to get an id of its own.
PlanViewScreenDBInfo screen(int id, int planViewId, int tvSN, int vscreenId)
{
    PlanViewScreenDBInfo s;
    s.id = id;
    s.planViewId = planViewId;
    s.tvSN = tvSN;
    s.vscreenId = vscreenId;
    return s;
}

// The rows as the file holds them, read beside the store.
QList<QVariantList> rawRows(const QString &statement)
{
    QList<QVariantList> rows;
    {
        // The inner braces matter: the connection and query objects have to be destroyed before
        // removeDatabase() runs, or Qt warns that the connection is still in use. The name "raw"
        // can then be registered again by the next call.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(PlanViewDatabase::fileName());
        // If the file can't be opened, or the statement fails, the result is an empty list, the
        // same as for a select that finds nothing.
        if (db.open()) {
            QSqlQuery query(db);
            query.exec(statement);
            while (query.next()) {
                QVariantList row;
                // The column count comes from the result itself, so the helper takes a select of
                // any width.
                for (int i = 0; i < query.record().count(); ++i)
                    row << query.value(i);
                rows << row;
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return rows;
}

// Keeps the first column only, in the order of the statement. Without an "order by" the row order
// is up to SQLite, so tests that expect several ids ask for one.
QList<int> rawIds(const QString &statement)
{
    QList<int> ids;
    for (const QVariantList &row : rawRows(statement))
        ids << row.value(0).toInt();
    return ids;
}

} // namespace

class TestPlanViewDatabase : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again for every data row, so rows stored
    // for one case are not there for the next. The tables are created here, which is why the tests
    // only open the store.
    void init()
    {
        m_work.reset(new TempWorkDir);
        PlanViewDatabase store;
        store.openDatabase();
        store.createTables();
        store.close();
    }
    // Drops the directory before the next init(). Otherwise reset(new TempWorkDir) would construct
    // the new one while the old one still existed.
    void cleanup() { m_work.reset(); }

    void fileIsOwnerOnly()
    {
        // In Qt's permission bits 0x0070 is the group and 0x0007 is everyone else, so the mask
        // leaves the owner's bits out. A file with 0x6644 would give 0x0044 and fail; 0x6600 gives
        // 0.
        QCOMPARE(QFile::permissions(PlanViewDatabase::fileName()) & 0x0077, QFileDevice::Permissions());
    }

    // Every column comes back; quotes are data; modify may renumber; a missing
    // plan view leaves the caller's record alone.
    void planViewRows()
    {
        PlanViewDatabase store;
        QVERIFY(store.openDatabase());
        PlanViewDBInfo first = planView(5, QStringLiteral("Lobby's \"east\" 大厅"), 9);
        first.switchValue = 3;
        first.cuspid = 2;
        first.tvSN = 4;
        store.addPlanView(first);
        store.addPlanView(planView(6, QStringLiteral("Gate")));

        PlanViewDBInfo got;
        // The lookup goes by planviewId, not by row id: number 5 finds the row whose id is 1.
        store.getPlanView(got, 5);
        QCOMPARE(got.id, 1);
        QCOMPARE(got.planviewId, 5);
        QCOMPARE(got.name, first.name);
        QCOMPARE(got.wndNum, 9);
        QCOMPARE(got.switchValue, 3);
        QCOMPARE(got.demo, first.demo);
        QCOMPARE(got.cuspid, 2);
        QCOMPARE(got.tvSN, 4);

        PlanViewDBInfo missing;
        store.getPlanView(missing, 42);
        QCOMPARE(missing.planviewId, -1);
        QCOMPARE(missing.id, -1);

        PlanViewDBInfo renamed = planView(7, QStringLiteral("Renamed"), 16);
        // The first argument is the old number and the record carries the new one. Row 1 goes from
        // plan view 5 to 7 and keeps its id.
        store.modifyPlanView(5, renamed);
        // The expected list is in parentheses because the macro would otherwise split its
        // arguments at the commas inside the braces. SQLite integers arrive as 64-bit values, and
        // QVariant compares them with the int literals by value.
        QCOMPARE(rawRows(QStringLiteral("select id, planviewId, name, wndNum from PlanViewTable order by id")),
                 (QList<QVariantList>{{1, 7, QStringLiteral("Renamed"), 16}, {2, 6, QStringLiteral("Gate"), 4}}));

        QList<PlanViewDBInfo> all;
        // Number 0 selects all plan views, while 6 below selects just that one.
        store.getPlanViews(0, all);
        QCOMPARE(all.size(), 2);
        QList<PlanViewDBInfo> one;
        store.getPlanViews(6, one);
        QCOMPARE(one.size(), 1);
        QCOMPARE(one.first().name, QStringLiteral("Gate"));

        store.deletePlanView(7);
        QCOMPARE(rawIds(QStringLiteral("select planviewId from PlanViewTable")), QList<int>{6});
    }

    // Bindings come ordered by window, and within a window in the order they
    // were stored: that order is the window's tour.
    void channelBindOrder_data()
    {
        QTest::addColumn<int>("planViewId");
        QTest::addColumn<QList<int>>("deviceIds");
        QTest::newRow("0: every plan view") << 0 << QList<int>{11, 12, 13, 14, 15};
        QTest::newRow("-1: every plan view") << -1 << QList<int>{11, 12, 13, 14, 15};
        QTest::newRow("7 only") << 7 << QList<int>{11, 13, 15};
        QTest::newRow("none stored") << 9 << QList<int>{};
    }
    void channelBindOrder()
    {
        QFETCH(int, planViewId);
        QFETCH(QList<int>, deviceIds);
        PlanViewDatabase store;
        store.openDatabase();
        // Stored out of window order on purpose. Window 1 receives devices 11, 12 and 13 in that
        // order, window 2 gets 14 and window 3 gets 15, so a correct sort yields rising device
        // ids. Window 1 mixes plan views 7 and 8, which shows that the plan view takes no part in
        // the ordering.
        store.addChannelBind(bind(7, 3, 15, 1));
        store.addChannelBind(bind(8, 2, 14, 1));
        store.addChannelBind(bind(7, 1, 11, 1));
        store.addChannelBind(bind(8, 1, 12, 1));
        store.addChannelBind(bind(7, 1, 13, 1));
        QList<ChannelBindDBInfo> out;
        store.getChannelBinds(planViewId, out);
        QList<int> got;
        for (const ChannelBindDBInfo &b : qAsConst(out)) {
            got << b.deviceId;
            QCOMPARE(b.extra64, qint64(0));
            QCOMPARE(b.skipFlag, 0);
        }
        QCOMPARE(got, deviceIds);
    }

    void channelBindColumns()
    {
        PlanViewDatabase store;
        store.openDatabase();
        ChannelBindDBInfo b = bind(7, 4, 12, 3);
        b.tvSN = 2;
        b.screenId = 6;
        // Non-zero on purpose: the checks below expect 0 for extra64 and skipFlag, so what a
        // caller puts in these two does not come back from the store.
        b.extra64 = 99;
        b.skipFlag = 1;
        store.addChannelBind(b);
        QList<ChannelBindDBInfo> out;
        store.getChannelBinds(7, out);
        QCOMPARE(out.size(), 1);
        const ChannelBindDBInfo &got = out.first();
        QCOMPARE(got.id, 1);
        QCOMPARE(got.wndIndex, 4);
        QCOMPARE(got.deviceId, 12);
        QCOMPARE(got.planViewId, 7);
        QCOMPARE(got.groupid, 3);
        QCOMPARE(got.waynum, 3);
        QCOMPARE(got.frameType, 1);
        QCOMPARE(got.playTime, 15);
        QCOMPARE(got.tvSN, 2);
        QCOMPARE(got.screenId, 6);
        QCOMPARE(got.extra64, qint64(0));
        QCOMPARE(got.skipFlag, 0);
    }

    void deleteBindings()
    {
        PlanViewDatabase store;
        store.openDatabase();
        store.addPlanView(planView(7, QStringLiteral("A")));
        store.addChannelBind(bind(7, 1, 12, 1));
        store.addChannelBind(bind(7, 2, 13, 1));
        store.addChannelBind(bind(8, 1, 12, 2));
        store.addChannelBind(bind(8, 2, 14, 1));

        // Device 12 is bound in plan views 7 and 8, and both bindings must go. The plan view row
        // itself stays, even though it loses a window.
        store.deleteChannelBindsByDevice(12);
        QCOMPARE(rawIds(QStringLiteral("select deviceId from ChannelBindTable order by id")), (QList<int>{13, 14}));
        QCOMPARE(rawIds(QStringLiteral("select planviewId from PlanViewTable")), QList<int>{7});

        // Of the two bindings left, device 14 belongs to plan view 8 and 13 to plan view 7, so
        // only 13 remains.
        store.deleteChannelBindsByPlanView(8);
        QCOMPARE(rawIds(QStringLiteral("select deviceId from ChannelBindTable")), QList<int>{13});
    }

    // tvSN and vscreenId count only together with a plan view; unset fields
    // add no condition.
    void tvScreenFilter_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("planViewId");
        QTest::addColumn<int>("tvSN");
        QTest::addColumn<int>("vscreenId");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("nothing set: every placement") << 0 << 0 << 0 << 0 << QList<int>{1, 2, 3, 4};
        // If the wall counted here, placement 3 on wall 6 would drop out and the result would be
        // 1, 2, 4.
        QTest::newRow("tvSN without plan view is ignored") << 0 << 0 << 5 << 0 << QList<int>{1, 2, 3, 4};
        QTest::newRow("vscreen without plan view is ignored") << 0 << 0 << 0 << 2 << QList<int>{1, 2, 3, 4};
        QTest::newRow("plan view") << 0 << 3 << 0 << 0 << QList<int>{1, 2, 3};
        QTest::newRow("plan view on wall 5") << 0 << 3 << 5 << 0 << QList<int>{1, 2};
        QTest::newRow("plan view, wall, screen") << 0 << 3 << 5 << 2 << QList<int>{2};
        QTest::newRow("id") << 4 << 0 << 0 << 0 << QList<int>{4};
        // Placement 4 belongs to plan view 4. Id and plan view must both match, so asking for it
        // under plan view 3 finds nothing.
        QTest::newRow("id and another plan view") << 4 << 3 << 0 << 0 << QList<int>{};
    }
    void tvScreenFilter()
    {
        QFETCH(int, id);
        QFETCH(int, planViewId);
        QFETCH(int, tvSN);
        QFETCH(int, vscreenId);
        QFETCH(QList<int>, expected);
        PlanViewDatabase store;
        store.openDatabase();
        // The new tables number these placements 1 to 4 in this order; the expected lists refer to
        // those ids.
        store.addPlanViewTvScreen(screen(0, 3, 5, 1));
        store.addPlanViewTvScreen(screen(0, 3, 5, 2));
        store.addPlanViewTvScreen(screen(0, 3, 6, 1));
        store.addPlanViewTvScreen(screen(0, 4, 5, 1));

        PlanViewScreenDBInfo *out = nullptr;
        int count = -1;
        store.getPlanViewTvScreen(screen(id, planViewId, tvSN, vscreenId), out, count);
        // The array comes from the store and belongs to the caller, who frees it with delete[].
        // The guard does so even when a failing QCOMPARE returns early, and deleting the null
        // pointer of an empty result is harmless.
        const auto free = qScopeGuard([&] { delete[] out; });
        QList<int> got;
        for (int i = 0; i < count; ++i)
            got << out[i].id;
        QCOMPARE(got, expected);
        QCOMPARE(out == nullptr, expected.isEmpty());

        // The update selects the same rows.
        PlanViewScreenDBInfo values;
        // 77 serves as a marker: selecting on it afterwards shows which rows the update touched.
        values.wndNum = 77;
        store.modifyPlanViewTvScreen(screen(id, planViewId, tvSN, vscreenId), values);
        QCOMPARE(rawIds(QStringLiteral("select id from PlanViewScreenTable where wndNum = 77 order by id")), expected);
    }

    // Here id, plan view and wall each count on their own.
    void deleteTvScreen_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("planViewId");
        QTest::addColumn<int>("tvSN");
        QTest::addColumn<QList<int>>("remaining");
        QTest::newRow("plan view 3 on wall 5") << 0 << 3 << 5 << QList<int>{3, 4};
        // Unlike in the lookup, a wall without a plan view is a condition here: placements 1, 2
        // and 4 go, and 3 on wall 6 stays.
        QTest::newRow("wall 5 of every plan view") << 0 << 0 << 5 << QList<int>{3};
        QTest::newRow("id") << 2 << 0 << 0 << QList<int>{1, 3, 4};
        QTest::newRow("nothing set: every placement") << 0 << 0 << 0 << QList<int>{};
    }
    void deleteTvScreen()
    {
        QFETCH(int, id);
        QFETCH(int, planViewId);
        QFETCH(int, tvSN);
        QFETCH(QList<int>, remaining);
        PlanViewDatabase store;
        store.openDatabase();
        store.addPlanViewTvScreen(screen(0, 3, 5, 1));
        store.addPlanViewTvScreen(screen(0, 3, 5, 2));
        store.addPlanViewTvScreen(screen(0, 3, 6, 1));
        store.addPlanViewTvScreen(screen(0, 4, 5, 1));
        // No stored placement has screen 9. If the delete looked at vscreenId it would match
        // nothing, so the expected lists also show that the field is ignored.
        PlanViewScreenDBInfo filter = screen(id, planViewId, tvSN, 9);
        store.deletePlanViewTvScreen(filter);
        QCOMPARE(rawIds(QStringLiteral("select id from PlanViewScreenTable order by id")), remaining);
    }

    void addingAPlacementTwiceUpdatesIt()
    {
        PlanViewDatabase store;
        store.openDatabase();
        PlanViewScreenDBInfo first = screen(0, 3, 5, 2);
        first.wndNum = 4;
        first.row = 2;
        first.col = 2;
        store.addPlanViewTvScreen(first);
        // The copy keeps plan view 3, wall 5 and screen 2, which together identify the placement.
        // The other values differ, so the single row left must hold those of the second call.
        PlanViewScreenDBInfo second = first;
        second.wndNum = 9;
        second.row = 3;
        second.col = 3;
        second.cuspid = 6;
        store.addPlanViewTvScreen(second);
        QCOMPARE(rawRows(QStringLiteral("select planViewId, tvSN, vscreenId, wndNum, row, col, cuspid "
                                        "from PlanViewScreenTable")),
                 (QList<QVariantList>{{3, 5, 2, 9, 3, 3, 6}}));

        PlanViewScreenDBInfo exact;
        store.getPlanViewTvScreen(exact, 3, 5, 2);
        QCOMPARE(exact.id, 1);
        QCOMPARE(exact.wndNum, 9);
        PlanViewScreenDBInfo none;
        // With no match for screen 7, the record is expected to read id 0 and row 1, so a caller
        // can tell a miss by the id.
        store.getPlanViewTvScreen(none, 3, 5, 7);
        QCOMPARE(none.id, 0);
        QCOMPARE(none.row, 1);

        store.delPlanViewTvScreenByPlanviewId(3);
        QCOMPARE(rawIds(QStringLiteral("select id from PlanViewScreenTable")), QList<int>{});
    }

    // Holders share one connection. A holder that closes or goes away must not
    // take the file from one that is still working: that write used to be
    // lost without a word.
    void holdersDoNotCloseEachOther()
    {
        PlanViewDatabase editor;
        editor.openDatabase();
        {
            PlanViewDatabase reader;
            reader.openDatabase();
            QList<PlanViewDBInfo> rows;
            reader.getPlanViews(0, rows);
            // The reader gives up its hold twice, by close() and then by its destructor. That may
            // count only once, or the editor's share would go with it.
            reader.close();
        }
        QVERIFY(editor.isOpen());
        editor.addPlanView(planView(1, QStringLiteral("After")));
        // Read through the separate connection, so the row has to be in the file and not merely
        // accepted by the editor.
        QCOMPARE(rawIds(QStringLiteral("select planviewId from PlanViewTable")), QList<int>{1});

        // Once every holder is gone, a new one opens the file again.
        editor.close();
        QVERIFY(!editor.isOpen());
    }

    void newHolderAfterTheLastOneWent()
    {
        {
            PlanViewDatabase first;
            first.openDatabase();
            first.addPlanView(planView(1, QStringLiteral("One")));
        }
        // The first holder never calls close(), so its destructor has to remove the connection.
        // The literal must follow the name the store registers, since contains() is false for an
        // unknown name too.
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("planview_connect_2")));
        PlanViewDatabase second;
        second.openDatabase();
        second.addPlanView(planView(2, QStringLiteral("Two")));
        QList<PlanViewDBInfo> rows;
        second.getPlanViews(0, rows);
        QCOMPARE(rows.size(), 2);
    }

private:
    // Owns the working directory of the running test; empty between cleanup() and the next init().
    QScopedPointer<TempWorkDir> m_work;
};

TAVREX_TEST_GUILESS_MAIN(TestPlanViewDatabase)
#include "tst_planviewdatabase.moc"
