/*
 * Stores window layouts, the channels bound to their windows and the screens of TV walls in three
 * SQLite tables. The rows belong together by plan-view number, not by row id, and no foreign key
 * ties them: deletePlanView() leaves binds and screens to be deleted by their own methods. Methods
 * prepare a statement on the connection m_db, bind the values and execute it through run(), which
 * records a failure in m_lastError. Inserts first get a row id from takeFreeId(). The connection
 * must be open before use; the TV screen methods return early when it is not.
 */
#include "PlanViewDatabase.h"

#include "SqlSplitDatabase.h"
#include "StoreIds.h"
#include "StoreRows.h"
#include "StoreTransaction.h"
#include "SqliteStore.h"
#include "StoresLog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {

// Pieces of a where clause with named placeholders and their values.
struct Where
{
    // add() extends both lists together, so each placeholder in pieces has its value in values.
    QStringList pieces;
    QList<QPair<QString, QVariant>> values;

    void add(const QString &column, const QVariant &value)
    {
        // The prefix keeps a filter value apart from a new value of the same column in an update.
        // As the name is built from the column, a column may be added only once, and it must be a
        // literal name because it goes into the SQL text unquoted.
        const QString name = QStringLiteral(":w_") + column;
        pieces << column + QStringLiteral(" = ") + name;
        values.append(qMakePair(name, value));
    }
    QString text() const
    {
        // Without pieces there is no clause at all, so the statement covers the whole table.
        // Adding id and tvSN gives " where id = :w_id and tvSN = :w_tvSN".
        return pieces.isEmpty() ? QString() : QStringLiteral(" where ") + pieces.join(QStringLiteral(" and "));
    }
    void bindTo(QSqlQuery &query) const
    {
        for (const auto &value : values)
            query.bindValue(value.first, value.second);
    }
};

// Fields below 1 mean "any", and tvSN and vscreenId count only together with a plan view.
// planViewId 5 with tvSN 2 and vscreenId 0 selects all screens of wall 2 in view 5; tvSN 2 with id
// and planViewId 0 yields no clause and so selects every row.
Where screenFilter(const PlanViewScreenDBInfo &filter)
{
    Where where;
    if (filter.id >= 1)
        where.add(QStringLiteral("id"), filter.id);
    if (filter.planViewId > 0) {
        where.add(QStringLiteral("planViewId"), filter.planViewId);
        if (filter.tvSN > 0)
            where.add(QStringLiteral("tvSN"), filter.tvSN);
        if (filter.vscreenId > 0)
            where.add(QStringLiteral("vscreenId"), filter.vscreenId);
    }
    return where;
}

// readScreen() reads these columns by position, so a change of order here must be made there too.
const char kScreenColumns[] = "select id, planViewId, tvSN, vscreenId, wndNum, row, col, cuspid "
                              "from PlanViewScreenTable";

void readScreen(const QSqlQuery &query, PlanViewScreenDBInfo &out)
{
    out.id = query.value(0).toInt();
    out.planViewId = query.value(1).toInt();
    out.tvSN = query.value(2).toInt();
    out.vscreenId = query.value(3).toInt();
    out.wndNum = query.value(4).toInt();
    out.row = query.value(5).toInt();
    out.col = query.value(6).toInt();
    out.cuspid = query.value(7).toInt();
}

// Relies on the column order of the selects in getPlanView() and getPlanViews(). A NULL number is
// read as 0, not as the struct's default of -1.
void readPlanView(const QSqlQuery &query, PlanViewDBInfo &out)
{
    out.id = query.value(0).toInt();
    out.planviewId = query.value(1).toInt();
    out.name = query.value(2).toString();
    out.wndNum = query.value(3).toInt();
    out.switchValue = query.value(4).toInt();
    out.demo = query.value(5).toString();
    out.cuspid = query.value(6).toInt();
    out.tvSN = query.value(7).toInt();
}

} // namespace

// A statement that failed to prepare fails in exec() too, so callers check only this result.
// m_lastError is not cleared on success and therefore says something only after a failure.
bool PlanViewDatabase::run(QSqlQuery &query, const char *operation)
{
    if (query.exec())
        return true;
    m_lastError = query.lastError().text();
    qCWarning(lcStores).noquote() << QStringLiteral("PlanViewDatabase::%1----").arg(QLatin1String(operation))
                                  << m_lastError;
    return false;
}

