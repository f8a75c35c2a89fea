/*
 * Stores TV walls with their output bindings, virtual screens, grid items and task plans in a
 * database file, and mirrors walls, bindings and screens in lists guarded by m_cacheLock. Grid
 * items and task plans have no such mirror and are read from the file. A wall being edited lives
 * apart in the m_edit members: setCurrentData fills them from the lists, the other setCurrent
 * calls change them, and saveCurrentData writes them in one transaction, updates the lists and
 * resets the edit. The constructor opens the file and loads the lists, so an instance is ready for
 * reading at once.
 */
#include "TvWallManage.h"

#include "RemoveWhere.h"
#include "ServiceLifetime.h"
#include "ServicesLog.h"
#include "StoreIds.h"
#include "StoreRows.h"
#include "StoreText.h"
#include "ZMessageBox.h"

#include <QDebug>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cstring>

namespace {
TvWallManage *s_instance = nullptr;

// The name of the Qt connection: openDatabase opens the file under it, and release() removes it
// again.
const QString kConnection = QStringLiteral("tvwall");
const QString kFile = QStringLiteral("db_tvwall.db");

// Column n of the current row as text into a store field.
template <int N>
void readText(const QSqlQuery &q, int column, char (&field)[N])
{
    setStoreText(field, q.value(column).toString());
}

// Columns are fetched by position from a "select *", so the indices here must follow the column
// order of the table in kCreates. The same holds for the other two readers below and for loadData.
void readVirtualScreen(const QSqlQuery &q, VirtualScreenDBInfo &vs)
{
    vs.id = q.value(0).toInt();
    readText(q, 1, vs.name);
    readText(q, 2, vs.screenID);
    vs.tvSN = q.value(3).toInt();
    vs.left = q.value(4).toInt();
    vs.top = q.value(5).toInt();
    vs.right = q.value(6).toInt();
    vs.bottom = q.value(7).toInt();
    readText(q, 8, vs.bgColor);
    readText(q, 9, vs.bgImage);
}

void readGridItem(const QSqlQuery &q, GridItemDBInfo &g)
{
    g.id = q.value(0).toInt();
    g.tvSN = q.value(1).toInt();
    g.row = q.value(2).toInt();
    g.col = q.value(3).toInt();
    g.rowSpan = q.value(4).toInt();
    g.colSpan = q.value(5).toInt();
    g.indxx = q.value(6).toInt();
    readText(q, 7, g.screenID);
    g.show = q.value(8).toInt();
}

void readTaskPlan(const QSqlQuery &q, TaskPlanDBInfo &t)
{
    t.id = q.value(0).toInt();
    t.tvSN = q.value(1).toInt();
    readText(q, 2, t.screenID);
    t.week = q.value(3).toInt();
    // Each of the four slots takes three columns, starting at column 4: slot 0 reads 4, 5 and 6,
    // slot 3 reads 13, 14 and 15.
    for (int n = 0; n < 4; ++n) {
        t.task[n].view = q.value(4 + n * 3).toInt();
        readText(q, 5 + n * 3, t.task[n].timestart);
        readText(q, 6 + n * 3, t.task[n].timestop);
    }
}

// The WHERE clause of a task-plan filter and its values in order.
QString taskPlanCondition(const TaskPlanDBInfo &filter, QVariantList &values)
{
    // Terms and values grow in step, since the values are bound by position. Screen and week count
    // only together with a wall: tvSN 3 with week 2 gives " where tvSN=? and week=?", whereas week
    // 2 alone gives an empty string, and the statement then covers the whole table.
    QStringList terms;
    if (filter.id >= 1) {
        terms << QStringLiteral("id=?");
        values << filter.id;
    }
    if (filter.tvSN > 0) {
        terms << QStringLiteral("tvSN=?");
        values << filter.tvSN;
        const QString screen = storeText(filter.screenID);
        if (!screen.isEmpty()) {
            terms << QStringLiteral("screenID=?");
            values << screen;
        }
        if (filter.week > 0) {
            terms << QStringLiteral("week=?");
            values << filter.week;
        }
    }
    return terms.isEmpty() ? QString() : QStringLiteral(" where ") + terms.join(QStringLiteral(" and "));
}

// Binds by position, so the values have to stand in the order of the question marks. False covers
// a failed prepare as well as a failed run.
bool execBound(QSqlQuery &q, const QString &sql, const QVariantList &values)
{
    if (!q.prepare(sql))
        return false;
    for (const QVariant &v : values)
        q.addBindValue(v);
    return q.exec();
}

// The rows of a query as a new array for the caller; count 0 and no array
// when there are none or the query fails.
template <class T, class Read>
void queryArray(QSqlDatabase &db, const QString &sql, const QVariantList &values, T **out, int *count, Read read)
{
    QSqlQuery q(db);
    if (!execBound(q, sql, values)) {
        *count = 0;
        return;
    }
    T *array = nullptr;
    readRows(q, array, *count, read);
    // The caller's pointer is written only when there are rows. With a count of 0 it keeps its old
    // value, so callers must go by the count.
    if (*count > 0)
        *out = array;
}

// Takes statements with exactly one placeholder. Its name does not matter (:id, :pid and :tvsn all
// occur), because the id is bound by position.
bool runWithId(QSqlDatabase &db, const QString &sql, int id)
{
    QSqlQuery q(db);
    q.prepare(sql);
    q.addBindValue(id);
    return q.exec();
}

// The statement names no columns, so its ten values must match the table in kCreates in number and
// order; a column added there needs a value here.
bool insertVirtualScreen(QSqlDatabase &db, const VirtualScreenDBInfo &vs)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into virtualScreen VALUES(:id,:name,:screenid,:tvsn,:left,:top,:right,:bottom,"
                             ":bgcolor,:bgimage)"));
    q.bindValue(QStringLiteral(":id"), vs.id);
    q.bindValue(QStringLiteral(":name"), storeText(vs.name));
    q.bindValue(QStringLiteral(":screenid"), storeText(vs.screenID));
    q.bindValue(QStringLiteral(":tvsn"), vs.tvSN);
    q.bindValue(QStringLiteral(":left"), vs.left);
    q.bindValue(QStringLiteral(":top"), vs.top);
    q.bindValue(QStringLiteral(":right"), vs.right);
    q.bindValue(QStringLiteral(":bottom"), vs.bottom);
    q.bindValue(QStringLiteral(":bgcolor"), storeText(vs.bgColor));
    q.bindValue(QStringLiteral(":bgimage"), storeText(vs.bgImage));
    return q.exec();
}

