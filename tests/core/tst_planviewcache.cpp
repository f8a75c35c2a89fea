/*
 * Checks the records of plan views, channel bindings and preset points that CCommon keeps in
 * memory, and the plan view open in its editor. Each test runs between init, which makes a fresh
 * work directory with empty tables, and cleanup, which drops the CCommon singleton, so no records
 * pass from one test to the next. Records get in either directly through the Add calls or by way
 * of the database classes, from which CCommon then loads them. Bindings are compared by their way
 * numbers, which are chosen to tell the records of one test apart. The last test runs the
 * operations from two threads at once.
 */
#include "CCommon.h"
#include "PlanViewDatabase.h"
#include "PresetPointDatabase.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

// The record id is ten times the plan view number, so a mix-up of the two shows: number 7 must
// come with id 70. A tvSN of 0 makes a live page.
PlanViewDBInfo planView(int planviewId, const QString &name, int wndNum = 4, int tvSN = 0)
{
    PlanViewDBInfo view;
    view.id = planviewId * 10;
    view.planviewId = planviewId;
    view.name = name;
    view.wndNum = wndNum;
    view.switchValue = 0;
    view.tvSN = tvSN;
    return view;
}

ChannelBindDBInfo bind(int planViewId, int wndIndex, int deviceId, int waynum, int playTime = 10)
{
    ChannelBindDBInfo b;
    b.planViewId = planViewId;
    b.wndIndex = wndIndex;
    b.deviceId = deviceId;
    b.waynum = waynum;
    b.playTime = playTime;
    return b;
}

PresetPointDBInfo preset(int number, const QString &name, int device, int way, const QString &demo = {})
{
    PresetPointDBInfo p;
    p.presetPointId = number;
    p.name = name;
    p.myDevice = device;
    p.waynum = way;
    p.demo = demo;
    return p;
}

// Keeps the order of the bindings, so comparing the result checks their sequence as well as which
// ones are there.
QList<int> ways(const QList<ChannelBindDBInfo> &binds)
{
    QList<int> out;
    for (const ChannelBindDBInfo &b : binds)
        out << b.waynum;
    return out;
}

} // namespace

class tst_PlanViewCache : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void planViews();
    void reloadReplacesTheCaches();
    void presets();
    void editorLoadsAPlanView_data();
    void editorLoadsAPlanView();
    void editorOperations();
    void cacheFromTwoThreads();

private:
    // Made anew by init for each test function and each data row, and held until cleanup, as the
    // databases are opened while it exists.
    std::unique_ptr<TempWorkDir> m_work;
};

// The two database objects only create the tables and go out of scope here; tests that store
// records open their own.
void tst_PlanViewCache::init()
{
    m_work = std::make_unique<TempWorkDir>();
    PlanViewDatabase views;
    views.openDatabase();
    views.createTables();
    PresetPointDatabase presets;
    presets.openDatabase();
    presets.createTables();
}

// CCommon goes first, while the work directory still exists. The next instance() then starts with
// no records, which the tests rely on when they expect a highest number of 0.
void tst_PlanViewCache::cleanup()
{
    CCommon::release();
    m_work.reset();
}

// Number 3 is added twice on purpose: a lookup by number answers with the first record, "Gate",
// while removal takes both.
void tst_PlanViewCache::planViews()
{
    CCommon *c = CCommon::instance();
    QCOMPARE(c->GetMaxPlanViewId(), 0);
    c->AddPlanView(planView(5, QStringLiteral("Lobby"), 9));
    c->AddPlanView(planView(3, QStringLiteral("Gate")));
    c->AddPlanView(planView(3, QStringLiteral("Gate copy")));
    QCOMPARE(c->GetMaxPlanViewId(), 5);
    QVERIFY(c->HasPlanView(3));
    QVERIFY(c->HasPlanViewWithWndNum(9));
    QVERIFY(!c->HasPlanViewWithWndNum(16));
    QCOMPARE(c->GetPlanViewName(3), QStringLiteral("Gate"));
    QCOMPARE(c->GetPlanViewName(8), QString());
    QCOMPARE(c->GetPlanViewWndNum(5), 9);
    QCOMPARE(c->GetPlanViewWndNum(8), -1);

    PlanViewDBInfo found;
    // Names are matched by case: "lobby" does not find "Lobby", and after the miss the number
    // reads -1.
    QVERIFY(!c->FindPlanViewByName(QStringLiteral("lobby"), &found));
    QCOMPARE(found.planviewId, -1);
    QVERIFY(c->FindPlanViewByName(QStringLiteral("Lobby"), &found));
    QCOMPARE(found.planviewId, 5);

    // Renumbering through an update.
    c->UpdatePlanView(5, planView(7, QStringLiteral("Lobby 2"), 16));
    QVERIFY(!c->HasPlanView(5));
    PlanViewDBInfo got;
    c->GetPlanView(7, &got);
    QCOMPARE(got.name, QStringLiteral("Lobby 2"));
    QCOMPARE(got.wndNum, 16);
    QCOMPARE(got.id, 70);
    PlanViewDBInfo untouched;
    // Number 5 became 7 in the update, so asking for 5 finds nothing and the record keeps the -1
    // of a missing plan view.
    c->GetPlanView(5, &untouched);
    QCOMPARE(untouched.planviewId, -1);

    // Every record of the number goes.
    c->RemovePlanView(3);
    QList<PlanViewDBInfo *> all;
    c->GetPlanViews(all);
    QCOMPARE(all.size(), 1);
    QCOMPARE(all.first()->planviewId, 7);
    // The copies are the caller's: changing one leaves the cache alone.
    all.first()->name = QStringLiteral("changed");
    QCOMPARE(c->GetPlanViewName(7), QStringLiteral("Lobby 2"));
    qDeleteAll(all);
}

