// The TV-wall store: its records' copy rules, the caches it builds from the
// file, the task-plan filter, and what deleting walls takes with them.

#include "DecoderPollingPlan.h"
#include "DecoderWindowSources.h"
#include "StoreText.h"
#include "TempWorkDir.h"
#include "TvWallManage.h"
#include "TestMain.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// Runs a statement on the store's own connection, which exists only after TvWallManage::instance()
// has been called. A failure marks the test as failed but returns from this helper alone.
void exec(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("tvwall")));
    QVERIFY2(q.exec(sql), qPrintable(sql));
}

// Counts rows in the file, past the store's cache. The condition is appended as it stands and so
// has to begin with a space. An error gives -1, which no real count can equal.
int count(const QString &table, const QString &where = QString())
{
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("tvwall")));
    if (!q.exec(QStringLiteral("select count(*) from ") + table + where) || !q.next())
        return -1;
    return q.value(0).toInt();
}

// Builds a record that serves both as a filter and as a plan to save. The fields not set here stay
// zero, and the screen text must fit its field with the NUL.
TaskPlanDBInfo taskFilter(int id, int tvSN, const char *screen, int week)
{
    TaskPlanDBInfo t;
    t.id = id;
    t.tvSN = tvSN;
    std::strcpy(t.screenID, screen);
    t.week = week;
    return t;
}

// Two walls of master 30 with three screens, bindings and task plans.
void seed()
{
    // Called only for its effect: it opens the connection and creates the tables that the inserts
    // need.
    TvWallManage::instance();
    exec(QStringLiteral("insert into tvwall values(1,'Hall',4,2,2,1,'n',30)"));
    exec(QStringLiteral("insert into tvwall values(2,'Yard',1,1,1,0,'',30)"));
    exec(QStringLiteral("insert into tvwall values(3,'Lobby',1,1,1,1,'',40)"));
    // Each binding ties a decoder output to a wall and a screen: one for wall 1 on device 30, one
    // for wall 3 on device 40. Wall 2 has neither bindings nor screens.
    exec(QStringLiteral("insert into decoding values(1,1,30,1,'OUT-1',0,1,0,0,'VS-1')"));
    exec(QStringLiteral("insert into decoding values(2,3,40,1,'OUT-9',0,1,0,0,'VS-3')"));
    // Wall 1 gets two screens with the same ID on purpose; the lookup test depends on which of
    // them is found.
    exec(QStringLiteral("insert into virtualScreen values(1,'Main','VS-1',1,0,0,4096,8192,'','')"));
    exec(QStringLiteral("insert into virtualScreen values(2,'Main again','VS-1',1,4096,0,8192,8192,'','')"));
    exec(QStringLiteral("insert into virtualScreen values(3,'Lobby','VS-3',3,0,0,8192,8192,'','')"));
    // Three weekdays for each of walls 1 and 3 make six task plans, the total that the filter test
    // counts from.
    for (int week = 1; week <= 3; ++week) {
        exec(QStringLiteral("insert into taskPlan(tvSN,screenID,week,task1view) values(1,'VS-1',%1,7)").arg(week));
        exec(QStringLiteral("insert into taskPlan(tvSN,screenID,week,task2view) values(3,'VS-3',%1,7)").arg(week));
    }
    // The rows went in by SQL, so the cache knows nothing of them until it is loaded again.
    TvWallManage::instance()->loadData();
}

} // namespace

class tst_TvWallManage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void recordCopyRules();
    void loadingCutsLongTexts();
    void cacheLookups();
    void taskPlanFilter_data();
    void taskPlanFilter();
    void taskPlansAndGridsRoundTrip();
    void deletingWalls();
    void deletingAMasterKeepsOtherMastersWalls();
    void deletingAWallIsAllOrNothing();

private:
    // The working directory that holds the store's file, new for each test and for each data row.
    std::unique_ptr<TempWorkDir> m_dir;
};