// Depends on the table's column order in the same way, with screenID as the tenth and last value.
bool insertDecoding(QSqlDatabase &db, const DecodingDBInfo &d)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into decoding VALUES(:id,:tvsn,:deviceid,:channel,:decodeid,:planviewid,"
                             ":screen,:row,:col,:screenID)"));
    q.bindValue(QStringLiteral(":id"), d.id);
    q.bindValue(QStringLiteral(":tvsn"), d.tvSN);
    q.bindValue(QStringLiteral(":deviceid"), d.deviceid);
    q.bindValue(QStringLiteral(":channel"), d.channel);
    q.bindValue(QStringLiteral(":decodeid"), storeText(d.decodeid));
    q.bindValue(QStringLiteral(":planviewid"), d.planviewid);
    q.bindValue(QStringLiteral(":screen"), d.screen);
    q.bindValue(QStringLiteral(":row"), d.row);
    q.bindValue(QStringLiteral(":col"), d.col);
    q.bindValue(QStringLiteral(":screenID"), storeText(d.screenID));
    return q.exec();
}

// This insert names its columns, so the table's own order does not matter; the values below must
// follow the order of the names instead.
bool insertGridItem(QSqlDatabase &db, const GridItemDBInfo &g)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into gridItem (id, tvSN, row, col, rowSpan, colSpan, indxx, screenID, show) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariant &v : {QVariant(g.id), QVariant(g.tvSN), QVariant(g.row), QVariant(g.col), QVariant(g.rowSpan),
                              QVariant(g.colSpan), QVariant(g.indxx), QVariant(storeText(g.screenID)),
                              QVariant(g.show)})
        q.addBindValue(v);
    return q.exec();
}

// The wall row, inserted (adding) or updated; an update that finds no row
// fails too, so that no binding is left on a wall that is gone.
bool writeWallRow(QSqlDatabase &db, const TvWallDBInfo &wall, bool adding)
{
    QSqlQuery q(db);
    q.prepare(adding ? QStringLiteral("insert into tvwall VALUES(:id,:name,:tvsize,:row,:col,:active,:note,:master)")
                     : QStringLiteral("update tvwall set name=:name,tvsize=:size,row=:row,col=:col,active=:active,"
                                      "note=:note,master=:master where id=:id"));
    q.bindValue(QStringLiteral(":id"), wall.id);
    q.bindValue(QStringLiteral(":name"), storeText(wall.name));
    // The insert calls this placeholder :tvsize and the update :size; the other placeholders have
    // the same names in both statements.
    q.bindValue(adding ? QStringLiteral(":tvsize") : QStringLiteral(":size"), wall.tvsize);
    q.bindValue(QStringLiteral(":row"), wall.row);
    q.bindValue(QStringLiteral(":col"), wall.col);
    q.bindValue(QStringLiteral(":active"), wall.active);
    q.bindValue(QStringLiteral(":note"), storeText(wall.note));
    q.bindValue(QStringLiteral(":master"), wall.master);
    if (!q.exec()) {
        qCDebug(lcServices).noquote() << "TvWallManage: saving the wall failed:" << q.lastError().text();
        return false;
    }
    // An update that matches no id still runs without an error. The affected row count of 0 turns
    // it into a failure, on which writeEditedWall rolls everything back.
    return adding || q.numRowsAffected() > 0;
}
} // namespace

// Once the services are closed no new manager is made and callers get null, so the result needs a
// check. A manager that still exists is handed out even then.
TvWallManage *TvWallManage::instance()
{
    if (!s_instance) {
        if (ServiceLifetime::isClosed())
            return nullptr;
        s_instance = new TvWallManage;
    }
    return s_instance;
}

TvWallManage *TvWallManage::existing()
{
    return s_instance;
}

void TvWallManage::release()
{
    // The manager holds m_db, and Qt wants no QSqlDatabase object of a connection left when
    // removeDatabase is called, so the manager goes first.
    delete s_instance;
    s_instance = nullptr;
    if (QSqlDatabase::contains(kConnection))
        QSqlDatabase::removeDatabase(kConnection);
}

TvWallManage::TvWallManage()
{
    registerOwner(TvWalls, this);
    loadData();
}

TvWallManage::~TvWallManage()
{
    unregisterOwner(TvWalls, this);
}