bool PlanViewDatabase::transaction()
{
    // A QSqlDatabase copy is a handle to the same connection, so the transaction begun on it also
    // covers queries made on m_db.
    QSqlDatabase db = m_db;
    if (db.isOpen() && db.transaction())
        return true;
    // A closed connection has no driver error to report, so it gets a text of its own.
    m_lastError = db.isOpen() ? db.lastError().text() : tr("The plan-view store is not open.");
    return false;
}

bool PlanViewDatabase::commit()
{
    QSqlDatabase db = m_db;
    return StoreTransaction::commitOrRollBack(db, &m_lastError);
}

void PlanViewDatabase::rollback()
{
    QSqlDatabase db = m_db;
    db.rollback();
}

PlanViewDatabase::PlanViewDatabase(QObject *parent)
    : QObject(parent)
{
}

PlanViewDatabase::~PlanViewDatabase() = default;

bool PlanViewDatabase::openDatabase()
{
    return openShared(QStringLiteral("planview_connect_2"), fileName());
}

void PlanViewDatabase::close()
{
    closeShared();
}

namespace {

// Shared by createTables() and schema(). "IF NOT EXISTS" leaves an existing table as it is, so a
// column added here would not appear in a file that already has the table. SQLite does not enforce
// the lengths in varchar(20).
const char *const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS PlanViewTable(id INTEGER PRIMARY KEY, planviewId INTEGER, "
    "name varchar(20), wndNum INTEGER, switch INTEGER, demo varchar(20), cuspid INTEGER, tvSN INTEGER)",
    "CREATE TABLE IF NOT EXISTS ChannelBindTable(id INTEGER PRIMARY KEY, wndIndex INTEGER, "
    "deviceId INTEGER, groupid INTEGER, waynum  INTEGER, planViewId INTEGER, frameType INTEGER, "
    "playTime INTEGER, tvSN INTEGER, screenId INTEGER)",
    "CREATE TABLE IF NOT EXISTS PlanViewScreenTable(id INTEGER PRIMARY KEY, planViewId INTEGER, "
    "tvSN INTEGER, vscreenId INTEGER, wndNum INTEGER, row INTEGER, col INTEGER, cuspid  INTEGER)",
};

} // namespace

void PlanViewDatabase::createTables()
{
    SqliteStore::createSchema(m_db, kSchema);
}

QStringList PlanViewDatabase::schema()
{
    return SqliteStore::statementList(kSchema);
}

bool PlanViewDatabase::takeFreeId(const QString &table, int *id)
{
    *id = freeId(m_db, table);
    // Row ids start at 1; a lower value means that none was found. The error is recorded and
    // logged here, so callers only have to give up the insert.
    if (*id >= 1)
        return true;
    m_lastError = tr("No free id is left for a new row.");
    qCWarning(lcStores).noquote() << table << m_lastError;
    return false;
}

// The row id is always a fresh one and view.id is ignored; planviewId is stored as the caller
// chose it, once it is within 1 to kLastPlanViewId.
bool PlanViewDatabase::addPlanView(const PlanViewDBInfo &view)
{
    int id = 0;
    // Every other table and page names the view by its number.
    if (view.planviewId < 1 || view.planviewId > SqlSplitDatabase::kLastPlanViewId) {
        m_lastError = tr("No free id is left for a new row.");
        return false;
    }
    if (!takeFreeId(QStringLiteral("PlanViewTable"), &id))
        return false;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("insert into PlanViewTable(id, planviewId, name, wndNum, switch, demo, cuspid, tvSN) "
                                 "values(:id, :planviewId, :name, :wndNum, :switch, :demo, :cuspid, :tvSN)"));
    query.bindValue(QStringLiteral(":id"), id);
    query.bindValue(QStringLiteral(":planviewId"), view.planviewId);
    query.bindValue(QStringLiteral(":name"), view.name);
    query.bindValue(QStringLiteral(":wndNum"), view.wndNum);
    query.bindValue(QStringLiteral(":switch"), view.switchValue);
    query.bindValue(QStringLiteral(":demo"), view.demo);
    query.bindValue(QStringLiteral(":cuspid"), view.cuspid);
    query.bindValue(QStringLiteral(":tvSN"), view.tvSN);
    return run(query, "addPlanView");
}