void tst_PlanViewCache::reloadReplacesTheCaches()
{
    {
        // The scope ends the database objects before CCommon loads what they stored.
        PlanViewDatabase store;
        store.openDatabase();
        store.addPlanView(planView(1, QStringLiteral("One")));
        store.addPlanView(planView(2, QStringLiteral("Two")));
        store.addChannelBind(bind(1, 2, 12, 1));
        store.addChannelBind(bind(2, 1, 13, 4));
        store.addChannelBind(bind(1, 1, 12, 3));
        PresetPointDatabase presets;
        presets.openDatabase();
        presets.addPresetPoint(preset(4, QStringLiteral("Door"), 12, 1));
    }
    CCommon *c = CCommon::instance();
    // These two are in the cache but not in the database, so a reload has to drop them. If it
    // merged instead, the highest numbers would be 9 rather than 2 and 4.
    c->AddPlanView(planView(9, QStringLiteral("Stale")));
    c->AddPresetPoint(preset(9, QStringLiteral("Stale"), 12, 1));

    QVERIFY(c->ReloadPlanViews());
    QVERIFY(c->ReloadChannelBinds());
    c->ReloadPresetPoints();
    QVERIFY(!c->HasPlanView(9));
    QCOMPARE(c->GetMaxPlanViewId(), 2);
    QList<ChannelBindDBInfo> binds;
    c->GetChannelBindsByPlanView(1, binds);
    // Sorted by window, not by when they were stored: way 1 in window 2 was written first, yet way
    // 3 in window 1 comes first. Way 4 belongs to plan view 2 and stays out.
    QCOMPARE(ways(binds), (QList<int>{3, 1}));
    QCOMPARE(c->GetMaxPresetPointId(), 4);

    // A second reload does not append.
    QVERIFY(c->ReloadPlanViews());
    QVERIFY(c->ReloadChannelBinds());
    c->ReloadPresetPoints();
    QList<PlanViewDBInfo *> all;
    c->GetPlanViews(all);
    QCOMPARE(all.size(), 2);
    qDeleteAll(all);
    // Emptied first, so that a count of 2 speaks for the cache and not for what the earlier call
    // left in the list.
    binds.clear();
    c->GetChannelBindsByPlanView(1, binds);
    QCOMPARE(binds.size(), 2);
    QList<PresetPointDBInfo> presets;
    c->GetPresetPoints(presets, 12, 1);
    QCOMPARE(presets.size(), 1);
}