namespace {

// One table of the file. openDatabase runs these statements and schema() returns the same ones, so
// the two cannot differ.
struct Create
{
    const char *sql;
    const char *logged; // tables whose failure is written to the log
};

// The column order is a contract: the readers fetch by position, and the inserts into tvwall,
// decoding and virtualScreen name no columns. Because of "if not exists", an edit here has no
// effect on a file that already has the table.
const Create kCreates[] = {
    {"create table if not exists tvwall(id INTEGER PRIMARY KEY NOT NULL,name VARCHAR(255),tvsize INTEGER,"
     "row INTEGER,col INTEGER,active INTEGER,note VARCHAR(255),master INTEGER)",
     nullptr},
    {"create table if not exists decoding(id INTEGER PRIMARY KEY NOT NULL,tvSN INTEGER NOT NULL,"
     "deviceid INTEGER,channel INTEGER,decodeid VARCHAR(64),planviewid INTEGER,screen INTEGER,row INTEGER,"
     "col INTEGER,screenID VARCHAR(48) NOT NULL)",
     nullptr},
    {"create table if not exists virtualScreen(id INTEGER PRIMARY KEY NOT NULL,name VARCHAR(128),"
     "screenID VARCHAR(48) NOT NULL,tvSN INTEGER NOT NULL,left INTEGER,top INTEGER,right INTEGER,"
     "bottom INTEGER,bgColor VARCHAR(64),bgImage VARCHAR(240) )",
     "create virtualScreen-----"},
    {"create table if not exists gridItem(id INTEGER PRIMARY KEY NOT NULL,tvSN INTEGER NOT NULL,row INTEGER,"
     "col INTEGER,rowSpan INTEGER,colSpan INTEGER,indxx INTEGER,screenID VARCHAR(48) NOT NULL,show INTEGER)",
     "create gridItem-----"},
    {"create table if not exists taskPlan(id INTEGER PRIMARY KEY NOT NULL,tvSN INTEGER NOT NULL,"
     "screenID VARCHAR(48) NOT NULL,week INTEGER NOT NULL,task1view INTEGER,task1timestart VARCHAR(48),"
     "task1timestop VARCHAR(48),task2view INTEGER,task2timestart VARCHAR(48),task2timestop VARCHAR(48),"
     "task3view INTEGER,task3timestart VARCHAR(48),task3timestop VARCHAR(48),task4view INTEGER,"
     "task4timestart VARCHAR(48),task4timestop VARCHAR(48))",
     "create taskPlan-----"},
};

} // namespace

// The result tells only about the tables: -1 means that a create statement failed, and the ones
// after it were not run. A file that could not be opened gives 0, just like one that was open
// already, so callers check isOpen() for that.
int TvWallManage::openDatabase()
{
    if (isOpen() || !openFile(kConnection, kFile))
        return 0;
    for (const Create &create : kCreates) {
        QSqlQuery q(m_db);
        if (!q.exec(QString::fromLatin1(create.sql))) {
            if (create.logged)
                qCDebug(lcServices).noquote() << create.logged << q.lastError().text();
            return -1;
        }
    }
    return 0;
}

QStringList TvWallManage::schema()
{
    QStringList statements;
    for (const Create &create : kCreates)
        statements << QLatin1String(create.sql);
    return statements;
}

// Reads the tables into local lists first and takes the lock only to put them in place, so readers
// do not wait for the queries. A table that cannot be read, or a file that is not open, leaves its
// list empty.
void TvWallManage::loadData()
{
    openDatabase();
    QList<TvWallDBInfo> walls;
    QList<DecodingDBInfo> decodings;
    QList<VirtualScreenDBInfo> screens;
    if (m_db.isOpen()) {
        QSqlQuery q(m_db);
        if (q.exec(QStringLiteral("select * from tvwall"))) {
            while (q.next()) {
                TvWallDBInfo w;
                w.id = q.value(0).toInt();
                readText(q, 1, w.name);
                w.tvsize = q.value(2).toInt();
                w.row = q.value(3).toInt();
                w.col = q.value(4).toInt();
                w.active = q.value(5).toInt();
                readText(q, 6, w.note);
                w.master = q.value(7).toInt();
                walls.append(w);
            }
        }
        if (q.exec(QStringLiteral("select * from decoding"))) {
            while (q.next()) {
                DecodingDBInfo d;
                d.id = q.value(0).toInt();
                d.tvSN = q.value(1).toInt();
                d.deviceid = q.value(2).toInt();
                d.channel = q.value(3).toInt();
                readText(q, 4, d.decodeid);
                d.planviewid = q.value(5).toInt();
                d.screen = q.value(6).toInt();
                d.row = q.value(7).toInt();
                d.col = q.value(8).toInt();
                readText(q, 9, d.screenID);
                decodings.append(d);
            }
        }
        if (q.exec(QStringLiteral("select * from virtualScreen"))) {
            while (q.next()) {
                VirtualScreenDBInfo vs;
                readVirtualScreen(q, vs);
                screens.append(vs);
            }
        }
    }
    // The three lists change under one lock, so no reader sees walls of one load next to bindings
    // of another.
    QWriteLocker locker(&m_cacheLock);
    m_tvWalls = walls;
    m_decodings = decodings;
    m_virtualScreens = screens;
}

// Appends to out without clearing it, but returns the number of cached walls: with 2 items already
// in out and 3 walls cached, the result is 3 and out holds 5.
int TvWallManage::getTvWallList(QList<TvWallDBInfo> &out)
{
    QReadLocker locker(&m_cacheLock);
    out += m_tvWalls;
    return m_tvWalls.size();
}

bool TvWallManage::getTvWallById(int id, TvWallDBInfo *out)
{
    QReadLocker locker(&m_cacheLock);
    for (const TvWallDBInfo &w : m_tvWalls) {
        if (w.id == id) {
            *out = w;
            return true;
        }
    }
    return false;
}

// Unlike getTvWallList, the result is the size of out, items already in it included: 2 there
// before and 3 matches give 5. getVirtualScreenList counts the same way.
int TvWallManage::getDecodingList(int tvSN, QList<DecodingDBInfo> &out)
{
    QReadLocker locker(&m_cacheLock);
    for (const DecodingDBInfo &d : m_decodings) {
        if (d.tvSN == tvSN)
            out.append(d);
    }
    return out.size();
}

int TvWallManage::getVirtualScreenList(int tvSN, QList<VirtualScreenDBInfo> &out)
{
    QReadLocker locker(&m_cacheLock);
    for (const VirtualScreenDBInfo &vs : m_virtualScreens) {
        if (vs.tvSN == tvSN)
            out.append(vs);
    }
    return out.size();
}

VirtualScreenDBInfo TvWallManage::getVirtualScreen(int tvSN, const QString &screenID)
{
    VirtualScreenDBInfo found;
    QReadLocker locker(&m_cacheLock);
    for (const VirtualScreenDBInfo &vs : m_virtualScreens) {
        // The search runs on after a match, so the last of several equal screens wins. Without a
        // match the caller gets a default-constructed record.
        if (vs.tvSN == tvSN && storeText(vs.screenID) == screenID)
            found = vs;
    }
    return found;
}