void tst_TvWallManage::init()
{
    // Has to exist before the first call of TvWallManage::instance(), which creates the file.
    m_dir = std::make_unique<TempWorkDir>();
}

void tst_TvWallManage::cleanup()
{
    // The store goes first, so that its file is closed before the directory is removed.
    TvWallManage::release();
    m_dir.reset();
}

void tst_TvWallManage::recordCopyRules()
{
    const TvWallDBInfo fresh;
    // An id of -1 marks a wall not yet stored. Task plans and screens start at zero throughout
    // instead, so their id is 0 when nothing was found.
    QCOMPARE(fresh.id, -1);
    QCOMPARE(fresh.tvsize, -1);
    QCOMPARE(fresh.row + fresh.col + fresh.active + fresh.master, 0);
    const TaskPlanDBInfo task;
    const VirtualScreenDBInfo screen;
    // Compares the whole object byte by byte, so reserved fields and padding have to be zero as
    // well, not just the named members.
    const QByteArray zeroTask(sizeof task, '\0');
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&task), sizeof task), zeroTask);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&screen), sizeof screen), QByteArray(sizeof screen, '\0'));
    const DecodingDBInfo decoding;
    QCOMPARE(decoding.screen, -1);
    QCOMPARE(decoding.row, 0);

    // A name filling all 255 bytes without its NUL: assignment keeps 254 and
    // ends it, a copy keeps all of it.
    TvWallDBInfo full;
    std::memset(full.name, 'n', sizeof full.name);
    TvWallDBInfo assigned;
    // Runs the assignment operator, while the declaration with parentheses below runs the copy
    // constructor. The two follow different rules, so swapping one form for the other changes what
    // is kept.
    assigned = full;
    QCOMPARE(qstrnlen(assigned.name, sizeof assigned.name), 254u);
    const TvWallDBInfo copied(full);
    QCOMPARE(std::memcmp(copied.name, full.name, sizeof full.name), 0);
    // Never half a character: 253 bytes and a two-byte one keep 253.
    std::memset(full.name, 'x', 253);
    // These two bytes are one UTF-8 character at positions 253 and 254. Cutting at 254 would leave
    // its first byte alone at the end, so the text has to stop at 253.
    full.name[253] = char(0xC3);
    full.name[254] = char(0xA9);
    assigned = full;
    QCOMPARE(qstrnlen(assigned.name, sizeof assigned.name), 253u);

    // Assignment leaves the reserved text of the target alone.
    VirtualScreenDBInfo target;
    // Both records have a reserved text before the assignment, so the check can tell whether it
    // was kept, overwritten or emptied.
    std::strcpy(target.reserved, "kept");
    VirtualScreenDBInfo source;
    source.id = 4;
    std::strcpy(source.screenID, "VS-4");
    std::strcpy(source.reserved, "other");
    target = source;
    QCOMPARE(target.id, 4);
    QCOMPARE(QByteArray(target.screenID), QByteArray("VS-4"));
    QCOMPARE(QByteArray(target.reserved), QByteArray("kept"));
    const VirtualScreenDBInfo whole(source);
    QCOMPARE(QByteArray(whole.reserved), QByteArray("other"));

    DecodingDBInfo longId;
    std::memset(longId.decodeid, 'd', sizeof longId.decodeid);
    // For this record the copy constructor cuts as well, unlike the wall's: a field filled to its
    // last byte comes out as 63 characters with an end.
    const DecodingDBInfo cut(longId);
    QCOMPARE(qstrnlen(cut.decodeid, sizeof cut.decodeid), 63u);
}