// Preset number 1 exists on devices 12 and 13. A lookup by number gives the record added last, a
// removal takes the one added first, and only a lookup by device and way tells them apart.
void tst_PlanViewCache::presets()
{
    CCommon *c = CCommon::instance();
    QCOMPARE(c->GetMaxPresetPointId(), 0);
    c->AddPresetPoint(preset(1, QStringLiteral("Door"), 12, 1, QStringLiteral("first")));
    c->AddPresetPoint(preset(2, QStringLiteral("Yard"), 12, 2));
    c->AddPresetPoint(preset(1, QStringLiteral("Door"), 13, 1, QStringLiteral("last")));
    QCOMPARE(c->GetMaxPresetPointId(), 2);

    PresetPointDBInfo got;
    c->GetPresetPoint(&got, 1);
    QCOMPARE(got.demo, QStringLiteral("last"));
    PresetPointDBInfo untouched;
    untouched.demo = QStringLiteral("mine");
    // An unknown number leaves the caller's record as it was, so callers cannot tell a miss from
    // the call itself.
    c->GetPresetPoint(&untouched, 7);
    QCOMPARE(untouched.demo, QStringLiteral("mine"));

    QVERIFY(c->HasPresetPoint(QStringLiteral("Door"), 1));
    QVERIFY(!c->HasPresetPoint(QStringLiteral("door"), 1));
    // Both arguments must fit the same record: 2 belongs to "Yard", so "Door" is not found with
    // it.
    QVERIFY(!c->HasPresetPoint(QStringLiteral("Door"), 2));

    QList<PresetPointDBInfo> ofChannel;
    c->GetPresetPoints(ofChannel, 12, 1);
    QCOMPARE(ofChannel.size(), 1);
    QCOMPARE(ofChannel.first().demo, QStringLiteral("first"));

    // Removing a number that is not there changes nothing.
    c->RemovePresetPoint(5);
    QCOMPARE(c->GetMaxPresetPointId(), 2);
    // Only the first record of the number goes.
    c->RemovePresetPoint(1);
    c->GetPresetPoint(&got, 1);
    // The record of device 12 was added first and is gone; the one of device 13 still answers to
    // number 1.
    QCOMPARE(got.myDevice, 13);
    c->RemovePresetPoint(1);
    c->RemovePresetPoint(2);
    QCOMPARE(c->GetMaxPresetPointId(), 0);
}

// The editor shows the way numbers of a TV-wall plan view one higher than
// stored; bindings come by window in stored order and add to what is there.
void tst_PlanViewCache::editorLoadsAPlanView_data()
{
    QTest::addColumn<int>("tvSN");
    QTest::addColumn<QList<int>>("window1");
    QTest::newRow("live page") << 0 << QList<int>{7, 2, 4};
    QTest::newRow("TV wall 2") << 2 << QList<int>{7, 3, 5};
}

void tst_PlanViewCache::editorLoadsAPlanView()
{
    QFETCH(int, tvSN);
    QFETCH(QList<int>, window1);
    {
        PlanViewDatabase store;
        store.openDatabase();
        store.addPlanView(planView(6, QStringLiteral("Wall"), 4, tvSN));
        store.addChannelBind(bind(6, 1, 12, 2));
        store.addChannelBind(bind(6, 2, 13, 1));
        store.addChannelBind(bind(6, 1, 13, 4));
        // Belongs to plan view 5; if the load did not filter by plan view, its way would turn up
        // in window 1.
        store.addChannelBind(bind(5, 1, 14, 9));
    }
    CCommon *c = CCommon::instance();
    QCOMPARE(c->GetEditPlanViewId(), -1);
    // In the window before the load, so it stays first and keeps its 7 even for a TV wall, where
    // the stored 2 and 4 become 3 and 5.
    c->AddEditChannelBind(1, bind(6, 1, 11, 7));
    c->SetEditPlanView(6, true);
    QCOMPARE(c->GetEditPlanViewId(), 6);
    QCOMPARE(c->GetEditPlanView().name, QStringLiteral("Wall"));
    QMap<int, QList<ChannelBindDBInfo>> editor;
    c->GetEditChannelBinds(editor);
    QCOMPARE(editor.keys(), (QList<int>{1, 2}));
    QCOMPARE(ways(editor.value(1)), window1);

    // Without load only the id changes.
    c->SetEditPlanView(8, false);
    QCOMPARE(c->GetEditPlanViewId(), 8);
    // The id and the loaded record can differ: the editor now says 8 but still holds the record of
    // plan view 6.
    QCOMPARE(c->GetEditPlanView().planviewId, 6);
}