// Takes the wall of the first cached binding of the device. When there is none, *tvSN keeps the
// caller's value and that value is returned too, so it must be set before the call.
int TvWallManage::getTvWallIdOfDevice(int deviceId, int *tvSN)
{
    QReadLocker locker(&m_cacheLock);
    for (const DecodingDBInfo &d : m_decodings) {
        if (d.deviceid == deviceId) {
            *tvSN = d.tvSN;
            break;
        }
    }
    return *tvSN;
}

void TvWallManage::queryVirtualScreens(int tvSN, VirtualScreenDBInfo **out, int *count)
{
    // With the file closed, neither *out nor *count is written, whereas a failed query sets the
    // count to 0. Callers therefore initialise both; the same goes for the grid item and task plan
    // queries.
    if (!isOpen())
        return;
    queryArray(m_db, QStringLiteral("select * from virtualScreen where tvSN=?"), {tvSN}, out, count,
               readVirtualScreen);
}

// Reads the file, not the cached list, and takes the first row found. Without a row, or on an
// error, *out stays as the caller left it.
void TvWallManage::queryVirtualScreen(int tvSN, const QString &screenID, VirtualScreenDBInfo *out)
{
    if (!isOpen())
        return;
    QSqlQuery q(m_db);
    if (!execBound(q, QStringLiteral("select * from virtualScreen where tvSN=? and screenID=?"),
                   {tvSN, screenID})) {
        qCDebug(lcServices).noquote() << q.lastError().text();
        return;
    }
    if (q.next())
        readVirtualScreen(q, *out);
}

void TvWallManage::queryGridItems(int tvSN, GridItemDBInfo **out, int *count)
{
    if (!isOpen())
        return;
    queryArray(m_db, QStringLiteral("select * from gridItem where tvSN=?"), {tvSN}, out, count, readGridItem);
}

// The filter works as in taskPlanCondition; one that sets no condition returns the plans of all
// walls.
void TvWallManage::queryTaskPlan(const TaskPlanDBInfo &filter, TaskPlanDBInfo **out, int *count)
{
    if (!isOpen())
        return;
    QVariantList values;
    const QString where = taskPlanCondition(filter, values);
    queryArray(m_db, QStringLiteral("select * from taskPlan") + where, values, out, count, readTaskPlan);
}

QString TvWallManage::shownScreenName(const QString &stored)
{
    // The anchors demand the whole name: "virtualscreen_3" is shown as the translated "Screen 3",
    // while "virtualscreen_3b" comes back as stored.
    static const QRegularExpression clientNamed(QStringLiteral("^virtualscreen_(\\d+)$"));
    const QRegularExpressionMatch match = clientNamed.match(stored);
    return match.hasMatch() ? tr("Screen %1").arg(match.captured(1)) : stored;
}

void TvWallManage::releaseArray(VirtualScreenDBInfo *array, int count)
{
    // Matches queryArray, which hands out an array only for a count above 0. With any other count
    // the pointer may be uninitialised and is not touched.
    if (count > 0)
        delete[] array;
}

void TvWallManage::releaseArray(GridItemDBInfo *array, int count)
{
    if (count > 0)
        delete[] array;
}

void TvWallManage::releaseArray(TaskPlanDBInfo *array, int count)
{
    if (count > 0)
        delete[] array;
}

// One transaction: a new wall takes the highest id + 1, so rows left behind
// by a half delete would be inherited by it. The caches follow the commit.
bool TvWallManage::deleteTvWall(int id, bool withTaskPlans)
{
    if (!isOpen() || !m_db.transaction())
        return false;
    // The chain stops at the first failure, and the rollback below then restores the rows deleted
    // before it.
    bool ok = runWithId(m_db, QStringLiteral("delete from tvwall where ID=:id"), id)
              && runWithId(m_db, QStringLiteral("delete from decoding where tvSN=:pid"), id)
              && runWithId(m_db, QStringLiteral("delete from gridItem where tvSN=:pid"), id)
              && runWithId(m_db, QStringLiteral("delete from virtualScreen where tvSN=:pid"), id);
    if (withTaskPlans)
        ok = ok && runWithId(m_db, QStringLiteral("delete from taskPlan where tvSN=:pid"), id);
    if (!ok || !m_db.commit()) {
        m_db.rollback();
        return false;
    }
    QWriteLocker locker(&m_cacheLock);
    removeWhere(m_tvWalls, [id](const TvWallDBInfo &w) { return w.id == id; });
    removeWhere(m_decodings, [id](const DecodingDBInfo &d) { return d.tvSN == id; });
    removeWhere(m_virtualScreens, [id](const VirtualScreenDBInfo &vs) { return vs.tvSN == id; });
    return true;
}