void tst_TvWallManage::loadingCutsLongTexts()
{
    TvWallManage::instance();
    // The name is longer than its field and the note is not. The file accepts both at full length;
    // the cut comes when they are read into the records.
    exec(QStringLiteral("insert into tvwall values(5,'%1',1,1,1,1,'%2',30)")
             .arg(QString(300, QLatin1Char('w')), QString(20, QLatin1Char('n'))));
    exec(QStringLiteral("insert into virtualScreen values(9,'%1','%2',5,0,0,1,1,'c','i')")
             .arg(QString(200, QLatin1Char('v')), QString(60, QLatin1Char('s'))));
    // Drops the store and its cache, so the next instance() has to read the rows from the file.
    TvWallManage::release();

    TvWallManage *walls = TvWallManage::instance();
    TvWallDBInfo wall;
    QVERIFY(walls->getTvWallById(5, &wall));
    // One byte always goes to the NUL: 300 characters become 254, and for the screen below 200
    // become 127 and 60 become 47.
    QCOMPARE(qstrnlen(wall.name, sizeof wall.name), 254u);
    QCOMPARE(storeText(wall.note), QString(20, QLatin1Char('n')));
    QList<VirtualScreenDBInfo> screens;
    QCOMPARE(walls->getVirtualScreenList(5, screens), 1);
    QCOMPARE(qstrnlen(screens.first().name, 128), 127u);
    QCOMPARE(qstrnlen(screens.first().screenID, 48), 47u);
}

void tst_TvWallManage::cacheLookups()
{
    seed();
    TvWallManage *walls = TvWallManage::instance();
    QList<TvWallDBInfo> list;
    QCOMPARE(walls->getTvWallList(list), 3);

    TvWallDBInfo untouched;
    // A marker value: a lookup that finds nothing must return false and leave the caller's record
    // as it was.
    untouched.row = 9;
    QVERIFY(!walls->getTvWallById(99, &untouched));
    QCOMPARE(untouched.row, 9);

    // The last cached screen of that wall and ID wins; none gives a new record.
    const VirtualScreenDBInfo found = walls->getVirtualScreen(1, QStringLiteral("VS-1"));
    QCOMPARE(found.id, 2);
    QCOMPARE(found.left, 4096);
    // The ID exists, but in wall 1. Wall and ID have to match together, so wall 2 gives an empty
    // record with id 0.
    const VirtualScreenDBInfo none = walls->getVirtualScreen(2, QStringLiteral("VS-1"));
    QCOMPARE(none.id, 0);
    QCOMPARE(none.screenID[0], '\0');

    int wall = -7;
    // Walls 1 and 2 both belong to device 30, and the first one is returned. The result comes back
    // twice, as return value and through the pointer.
    QCOMPARE(walls->getTvWallIdOfDevice(30, &wall), 1);
    QCOMPARE(wall, 1);
    wall = -7;
    // A device without a wall leaves the variable alone and returns what it held, here the marker
    // -7. A caller therefore has to set a start value it can recognise.
    QCOMPARE(walls->getTvWallIdOfDevice(31, &wall), -7);

    QList<DecodingDBInfo> bindings;
    QCOMPARE(walls->getDecodingList(3, bindings), 1);
    QCOMPARE(storeText(bindings.first().decodeid), QStringLiteral("OUT-9"));

    // The query allocates the array and the caller gives it back through releaseArray() with the
    // same count. Both variables start with values that the call has to replace.
    VirtualScreenDBInfo *array = nullptr;
    int n = -1;
    walls->queryVirtualScreens(1, &array, &n);
    // Unlike the single lookup, the list returns both screens that share an ID, in the order they
    // were stored.
    QCOMPARE(n, 2);
    QCOMPARE(QByteArray(array[1].name), QByteArray("Main again"));
    TvWallManage::releaseArray(array, n);
    VirtualScreenDBInfo one;
    walls->queryVirtualScreen(3, QStringLiteral("VS-3"), &one);
    QCOMPARE(one.id, 3);
}