void tst_PlanViewCache::editorOperations()
{
    CCommon *c = CCommon::instance();
    c->AddEditChannelBind(1, bind(1, 1, 12, 1));
    c->AddEditChannelBind(1, bind(1, 1, 13, 2));
    c->AddEditChannelBind(2, bind(1, 2, 12, 3));

    // Despite the names, the first argument of these two calls is a window, not a plan view: all
    // three bindings are of plan view 1, yet window 2 keeps its play time of 10, and only window 2
    // gets the new frameType.
    c->UpdatePlanViewPlayTime(1, 30);
    c->UpdatePlanViewStreamType(2, 1);
    QMap<int, QList<ChannelBindDBInfo>> editor;
    c->GetEditChannelBinds(editor);
    QCOMPARE(editor.value(1).at(0).playTime, 30);
    QCOMPARE(editor.value(1).at(1).playTime, 30);
    QCOMPARE(editor.value(2).at(0).playTime, 10);
    QCOMPARE(editor.value(2).at(0).frameType, 1);
    QCOMPARE(editor.value(1).at(0).frameType, 0);

    c->RemoveEditDeviceBinds(12);
    c->GetEditChannelBinds(editor);
    QCOMPARE(ways(editor.value(1)), QList<int>{2});
    // value() also gives an empty list for a missing key, so this does not say whether window 2 is
    // still in the map.
    QVERIFY(editor.value(2).isEmpty());

    // A window without bindings is left behind with an empty list.
    c->ClearEditChannelBinds(3);
    c->GetEditChannelBinds(editor);
    QVERIFY(editor.contains(3));
    QVERIFY(editor.value(3).isEmpty());

    QMap<int, QList<ChannelBindDBInfo>> replaced;
    replaced[4] << bind(1, 4, 14, 1);
    c->SetEditChannelBinds(replaced);
    c->GetEditChannelBinds(editor);
    // The map still held windows from the calls before; that only 4 is left shows the call
    // replaces the caller's map rather than adding to it.
    QCOMPARE(editor.keys(), QList<int>{4});
    // 0 is not a window in use here, yet it empties window 4, unlike the 3 above, which named a
    // single window.
    c->ClearEditChannelBinds(0);
    c->GetEditChannelBinds(editor);
    QVERIFY(editor.value(4).isEmpty());

    c->SetEditPlanView(3, false);
    c->ClearEditPlanView();
    QCOMPARE(c->GetEditPlanViewId(), -1);
    const PlanViewDBInfo cleared = c->GetEditPlanView();
    QCOMPARE(cleared.id, -1);
    QCOMPARE(cleared.planviewId, -1);
    QCOMPARE(cleared.wndNum, 4);
    QVERIFY(cleared.name.isEmpty());
}

// Every cache operation from two threads at once: each takes one mutex at a
// time, so neither thread can wait for the other while holding its own.
void tst_PlanViewCache::cacheFromTwoThreads()
{
    CCommon *c = CCommon::instance();
    std::atomic<bool> failed{false};
    // The bases lie far apart, giving ids 100000 to 100299 and 200000 to 200299, so each thread
    // can check its own records while the other changes the same caches.
    auto work = [c, &failed](int base) {
        for (int i = 0; i < 300; ++i) {
            const int id = base + i;
            c->AddPlanView(planView(id, QStringLiteral("v%1").arg(id)));
            PlanViewDBInfo found;
            if (!c->FindPlanViewByName(QStringLiteral("v%1").arg(id), &found) || found.planviewId != id)
                failed = true;
            c->UpdatePlanView(id, planView(id, QStringLiteral("w%1").arg(id), 9));
            QList<PlanViewDBInfo *> views;
            c->GetPlanViews(views);
            qDeleteAll(views);
            c->GetMaxPlanViewId();
            c->GetPlanViewName(id);
            c->RemovePlanView(id);
            QList<ChannelBindDBInfo> binds;
            c->GetChannelBindsByPlanView(id, binds);
            // The device is given the id of this round, so RemoveDeviceBinds(id) below takes
            // exactly this binding out again, and the window has to end up empty.
            c->AddEditChannelBind(base, bind(id, base, id, 1));
            c->UpdatePlanViewPlayTime(base, i);
            QMap<int, QList<ChannelBindDBInfo>> editor;
            c->GetEditChannelBinds(editor);
            // Windows 1 to 4 in turn, the same ones for both threads, so here they meet on shared
            // entries.
            c->SetWindowPollingHold(1 + i % 4, 1, 1);
            c->IsScreenPollingEmpty(1 + i % 4);
            c->RemoveDeviceBinds(id);
            c->RunTourStep();
        }
    };
    QThread *worker = QThread::create(work, 100000);
    worker->start();
    work(200000);
    const bool finished = worker->wait(60000);
    // Comes before the delete, because destroying a QThread that still runs ends the program.
    QVERIFY2(finished, "the two threads blocked each other");
    delete worker;
    QVERIFY(!failed);
    // Each round removed the plan view it added, so a number left over would mean a lost removal.
    QCOMPARE(c->GetMaxPlanViewId(), 0);
    QMap<int, QList<ChannelBindDBInfo>> editor;
    c->GetEditChannelBinds(editor);
    QVERIFY(editor.value(100000).isEmpty());
    QVERIFY(editor.value(200000).isEmpty());
}

TAVREX_TEST_MAIN(tst_PlanViewCache)
#include "tst_planviewcache.moc"