// Stores the view and all its binds, or nothing. The first failing insert ends the loop, and its
// message survives because rollback() does not touch m_lastError. Each bind is stored with its own
// planViewId, which the caller must already have set to the view's number. Free ids are looked up
// one insert at a time; the connection sees its own uncommitted rows.
bool PlanViewDatabase::addPlanViewWithBinds(const PlanViewDBInfo &view, const QList<ChannelBindDBInfo> &binds)
{
    if (!transaction())
        return false;
    bool ok = addPlanView(view);
    for (int i = 0; ok && i < binds.size(); ++i)
        ok = addChannelBind(binds.at(i));
    if (ok)
        return commit();
    rollback();
    return false;
}

// The row is found by its old number, since view may carry a new one; hence the separate
// placeholder ":old". Renumbering does not reach the binds and screens, which keep the old number.
// The result is true even if no row matched, because only a failed statement counts as an error.
bool PlanViewDatabase::modifyPlanView(int planviewId, const PlanViewDBInfo &view)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("update PlanViewTable set planviewId = :planviewId, name = :name, "
                                 "wndNum = :wndNum, switch = :switch, demo = :demo, cuspid = :cuspid, "
                                 "tvSN = :tvSN where planviewId = :old"));
    query.bindValue(QStringLiteral(":planviewId"), view.planviewId);
    query.bindValue(QStringLiteral(":name"), view.name);
    query.bindValue(QStringLiteral(":wndNum"), view.wndNum);
    query.bindValue(QStringLiteral(":switch"), view.switchValue);
    query.bindValue(QStringLiteral(":demo"), view.demo);
    query.bindValue(QStringLiteral(":cuspid"), view.cuspid);
    query.bindValue(QStringLiteral(":tvSN"), view.tvSN);
    query.bindValue(QStringLiteral(":old"), planviewId);
    return run(query, "modifyPlanView");
}

bool PlanViewDatabase::deletePlanView(int planviewId)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("delete from PlanViewTable where planviewId = :planviewId"));
    query.bindValue(QStringLiteral(":planviewId"), planviewId);
    return run(query, "deletePlanView");
}

// out stays untouched when the view is missing or the query fails, so a default-constructed out
// then still has planviewId -1. The table does not force numbers to be unique; among duplicates
// the lowest row id wins.
void PlanViewDatabase::getPlanView(PlanViewDBInfo &out, int planviewId)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("select id, planviewId, name, wndNum, switch, demo, cuspid, tvSN "
                                 "from PlanViewTable where planviewId = :planviewId order by id limit 1"));
    query.bindValue(QStringLiteral(":planviewId"), planviewId);
    if (run(query, "getPlanView") && query.next())
        readPlanView(query, out);
}

// A number of 0 or less reads every view. Rows are appended, so whatever out already holds stays
// in front of them.
void PlanViewDatabase::getPlanViews(int planviewId, QList<PlanViewDBInfo> &out)
{
    QSqlQuery query(m_db);
    QString statement = QStringLiteral("select id, planviewId, name, wndNum, switch, demo, cuspid, tvSN "
                                       "from PlanViewTable");
    if (planviewId > 0)
        statement += QStringLiteral(" where planviewId = :planviewId");
    query.prepare(statement + QStringLiteral(" order by id"));
    // Same condition as for the clause, so the placeholder and its value come and go together.
    if (planviewId > 0)
        query.bindValue(QStringLiteral(":planviewId"), planviewId);
    if (!run(query, "getPlanViews"))
        return;
    while (query.next()) {
        PlanViewDBInfo view;
        readPlanView(query, view);
        out.append(view);
    }
}

// bind.id is ignored in favour of a fresh id. The id matters beyond identity: getChannelBinds()
// sorts by it within a window.
bool PlanViewDatabase::addChannelBind(const ChannelBindDBInfo &bind)
{
    int id = 0;
    if (!takeFreeId(QStringLiteral("ChannelBindTable"), &id))
        return false;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("insert into ChannelBindTable(id, wndIndex, deviceId, groupid, waynum, planViewId, "
                                 "frameType, playTime, tvSN, screenId) values(:id, :wndIndex, :deviceId, :groupid, "
                                 ":waynum, :planViewId, :frameType, :playTime, :tvSN, :screenId)"));
    query.bindValue(QStringLiteral(":id"), id);
    query.bindValue(QStringLiteral(":wndIndex"), bind.wndIndex);
    query.bindValue(QStringLiteral(":deviceId"), bind.deviceId);
    query.bindValue(QStringLiteral(":groupid"), bind.groupid);
    query.bindValue(QStringLiteral(":waynum"), bind.waynum);
    query.bindValue(QStringLiteral(":planViewId"), bind.planViewId);
    query.bindValue(QStringLiteral(":frameType"), bind.frameType);
    query.bindValue(QStringLiteral(":playTime"), bind.playTime);
    query.bindValue(QStringLiteral(":tvSN"), bind.tvSN);
    query.bindValue(QStringLiteral(":screenId"), bind.screenId);
    return run(query, "addChannelBind");
}