// Every wall of the master goes from the file, with its bindings, grid,
// screens and task plans; bindings of the device in walls of other masters
// go alone, their walls stay. Then the caches are read anew.
int TvWallManage::deleteTvWallOfMaster(int deviceId)
{
    QList<int> removed;
    bool boundElsewhere = false;
    {
        // The lists are cleaned before the file here, and the ids gathered in removed drive the
        // file deletes further down. The walls must be gone through first, because the bindings
        // and screens are judged by that list.
        QWriteLocker locker(&m_cacheLock);
        for (auto it = m_tvWalls.begin(); it != m_tvWalls.end();) {
            if (it->master == deviceId) {
                removed.append(it->id);
                it = m_tvWalls.erase(it);
            } else {
                ++it;
            }
        }
        removeWhere(m_editDecodings, [deviceId](const DecodingDBInfo &d) { return d.deviceid == deviceId; });
        for (auto it = m_decodings.begin(); it != m_decodings.end();) {
            if (it->deviceid == deviceId) {
                // Tells a binding in a wall that stays from one that goes with its wall. Say
                // device 7 is master of wall 2 and also bound in wall 5 of another master: wall 2
                // goes whole, and only the binding in wall 5 sets the flag.
                boundElsewhere = boundElsewhere || !removed.contains(it->tvSN);
                it = m_decodings.erase(it);
            } else {
                ++it;
            }
        }
        removeWhere(m_virtualScreens,
                    [&removed](const VirtualScreenDBInfo &vs) { return removed.contains(vs.tvSN); });
    }
    // An edit of a wall of this master is dropped whole; the edit of another wall has lost only
    // its bindings to the device, above.
    if (m_editWall.master == deviceId)
        resetEditData();
    // Saving accepts wall ids from 1 up only, so nothing is deleted from the file for an id of 0.
    removed.removeAll(0);
    // Decided by the lists alone: a device that no cached wall or binding names causes no file
    // access.
    if (removed.isEmpty() && !boundElsewhere)
        return 0;
    for (int wall : qAsConst(removed)) {
        for (const char *sql : {"delete from tvwall where ID=:pid", "delete from decoding where tvSN=:pid",
                                "delete from gridItem where tvSN=:pid", "delete from virtualScreen where tvSN=:pid",
                                "delete from taskPlan where tvSN=:pid"})
            runWithId(m_db, QString::fromLatin1(sql), wall);
    }
    // The bindings of the removed walls went by wall number above; this takes the ones left in
    // walls of other masters.
    if (boundElsewhere)
        runWithId(m_db, QStringLiteral("delete from decoding where deviceid=:id"), deviceId);
    loadData();
    return 0;
}

// Takes m_editLock itself, so callers must not hold it; setCurrentData calls this before it locks.
// The edit mode is not part of the reset.
void TvWallManage::resetEditData()
{
    QMutexLocker locker(&m_editLock);
    m_editWall = TvWallDBInfo();
    m_editDecodings.clear();
    m_editScreens.clear();
    m_editGridItems.clear();
    m_editHasGrid = false;
    m_editDropsTaskPlans = false;
}

void TvWallManage::setTvWallActive(bool active, int id)
{
    {
        QWriteLocker locker(&m_cacheLock);
        for (TvWallDBInfo &w : m_tvWalls) {
            if (w.id == id)
                w.active = active ? 1 : 0;
        }
    }
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("update tvwall SET active=:active where ID=:id"));
    q.bindValue(QStringLiteral(":active"), active ? 1 : 0);
    q.bindValue(QStringLiteral(":id"), id);
    q.exec();
}

void TvWallManage::deleteDecodingData(int tvSN)
{
    runWithId(m_db, QStringLiteral("delete from decoding where tvSN=:tvsn"), tvSN);
    QWriteLocker locker(&m_cacheLock);
    removeWhere(m_decodings, [tvSN](const DecodingDBInfo &d) { return d.tvSN == tvSN; });
}

// Besides file and cache this also clears the wall's screens from the edit data, which
// deleteDecodingData does not do for bindings.
void TvWallManage::deleteVirtualScreenData(int tvSN)
{
    qCDebug(lcServices) << "TvWallManage::deleteVirtualScreenData------" << tvSN;
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("delete from virtualScreen where tvSN=:tvsn"));
    q.addBindValue(tvSN);
    if (!q.exec())
        qCDebug(lcServices).noquote() << "----error----" << q.lastError().text();
    {
        QWriteLocker locker(&m_cacheLock);
        removeWhere(m_virtualScreens, [tvSN](const VirtualScreenDBInfo &vs) { return vs.tvSN == tvSN; });
    }
    // The cache lock is released by now; the two locks are taken one after the other, not nested.
    QMutexLocker locker(&m_editLock);
    removeWhere(m_editScreens, [tvSN](const VirtualScreenDBInfo &vs) { return vs.tvSN == tvSN; });
}

void TvWallManage::deleteGridItems(int tvSN)
{
    // Unquoted SQL names ignore case, so this is the gridItem table of kCreates.
    runWithId(m_db, QStringLiteral("delete from griditem where tvSN=:tvsn"), tvSN);
}

void TvWallManage::saveGridItems(int tvSN, const QList<GridItemDBInfo> &items)
{
    // The old grid goes first, so an empty list simply clears the wall's grid.
    deleteGridItems(tvSN);
    if (items.isEmpty())
        return;
    const QList<int> ids = freeIds(m_db, QStringLiteral("gridItem"), items.size());
    if (ids.isEmpty()) {
        qCWarning(lcServices) << "saveGridItems: no free ids";
        return;
    }
    QVariantList id(ids.cbegin(), ids.cend());
    // One list per column: execBatch inserts one row per index, so the nine lists must be equally
    // long. Three items make nine lists of three values and, from them, three rows.
    QVariantList wall, row, col, rowSpan, colSpan, index, screen, show;
    for (const GridItemDBInfo &g : items) {
        // The wall number comes from the argument; the tvSN and id inside the items are ignored.
        wall << tvSN;
        row << g.row;
        col << g.col;
        rowSpan << g.rowSpan;
        colSpan << g.colSpan;
        index << g.indxx;
        screen << storeText(g.screenID);
        show << g.show;
    }
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("insert into griditem (id, tvSN, row, col, rowSpan, colSpan, indxx, screenID, show) "
                             "VALUES (:id, :tvSN, :row, :col, :rowSpan, :colSpan, :indxx, :screenID, :show)"));
    // Bound by position despite the named placeholders, so this order must stay that of the VALUES
    // list.
    for (const QVariantList &values : {id, wall, row, col, rowSpan, colSpan, index, screen, show})
        q.addBindValue(values);
    q.execBatch();
}

// Deletes exactly what queryTaskPlan would return for the same filter. A filter without an id or a
// wall sets no condition and empties the table.
void TvWallManage::deleteTaskPlan(const TaskPlanDBInfo &filter)
{
    if (!isOpen())
        return;
    QVariantList values;
    const QString where = taskPlanCondition(filter, values);
    QSqlQuery q(m_db);
    execBound(q, QStringLiteral("delete from taskPlan") + where, values);
}