// A filter selects by id from 1, by wall above 0 and, only with a wall, by
// screen and weekday; without any condition it selects every row.
void tst_TvWallManage::taskPlanFilter_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("tvSN");
    QTest::addColumn<QByteArray>("screen");
    QTest::addColumn<int>("week");
    // The number of rows the filter matches, used twice: for what the query returns and for what
    // the delete removes.
    QTest::addColumn<int>("selected");
    QTest::newRow("no condition") << 0 << 0 << QByteArray() << 0 << 6;
    // The row count stays at six because these two conditions take part only together with a wall.
    QTest::newRow("screen and week without a wall are ignored") << 0 << 0 << QByteArray("VS-1") << 2 << 6;
    QTest::newRow("one wall") << 0 << 1 << QByteArray() << 0 << 3;
    // Conditions narrow each other: wall 1 has the weekdays 1 to 3, so weekday 2 leaves one row,
    // and a screen of wall 3 leaves none in the next case.
    QTest::newRow("wall and weekday") << 0 << 1 << QByteArray() << 2 << 1;
    QTest::newRow("wall and another wall's screen") << 0 << 1 << QByteArray("VS-3") << 0 << 0;
    QTest::newRow("by id") << 4 << 0 << QByteArray() << 0 << 1;
}

void tst_TvWallManage::taskPlanFilter()
{
    QFETCH(int, id);
    QFETCH(int, tvSN);
    QFETCH(QByteArray, screen);
    QFETCH(int, week);
    QFETCH(int, selected);
    seed();
    TvWallManage *walls = TvWallManage::instance();
    const TaskPlanDBInfo filter = taskFilter(id, tvSN, screen.constData(), week);
    TaskPlanDBInfo *array = nullptr;
    int n = -1;
    walls->queryTaskPlan(filter, &array, &n);
    QCOMPARE(n, selected);
    TvWallManage::releaseArray(array, n);
    // Query and delete read the same filter the same way, so the query shows beforehand what a
    // delete would take. The first case is the one to remember: a filter without conditions
    // matches all six rows, and deleting with it empties the table.
    walls->deleteTaskPlan(filter);
    QCOMPARE(count(QStringLiteral("taskPlan")), 6 - selected);
}

void tst_TvWallManage::taskPlansAndGridsRoundTrip()
{
    seed();
    TvWallManage *walls = TvWallManage::instance();
    TaskPlanDBInfo monday = taskFilter(0, 1, "VS-1", 1);
    monday.task[0].view = 11;
    std::strcpy(monday.task[0].timestart, "08:00:00");
    std::strcpy(monday.task[0].timestop, "12:00:00");
    monday.task[3].view = 12;
    std::strcpy(monday.task[3].timestop, "23:59:59");
    // Saving replaces: the rows matching the filter go and the list takes their place. Weekday 0
    // stands for every weekday, so the three seeded plans of wall 1 give way to this single one.
    walls->saveTaskPlans(taskFilter(0, 1, "VS-1", 0), {monday});
    TaskPlanDBInfo *array = nullptr;
    int n = 0;
    walls->queryTaskPlan(taskFilter(0, 1, "", 0), &array, &n);
    QCOMPARE(n, 1);
    QCOMPARE(array[0].task[0].view, 11);
    QCOMPARE(QByteArray(array[0].task[0].timestop), QByteArray("12:00:00"));
    // The task's index counts from 0 but its columns from 1, so task[3] is kept in the task4
    // columns.
    QCOMPARE(QByteArray(array[0].task[3].timestop), QByteArray("23:59:59"));
    TvWallManage::releaseArray(array, n);

    // Takes plan view 11 out of the plans without deleting the row: the task that used it loses
    // its view and its times, while the fourth task with view 12 stays.
    walls->clearPlanViewFromTaskPlans(11);
    QCOMPARE(count(QStringLiteral("taskPlan"), QStringLiteral(" where task1view=0 and task1timestart=''")), 1);
    QCOMPARE(count(QStringLiteral("taskPlan"), QStringLiteral(" where task4view=12")), 1);

    GridItemDBInfo cell;
    cell.tvSN = 99;     // not used: the wall argument is
    cell.row = 1;
    cell.colSpan = 2;
    std::strcpy(cell.screenID, "VS-1");
    walls->saveGridItems(1, {cell, cell});
    // The second save leaves one cell where the first had written two, so saving a grid replaces
    // the wall's old cells and doesn't add to them.
    walls->saveGridItems(1, {cell});
    GridItemDBInfo *cells = nullptr;
    walls->queryGridItems(1, &cells, &n);
    QCOMPARE(n, 1);
    QCOMPARE(cells[0].tvSN, 1);
    QCOMPARE(cells[0].colSpan, 2);
    // The cell above never sets this field, yet it reads back as 1: cells are shown unless told
    // otherwise.
    QCOMPARE(cells[0].show, 1);
    TvWallManage::releaseArray(cells, n);
}