// Appends the binds of one view, or of all views for a number below 1. After a failed query out is
// unchanged, which looks the same as a view without binds.
void PlanViewDatabase::getChannelBinds(int planViewId, QList<ChannelBindDBInfo> &out)
{
    QSqlQuery query(m_db);
    QString statement = QStringLiteral("select id, wndIndex, deviceId, groupid, waynum, planViewId, frameType, "
                                       "playTime, tvSN, screenId from ChannelBindTable");
    if (planViewId > 0)
        statement += QStringLiteral(" where planViewId = :planViewId");
    // Bindings of one window keep the order in which they were stored: it is
    // the order of the window's tour.
    query.prepare(statement + QStringLiteral(" order by wndIndex, id"));
    if (planViewId > 0)
        query.bindValue(QStringLiteral(":planViewId"), planViewId);
    if (!run(query, "getChannelBinds"))
        return;
    while (query.next()) {
        ChannelBindDBInfo bind;
        // The indexes follow the select list above; a column inserted there shifts all later ones.
        bind.id = query.value(0).toInt();
        bind.wndIndex = query.value(1).toInt();
        bind.deviceId = query.value(2).toInt();
        bind.groupid = query.value(3).toInt();
        bind.waynum = query.value(4).toInt();
        bind.planViewId = query.value(5).toInt();
        bind.frameType = query.value(6).toInt();
        bind.playTime = query.value(7).toInt();
        bind.tvSN = query.value(8).toInt();
        bind.screenId = query.value(9).toInt();
        out.append(bind);
    }
}

bool PlanViewDatabase::deleteChannelBindsByPlanView(int planViewId)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("delete from ChannelBindTable where planViewId = :planViewId"));
    query.bindValue(QStringLiteral(":planViewId"), planViewId);
    return run(query, "deleteChannelBindsByPlanView");
}

// Removes the device from every plan view. A failure reaches the caller only through m_lastError
// and the log.
void PlanViewDatabase::deleteChannelBindsByDevice(int deviceId)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("delete from ChannelBindTable where deviceId = :deviceId"));
    query.bindValue(QStringLiteral(":deviceId"), deviceId);
    run(query, "deleteChannelBindsByDevice");
}

// Inserts the screen or, if screenFilter() finds a match, updates it in place. With view 4, wall 1
// and screen 2 already stored, a second call for them changes only the window count, row, column
// and custom split, and adds no row. An id of 1 or more in screen becomes part of the match.
void PlanViewDatabase::addPlanViewTvScreen(const PlanViewScreenDBInfo &screen)
{
    if (!isOpen())
        return;
    // Must start as null, or the lookup returns without reading. Only the count is of interest, so
    // the array is freed at once.
    PlanViewScreenDBInfo *found = nullptr;
    int count = 0;
    getPlanViewTvScreen(screen, found, count);
    delete[] found;
    if (count > 0) {
        modifyPlanViewTvScreen(screen, screen);
        return;
    }
    int id = 0;
    if (!takeFreeId(QStringLiteral("PlanViewScreenTable"), &id))
        return;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("insert into PlanViewScreenTable(id, planViewId, tvSN, vscreenId, wndNum, row, col, "
                                 "cuspid) values(:id, :planViewId, :tvSN, :vscreenId, :wndNum, :row, :col, :cuspid)"));
    query.bindValue(QStringLiteral(":id"), id);
    query.bindValue(QStringLiteral(":planViewId"), screen.planViewId);
    query.bindValue(QStringLiteral(":tvSN"), screen.tvSN);
    query.bindValue(QStringLiteral(":vscreenId"), screen.vscreenId);
    query.bindValue(QStringLiteral(":wndNum"), screen.wndNum);
    query.bindValue(QStringLiteral(":row"), screen.row);
    query.bindValue(QStringLiteral(":col"), screen.col);
    query.bindValue(QStringLiteral(":cuspid"), screen.cuspid);
    run(query, "addPlanViewTvScreen");
}