// Replaces the plans the filter selects with the given ones; an empty list only deletes. The new
// rows go in under their own tvSN, screenID and week, which are not compared with the filter, so
// the caller has to keep the two in agreement.
bool TvWallManage::saveTaskPlans(const TaskPlanDBInfo &filter, const QList<TaskPlanDBInfo> &plans)
{
    if (!isOpen())
        return false;
    // Wall, screen and week plus four slots of three values make 15 columns; the id, bound
    // separately, is the sixteenth.
    QVariantList columns[15];
    for (const TaskPlanDBInfo &t : plans) {
        columns[0] << t.tvSN;
        columns[1] << storeText(t.screenID);
        columns[2] << t.week;
        // Slot 0 fills columns 3, 4 and 5, slot 3 fills 12, 13 and 14.
        for (int n = 0; n < 4; ++n) {
            columns[3 + n * 3] << t.task[n].view;
            columns[4 + n * 3] << storeText(t.task[n].timestart);
            columns[5 + n * 3] << storeText(t.task[n].timestop);
        }
    }
    // The old week goes only with the new one stored in its place.
    if (!m_db.transaction()) {
        qCDebug(lcServices).noquote() << "saveTaskPlans:" << m_db.lastError().text();
        return false;
    }
    QVariantList values;
    const QString where = taskPlanCondition(filter, values);
    QSqlQuery drop(m_db);
    bool stored = execBound(drop, QStringLiteral("delete from taskPlan") + where, values);
    if (stored && !plans.isEmpty()) {
        // The ids are fetched after the delete and inside the transaction, so they fit the table
        // as the insert will find it.
        const QList<int> ids = freeIds(m_db, QStringLiteral("taskPlan"), plans.size());
        QSqlQuery q(m_db);
        stored = !ids.isEmpty()
                 && q.prepare(QStringLiteral(
                     "insert into taskPlan (id,tvSN,screenID,week,task1view,task1timestart,task1timestop,task2view,"
                     "task2timestart,task2timestop,task3view,task3timestart,task3timestop,task4view,task4timestart,"
                     "task4timestop) VALUES (:id,:tvSN,:screenID,:week,:task1view,:task1timestart,:task1timestop,"
                     ":task2view,:task2timestart,:task2timestop,:task3view,:task3timestart,:task3timestop,:task4view,"
                     ":task4timestart,:task4timestop)"));
        // The ids must be bound first and the columns in array order, as the VALUES list has them.
        q.addBindValue(QVariantList(ids.cbegin(), ids.cend()));
        for (const QVariantList &column : columns)
            q.addBindValue(column);
        stored = stored && q.execBatch();
        if (!stored)
            qCDebug(lcServices).noquote() << "saveTaskPlans:" << q.lastError().text();
    }
    // A commit that fails falls through to the rollback like any earlier failure, so false means
    // that the old plans are still there.
    if (stored && m_db.commit())
        return true;
    m_db.rollback();
    return false;
}

void TvWallManage::clearPlanViewFromTaskPlans(int planViewId)
{
    if (!isOpen())
        return;
    // A plan can name the view in any of its four slots, so each slot gets its own update. For n =
    // 2, arg() fills every %1, giving task2view, task2timestart and task2timestop. The row itself
    // and its other slots stay, and a failure in one slot does not stop the next.
    for (int n = 1; n <= 4; ++n) {
        const QString sql = QStringLiteral("update taskPlan set task%1view=0,task%1timestart='',task%1timestop='' "
                                           "where task%1view=?").arg(n);
        QSqlQuery q(m_db);
        if (!execBound(q, sql, {planViewId}))
            qCDebug(lcServices).noquote() << sql << q.lastError().text();
    }
}

// Copies the cached wall into the edit data; later changes touch only the copy until
// saveCurrentData. An unknown tvSN leaves a default wall and empty lists. The grid is not loaded,
// so m_editHasGrid stays false and a save keeps the stored grid unless setCurrentGridItems is
// called.
void TvWallManage::setCurrentData(int tvSN)
{
    qCDebug(lcServices) << "----TvWallManage::setCurrentData----" << tvSN;
    resetEditData();
    QReadLocker cacheLocker(&m_cacheLock);
    for (const TvWallDBInfo &w : qAsConst(m_tvWalls)) {
        if (w.id == tvSN) {
            m_editWall = w;
            break;
        }
    }
    for (const DecodingDBInfo &d : qAsConst(m_decodings)) {
        if (d.tvSN == tvSN)
            m_editDecodings.append(d);
    }
    // Both locks are held from here on, the cache lock taken first. Code that needs both must keep
    // this order, or two threads could wait for each other.
    QMutexLocker editLocker(&m_editLock);
    for (const VirtualScreenDBInfo &vs : qAsConst(m_virtualScreens)) {
        if (vs.tvSN == tvSN)
            m_editScreens.append(vs);
    }
}

void TvWallManage::getCurrentTvWall(TvWallDBInfo &out) const
{
    out = m_editWall;
}

void TvWallManage::setCurrentNameNote(const QString &name, const QString &note)
{
    // The limits count UTF-8 bytes, not characters, and the comparison with >= keeps one byte for
    // the terminating zero. If either text is too long, neither field changes.
    const int limit = int(sizeof m_editWall.name);
    if (name.toUtf8().size() >= limit || note.toUtf8().size() >= int(sizeof m_editWall.note))
        return;
    setStoreText(m_editWall.name, name);
    setStoreText(m_editWall.note, note);
}

void TvWallManage::setCurrentSize(int tvsize, int row, int col)
{
    m_editWall.tvsize = tvsize;
    m_editWall.row = row;
    m_editWall.col = col;
}

void TvWallManage::setCurrentMaster(int deviceId)
{
    m_editWall.master = deviceId;
}

void TvWallManage::setCurrentActive(bool active)
{
    m_editWall.active = active ? 1 : 0;
}