// A wall goes with its bindings, grid and screens but not its task plans;
// the walls of a master go with everything; a device that is no master
// changes nothing.
void tst_TvWallManage::deletingWalls()
{
    seed();
    TvWallManage *walls = TvWallManage::instance();
    walls->setTvWallActive(false, 1);
    QCOMPARE(count(QStringLiteral("tvwall"), QStringLiteral(" where id=1 and active=0")), 1);

    // Without the second argument the task plans stay in the file, which is why three rows of wall
    // 3 are still counted below. deletingAWallIsAllOrNothing() passes true to take them along.
    walls->deleteTvWall(3);
    TvWallDBInfo wall;
    QVERIFY(!walls->getTvWallById(3, &wall));
    QCOMPARE(count(QStringLiteral("decoding"), QStringLiteral(" where tvSN=3")), 0);
    QCOMPARE(count(QStringLiteral("virtualScreen"), QStringLiteral(" where tvSN=3")), 0);
    QCOMPARE(count(QStringLiteral("taskPlan"), QStringLiteral(" where tvSN=3")), 3);

    // The return value is 0 here and also when walls were really deleted, so it doesn't tell
    // whether anything went; the counts do.
    QCOMPARE(walls->deleteTvWallOfMaster(55), 0);
    QCOMPARE(count(QStringLiteral("tvwall")), 2);
    // Three plans of wall 1 and the three that wall 3 left behind.
    QCOMPARE(count(QStringLiteral("taskPlan")), 6);

    // Both walls of master 30 go, also from the file.
    walls->removeDeviceReferences(30, 0);
    QList<TvWallDBInfo> left;
    QCOMPARE(walls->getTvWallList(left), 0);
    QCOMPARE(count(QStringLiteral("tvwall")), 0);
    QCOMPARE(count(QStringLiteral("decoding"), QStringLiteral(" where deviceid=30")), 0);
    QCOMPARE(count(QStringLiteral("virtualScreen"), QStringLiteral(" where tvSN=1")), 0);
    QCOMPARE(count(QStringLiteral("taskPlan"), QStringLiteral(" where tvSN=1")), 0);
    // The cached screens must go with the wall, not only the rows in the file.
    QVERIFY(walls->getVirtualScreen(1, QStringLiteral("VS-1")).id == 0);
}