// The caller passes a null out and later frees the array with delete[]. A pointer already set is
// refused, so an array still held is not overwritten. When the call returns early or the query
// fails, out and count keep their values, so count should start at 0.
void PlanViewDatabase::getPlanViewTvScreen(const PlanViewScreenDBInfo &filter, PlanViewScreenDBInfo *&out,
                                           int &count)
{
    if (!isOpen() || out)
        return;
    const Where where = screenFilter(filter);
    const QString statement = QLatin1String(kScreenColumns) + where.text() + QStringLiteral(" order by id");
    // The logged text shows placeholders, not the values bound to them.
    qCDebug(lcStores).noquote() << statement;
    QSqlQuery query(m_db);
    query.prepare(statement);
    where.bindTo(query);
    if (!run(query, "getPlanViewTvScreen"))
        return;
    readRows(query, out, count, readScreen);
}

// Matches all three numbers exactly: unlike in the filter overload, 0 finds only rows that store
// 0. out is left alone when nothing is found.
void PlanViewDatabase::getPlanViewTvScreen(PlanViewScreenDBInfo &out, int planViewId, int tvSN, int vscreenId)
{
    if (!isOpen())
        return;
    QSqlQuery query(m_db);
    query.prepare(QLatin1String(kScreenColumns)
                  + QStringLiteral(" where planViewId = :planViewId and tvSN = :tvSN and vscreenId = :vscreenId "
                                   "order by id limit 1"));
    query.bindValue(QStringLiteral(":planViewId"), planViewId);
    query.bindValue(QStringLiteral(":tvSN"), tvSN);
    query.bindValue(QStringLiteral(":vscreenId"), vscreenId);
    if (run(query, "getPlanViewTvScreen") && query.next())
        readScreen(query, out);
}

// Changes only the four layout columns; the numbers that identify a screen stay as stored, even if
// values holds others. Filter and values may be the same object, as in addPlanViewTvScreen(). All
// matching rows are updated, and matching none still returns true.
bool PlanViewDatabase::modifyPlanViewTvScreen(const PlanViewScreenDBInfo &filter,
                                              const PlanViewScreenDBInfo &values)
{
    if (!isOpen())
        return false;
    const Where where = screenFilter(filter);
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("update PlanViewScreenTable set wndNum = :wndNum, row = :row, col = :col, "
                                 "cuspid = :cuspid")
                  + where.text());
    query.bindValue(QStringLiteral(":wndNum"), values.wndNum);
    query.bindValue(QStringLiteral(":row"), values.row);
    query.bindValue(QStringLiteral(":col"), values.col);
    query.bindValue(QStringLiteral(":cuspid"), values.cuspid);
    where.bindTo(query);
    return run(query, "modifyPlanViewTvScreen");
}

bool PlanViewDatabase::deletePlanViewTvScreen(const PlanViewScreenDBInfo &filter)
{
    if (!isOpen())
        return false;
    // Differs from screenFilter(): tvSN counts even without a plan view, and vscreenId is not
    // looked at. View 4 with wall 1 deletes all screens of that wall in the view, whichever screen
    // the filter names; with all three fields below 1 there is no clause and the table is emptied.
    Where where;
    if (filter.id >= 1)
        where.add(QStringLiteral("id"), filter.id);
    if (filter.planViewId > 0)
        where.add(QStringLiteral("planViewId"), filter.planViewId);
    if (filter.tvSN > 0)
        where.add(QStringLiteral("tvSN"), filter.tvSN);
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("delete from PlanViewScreenTable") + where.text());
    where.bindTo(query);
    return run(query, "deletePlanViewTvScreen");
}

// The clause is always present here, so a number of 0 deletes only rows that store 0, never the
// whole table.
bool PlanViewDatabase::delPlanViewTvScreenByPlanviewId(int planViewId)
{
    if (!isOpen())
        return false;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("delete from PlanViewScreenTable where planViewId = :planViewId"));
    query.bindValue(QStringLiteral(":planViewId"), planViewId);
    return run(query, "delPlanViewTvScreenByPlanviewId");
}