bool TvWallManage::isCurrentActive() const
{
    return m_editWall.active == 1;
}

// Keeps at most one binding per cell: a second one for the same screen number replaces the first,
// whatever device it names.
void TvWallManage::setCurrentDecoding(const DecodingDBInfo &binding)
{
    for (DecodingDBInfo &d : m_editDecodings) {
        if (d.screen == binding.screen) {
            d = binding;
            return;
        }
    }
    m_editDecodings.append(binding);
}

// A screen number of 0 or less removes the bindings of all cells.
void TvWallManage::removeCurrentDecoding(int screen)
{
    if (screen <= 0) {
        m_editDecodings.clear();
        return;
    }
    for (int i = 0; i < m_editDecodings.size(); ++i) {
        if (m_editDecodings.at(i).screen == screen) {
            m_editDecodings.removeAt(i);
            return;
        }
    }
}

int TvWallManage::getCurrentDecodingList(QList<DecodingDBInfo> &out) const
{
    out += m_editDecodings;
    return out.size();
}

// Tells whether the edited wall already uses a device other than the binding's; with no bindings
// yet it is false.
bool TvWallManage::hasOtherMasterBinding(const DecodingDBInfo &binding) const
{
    return std::any_of(m_editDecodings.cbegin(), m_editDecodings.cend(),
                       [&binding](const DecodingDBInfo &d) { return d.deviceid != binding.deviceid; });
}

// An output goes to one cell of the edited wall; an output with an
// identifier cannot be bound while its master serves another stored wall.
bool TvWallManage::isRepeatBind(const DecodingDBInfo &binding) const
{
    const QString output = storeText(binding.decodeid);
    for (const DecodingDBInfo &d : m_editDecodings) {
        // The first entry with the same device and output decides at once. If output A sits in
        // cell 2, binding it to cell 3 is a repeat, while binding it to cell 2 again is not, and
        // stored walls are then not looked at.
        if (d.deviceid == binding.deviceid && storeText(d.decodeid) == output)
            return d.screen != binding.screen;
    }
    if (output.isEmpty())
        return false;
    QReadLocker locker(&m_cacheLock);
    for (const DecodingDBInfo &d : m_decodings) {
        if (d.deviceid != binding.deviceid)
            continue;
        // While a wall is modified its own stored bindings do not count, since saving replaces
        // them; this needs binding.tvSN to hold the wall's id. In another mode, any stored binding
        // of the device is enough.
        if (m_editMode != ModifyingWall || d.tvSN != binding.tvSN)
            return true;
    }
    return false;
}

void TvWallManage::setCurrentVirtualScreen(const VirtualScreenDBInfo &screen)
{
    QMutexLocker locker(&m_editLock);
    for (VirtualScreenDBInfo &vs : m_editScreens) {
        // Bounded by the field size, so an id that fills the whole field without a terminating
        // zero is compared correctly too.
        if (std::strncmp(vs.screenID, screen.screenID, sizeof vs.screenID) == 0) {
            vs = screen;
            return;
        }
    }
    m_editScreens.append(screen);
}

void TvWallManage::removeCurrentVirtualScreen(const QString &screenID)
{
    QMutexLocker locker(&m_editLock);
    // An empty id removes all screens of the edit, not one with an empty id.
    if (screenID.isEmpty())
        m_editScreens.clear();
    else
        removeWhere(m_editScreens, [&screenID](const VirtualScreenDBInfo &vs) { return storeText(vs.screenID) == screenID; });
}

void TvWallManage::setCurrentVirtualScreens(const QList<VirtualScreenDBInfo> &screens)
{
    QMutexLocker locker(&m_editLock);
    m_editScreens = screens;
}

int TvWallManage::getCurrentVirtualScreenList(QList<VirtualScreenDBInfo> &out)
{
    QMutexLocker locker(&m_editLock);
    out += m_editScreens;
    return out.size();
}

// Takes the first match in the edit data; without one *out is not written.
void TvWallManage::getCurrentVirtualScreen(int tvSN, const QString &screenID, VirtualScreenDBInfo *out)
{
    QMutexLocker locker(&m_editLock);
    for (const VirtualScreenDBInfo &vs : qAsConst(m_editScreens)) {
        if (vs.tvSN == tvSN && storeText(vs.screenID) == screenID) {
            *out = vs;
            return;
        }
    }
}

// Compares with the names in the file, exactly and with case. Modifying wall 3 named "Hall", its
// own row is passed over, but a wall 5 of that name is a clash; when adding, any row of that name
// is. In other modes the answer is false.
bool TvWallManage::isNameUsed(const QString &name, int id)
{
    if (m_editMode != AddingWall && m_editMode != ModifyingWall)
        return false;
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("select * from tvwall")))
        return false;
    while (q.next()) {
        if (q.value(1).toString() != name)
            continue;
        if (m_editMode == AddingWall || q.value(0).toInt() != id)
            return true;
    }
    return false;
}

bool TvWallManage::hasBindingConflict()
{
    for (int i = 0; i < m_editDecodings.size(); ++i) {
        const DecodingDBInfo &a = m_editDecodings.at(i);
        const QString output = storeText(a.decodeid);
        // Starting at i + 1 compares each pair of bindings once.
        for (int j = i + 1; j < m_editDecodings.size(); ++j) {
            const DecodingDBInfo &b = m_editDecodings.at(j);
            if (a.deviceid == b.deviceid && output == storeText(b.decodeid) && a.screen != b.screen)
                return true;
        }
    }
    if (!isOpen())
        return false;
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("select deviceid, decodeid, tvSN from decoding")))
        return false;
    while (q.next()) {
        const int device = q.value(0).toInt();
        const int tvSN = q.value(2).toInt();
        for (const DecodingDBInfo &d : qAsConst(m_editDecodings)) {
            if (d.deviceid != device || storeText(d.decodeid).isEmpty())
                continue;
            // The device alone decides: its stored binding in another wall is a conflict,
            // whichever output that one names. Rows of the wall being modified are passed over,
            // because saving replaces them.
            if (m_editMode != ModifyingWall || tvSN != m_editWall.id)
                return true;
        }
    }
    return false;
}