// A wall deleted with its task plans goes whole or not at all: a new wall
// takes the highest id + 1 and would inherit rows a half delete left behind.
void tst_TvWallManage::deletingAWallIsAllOrNothing()
{
    seed();
    TvWallManage *walls = TvWallManage::instance();
    // The seed has no grid cells; with this one, each of the five tables has something to lose.
    exec(QStringLiteral("insert into gridItem(tvSN,screenID) values(1,'VS-1')"));
    // Reads the tables in a fixed order: wall, bindings, grid, screens, task plans. The expected
    // lists below follow it, so 2 is the pair of screens and 3 the weekdays.
    const auto rowsOfWall1 = [] {
        return QList<int>{count(QStringLiteral("tvwall"), QStringLiteral(" where id=1")),
                          count(QStringLiteral("decoding"), QStringLiteral(" where tvSN=1")),
                          count(QStringLiteral("gridItem"), QStringLiteral(" where tvSN=1")),
                          count(QStringLiteral("virtualScreen"), QStringLiteral(" where tvSN=1")),
                          count(QStringLiteral("taskPlan"), QStringLiteral(" where tvSN=1"))};
    };
    QCOMPARE(rowsOfWall1(), (QList<int>{1, 1, 1, 2, 3}));
    // The last statement fails: the rows already deleted come back.
    exec(QStringLiteral("create trigger refuse before delete on taskPlan begin select raise(abort,'refused'); end"));
    // The trigger's abort undoes only the statement it stops. The rows deleted before it come back
    // only because the store rolls the whole transaction back, and the caller learns of it through
    // false.
    QVERIFY(!walls->deleteTvWall(1, true));
    QCOMPARE(rowsOfWall1(), (QList<int>{1, 1, 1, 2, 3}));
    TvWallDBInfo wall;
    // The cache has to agree with the file: after a failed delete the wall and its screens can
    // still be found.
    QVERIFY(walls->getTvWallById(1, &wall));
    QVERIFY(walls->getVirtualScreen(1, QStringLiteral("VS-1")).id != 0);

    exec(QStringLiteral("drop trigger refuse"));
    QVERIFY(walls->deleteTvWall(1, true));
    QCOMPARE(rowsOfWall1(), (QList<int>{0, 0, 0, 0, 0}));
    QVERIFY(!walls->getTvWallById(1, &wall));
    // The same delete with task plans keeps to its own wall and leaves those of wall 3.
    QCOMPARE(count(QStringLiteral("taskPlan"), QStringLiteral(" where tvSN=3")), 3);
}

// A binding of master 30 in a wall of master 40 goes with master 30; the
// wall of master 40 stays, in the cache and in the file, with its screens
// and task plans.
void tst_TvWallManage::deletingAMasterKeepsOtherMastersWalls()
{
    seed();
    // Wall 3 now has bindings to two devices, its own master 40 and the foreign 30, so deleting by
    // device and deleting by wall give different results.
    exec(QStringLiteral("insert into decoding values(3,3,30,2,'OUT-2',0,2,0,1,'VS-3')"));
    TvWallManage *walls = TvWallManage::instance();
    walls->loadData();

    QCOMPARE(walls->deleteTvWallOfMaster(30), 0);
    TvWallDBInfo lobby;
    QVERIFY(walls->getTvWallById(3, &lobby));
    QCOMPARE(lobby.master, 40);
    QCOMPARE(count(QStringLiteral("tvwall")), 1);
    QCOMPARE(count(QStringLiteral("tvwall"), QStringLiteral(" where id=3")), 1);
    QCOMPARE(count(QStringLiteral("virtualScreen"), QStringLiteral(" where tvSN=3")), 1);
    QCOMPARE(count(QStringLiteral("taskPlan"), QStringLiteral(" where tvSN=3")), 3);
    QCOMPARE(count(QStringLiteral("decoding"), QStringLiteral(" where tvSN=3")), 1);
    QCOMPARE(count(QStringLiteral("decoding"), QStringLiteral(" where deviceid=30")), 0);
    QList<DecodingDBInfo> bindings;
    QCOMPARE(walls->getDecodingList(3, bindings), 1);
    // The binding left in the cache is that of device 40; only the foreign one was taken out.
    QCOMPARE(bindings.first().deviceid, 40);
    QCOMPARE(walls->getVirtualScreen(3, QStringLiteral("VS-3")).id, 3);
    QCOMPARE(count(QStringLiteral("tvwall"), QStringLiteral(" where master=30")), 0);
}

TAVREX_TEST_GUILESS_MAIN(tst_TvWallManage)
#include "tst_tvwallmanage.moc"