void TvWallManage::setCurrentGridItems(const QList<GridItemDBInfo> &items)
{
    m_editGridItems = items;
    // Set for an empty list too: saving then clears the stored grid, whereas an edit that did not
    // call this leaves it as it is.
    m_editHasGrid = true;
}

// Gives a number to show or use beforehand, 0 when the file is closed. Nothing is reserved:
// writeEditedWall fetches the id again inside its transaction.
int TvWallManage::newTvWallId()
{
    return isOpen() ? freeId(m_db, QStringLiteral("tvwall")) : 0;
}

// Checks mode and name, writes the file, then the lists, then resets the edit. It returns 0 when
// saved and -1 otherwise, with the edit data kept.
int TvWallManage::saveCurrentData()
{
    const bool adding = m_editMode == AddingWall;
    if (!adding && !(m_editMode == ModifyingWall && m_editWall.id >= 1))
        return -1;
    if (isNameUsed(storeText(m_editWall.name), adding ? 0 : m_editWall.id)) {
        ZMessageBox::showMessage(tr("name exist already!"), ZMessageBox::Ok);
        return -1;
    }
    // Works on copies, because writeEditedWall puts new ids and the wall number into them; after a
    // failure the edit data is still as the user left it.
    TvWallDBInfo wall = m_editWall;
    QList<DecodingDBInfo> bindings = m_editDecodings;
    QList<VirtualScreenDBInfo> screens;
    {
        // Held for the copy only, so the database write does not block others that need the edit
        // screens.
        QMutexLocker locker(&m_editLock);
        screens = m_editScreens;
    }
    if (!writeEditedWall(wall, bindings, screens))
        return -1;
    {
        QWriteLocker locker(&m_cacheLock);
        if (adding) {
            m_tvWalls.append(wall);
        } else {
            for (TvWallDBInfo &w : m_tvWalls) {
                if (w.id == wall.id) {
                    w = wall;
                    break;
                }
            }
            // The wall's old bindings and screens leave the lists, as they left the file, before
            // the new ones are appended below.
            const int id = wall.id;
            removeWhere(m_decodings, [id](const DecodingDBInfo &d) { return d.tvSN == id; });
            removeWhere(m_virtualScreens, [id](const VirtualScreenDBInfo &vs) { return vs.tvSN == id; });
        }
        // These copies carry the ids and wall number that writeEditedWall stored, so lists and
        // file agree.
        m_virtualScreens += screens;
        m_decodings += bindings;
    }
    resetEditData();
    return 0;
}

// One transaction: a failure anywhere leaves the file as it was, and the
// caller leaves caches and edit state alone, so the wizard can try again.
bool TvWallManage::writeEditedWall(TvWallDBInfo &wall, QList<DecodingDBInfo> &bindings,
                                   QList<VirtualScreenDBInfo> &screens)
{
    if (!m_db.isOpen() || !m_db.transaction())
        return false;
    const bool adding = m_editMode == AddingWall;
    bool ok = true;
    if (adding) {
        wall.id = freeId(m_db, QStringLiteral("tvwall"));
        ok = wall.id >= 1;
    } else {
        // Bindings and screens are not updated row by row: the old ones go and the edited ones are
        // inserted with fresh ids, so their ids do not survive a save.
        ok = runWithId(m_db, QStringLiteral("delete from decoding where tvSN=:tvsn"), wall.id)
             && runWithId(m_db, QStringLiteral("delete from virtualScreen where tvSN=:tvsn"), wall.id);
    }
    // Each row takes a free id once the rows before it are in.
    for (VirtualScreenDBInfo &vs : screens) {
        // After a failure the loops run on without touching the file: ok stays false, the id
        // becomes 0 and the insert is skipped.
        vs.id = ok ? freeId(m_db, QStringLiteral("virtualScreen")) : 0;
        vs.tvSN = wall.id;
        ok = ok && vs.id >= 1 && insertVirtualScreen(m_db, vs);
    }
    for (DecodingDBInfo &d : bindings) {
        d.id = ok ? freeId(m_db, QStringLiteral("decoding")) : 0;
        d.tvSN = wall.id;
        ok = ok && d.id >= 1 && insertDecoding(m_db, d);
    }
    if (m_editHasGrid) {
        ok = ok && runWithId(m_db, QStringLiteral("delete from gridItem where tvSN=:tvsn"), wall.id);
        // Each item is copied, so the ids and wall number set here do not reach m_editGridItems.
        for (GridItemDBInfo g : qAsConst(m_editGridItems)) {
            g.id = ok ? freeId(m_db, QStringLiteral("gridItem")) : 0;
            g.tvSN = wall.id;
            ok = ok && g.id >= 1 && insertGridItem(m_db, g);
        }
    }
    if (m_editDropsTaskPlans)
        ok = ok && runWithId(m_db, QStringLiteral("delete from taskPlan where tvSN=:tvsn"), wall.id);
    // The wall row comes last. If the wall being modified has vanished from the file, this fails
    // and the rollback takes back the rows inserted above.
    ok = ok && writeWallRow(m_db, wall, adding);
    if (ok && m_db.commit())
        return true;
    m_db.rollback();
    return false;
}

// The number of video channels plays no part, as walls and bindings refer to the device by its id.
void TvWallManage::removeDeviceReferences(int deviceId, int videoCount)
{
    Q_UNUSED(videoCount)
    deleteTvWallOfMaster(deviceId);
}

// The walls name decoders and their outputs, not a device's video channels
// or alarm inputs: fewer of those leaves every wall as it is.
void TvWallManage::trimDeviceReferences(int deviceId, int videoCount, int alarmCount)
{
    Q_UNUSED(deviceId)
    Q_UNUSED(videoCount)
    Q_UNUSED(alarmCount)
}
