/*
 * Reads and writes the operation log, marks, saved searches, download records, kept files and
 * per-device file lists, all over the one connection m_db. The filtered selects share one path:
 * the filter fields that are set become terms of an SqlCondition, runSelect runs the statement,
 * and readRows turns its rows into an array the caller has to free. Inserts of marks, searches and
 * downloads look for an equal row first and then go through runInsert. The batch inserts wrap the
 * same find and insert steps in a single transaction through insertEach.
 */
#include "SqlLogDatabase.h"

#include "LogText.h"
#include "SqlCondition.h"
#include "StoreRows.h"
#include "StoreTransaction.h"
#include "StoreText.h"
#include "StoresLog.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Fields are zero-padded and run from the largest unit to the smallest, so comparing two such
// texts as strings orders them by time. The window in deleteMarks depends on that.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// The row readers below fetch values by position, so the column order here and the q.value indexes
// in the matching select must change together: in this list type is column 3 and favorite column
// 7.
const char *const kLogColumns = "select id, devid, chanid, type, alarmtime, user, log, favorite from table_log";
const char *const kMarkColumns = "select id, devid, chanid, time, mark from table_mark";
const char *const kSearchLogColumns =
    "select id, devid, chanid, tmbegin, tmend, alarmtype, dealtype, mark from table_searchlog";
const char *const kDownloadColumns =
    "select id, name, time, start, stop, pos, chanid, devid, path from table_download";
const char *const kKeepColumns = "select id, name, time, path from table_keep";

// Device ids of marks and saved searches are whole numbers carried as doubles.
int deviceOf(double devid)
{
    // The conversion cuts off a fraction rather than rounding, which loses nothing for whole ids:
    // 12.0 becomes 12.
    return int(devid);
}

// Shared by selectSearchLogs and deleteSearchLogs, so one filter addresses the same rows in both.
// A number at zero or below, or an empty text, adds no term: with only devid 5 and dealtype 2 set,
// the condition holds just those two. The mark text is not looked at.
SqlCondition searchLogCondition(const SearchLogDBInfo &filter)
{
    SqlCondition condition;
    if (filter.id >= 1)
        condition.add(QStringLiteral("id = ?"), filter.id);
    if (filter.devid > 0)
        condition.add(QStringLiteral("devid = ?"), filter.devid);
    if (filter.chanid > 0)
        condition.add(QStringLiteral("chanid = ?"), filter.chanid);
    if (filter.tmbegin[0])
        condition.add(QStringLiteral("tmbegin = ?"), storeText(filter.tmbegin));
    if (filter.tmend[0])
        condition.add(QStringLiteral("tmend = ?"), storeText(filter.tmend));
    if (filter.alarmtype > 0)
        condition.add(QStringLiteral("alarmtype = ?"), filter.alarmtype);
    if (filter.dealtype > 0)
        condition.add(QStringLiteral("dealtype = ?"), filter.dealtype);
    return condition;
}

} // namespace

// The text goes through tr at each call, so it follows the translation installed at that moment. A
// number outside LogType, such as 0 or 1008, gives "Unknown" rather than an empty text.
QString SqlLogDatabase::logTypeName(int type)
{
    switch (type) {
    case LogLogin:
        return tr("User Login");
    case LogLogout:
        return tr("User Logout");
    case LogShutdown:
        return tr("Shutdown");
    case LogVideoDownload:
        return tr("Video Download");
    case LogPtzControl:
        return tr("PTZ Control");
    case LogPlanConfig:
        return tr("Plan Config");
    case LogManualRelease:
        return tr("Manual Release");
    default:
        return tr("Unknown");
    }
}

// --- operation log ---

bool SqlLogDatabase::insertLog(LogDBInfo &log)
{
    // The record receives the new row's id only after a successful insert; on failure log.id keeps
    // its old value. favorite is not among the columns written, so a new entry starts with the
    // column's default whatever the record holds, and updateLogFavorite changes it later.
    int id = 0;
    if (!runInsert(QStringLiteral("table_log"),
                   {QStringLiteral("devid"), QStringLiteral("chanid"), QStringLiteral("type"),
                    QStringLiteral("alarmtime"), QStringLiteral("user"), QStringLiteral("log")},
                   {log.devid, log.chanid, log.type, storeText(log.alarmtime), storeText(log.user),
                    storeText(log.log)},
                   &id))
        return false;
    log.id = id;
    return true;
}

// Only id, type and the three times narrow the result; devid, chanid, user and favorite in the
// filter have no effect. from and to each work alone or together as a range with both ends
// included, while alarmtime asks for one exact text.
int SqlLogDatabase::selectLogs(const LogDBInfo &filter, LogDBInfo *&array, int &count)
{
    if (!checkReadable(array))
        return 0;
    SqlCondition condition;
    if (filter.id >= 1)
        condition.add(QStringLiteral("id = ?"), filter.id);
    if (filter.type > 0)
        condition.add(QStringLiteral("type = ?"), filter.type);
    if (filter.alarmtime[0])
        condition.add(QStringLiteral("alarmtime = ?"), storeText(filter.alarmtime));
    if (filter.from[0])
        condition.add(QStringLiteral("alarmtime >= ?"), storeText(filter.from));
    // The bounds compare as text, so their form matters: against a stored "2024-03-01 08:00:00" a
    // bound of "2024-03-01 23:59:59" lets the row in, while a bare "2024-03-01" sorts before it
    // and leaves it out.
    if (filter.to[0])
        condition.add(QStringLiteral("alarmtime <= ?"), storeText(filter.to));
    QSqlQuery query(m_db);
    // The rows are taken once from front to back, so the driver need not keep those already
    // passed. Such a query can only be stepped forward, which rules out seeking back in it.
    query.setForwardOnly(true);
    if (!runSelect(query, QLatin1String(kLogColumns), condition, QStringLiteral(" order by alarmtime desc")))
        return 0;
    return readRows(query, array, count, [](const QSqlQuery &q, LogDBInfo &row) {
        row.id = q.value(0).toInt();
        row.devid = q.value(1).toInt();
        row.chanid = q.value(2).toInt();
        row.type = q.value(3).toInt();
        setStoreText(row.alarmtime, q.value(4).toString());
        setStoreText(row.user, q.value(5).toString());
        setStoreText(row.log, q.value(6).toString());
        row.favorite = q.value(7).toInt();
    });
}

bool SqlLogDatabase::updateLogFavorite(const LogDBInfo &log)
{
    // Values bind to the question marks by position, favorite first and id second; the order of
    // the list must follow the statement.
    return runUpdate(QStringLiteral("update table_log set favorite = ? where id = ?"), {log.favorite, log.id});
}

// --- marks ---

bool SqlLogDatabase::insertMark(const MarkDBInfo &mark)
{
    // A mark counts as stored when device, channel and time agree. The mark text is not compared,
    // so a second text for the same moment is not written. False means either a duplicate or a
    // failed insert; a caller who must tell them apart has to ask findMark first.
    if (findMark(mark))
        return false;
    return runInsert(QStringLiteral("table_mark"),
                     {QStringLiteral("devid"), QStringLiteral("chanid"), QStringLiteral("time"), QStringLiteral("mark")},
                     {mark.devid, mark.chanid, storeText(mark.time), storeText(mark.mark)}, nullptr);
}

bool SqlLogDatabase::findMark(const MarkDBInfo &mark)
{
    return runExists(QStringLiteral("select id from table_mark where devid = ? and chanid = ? and time = ? limit 1"),
                     {mark.devid, mark.chanid, storeText(mark.time)});
}

int SqlLogDatabase::selectMarks(const MarkDBInfo &filter, MarkDBInfo *&array, int &count)
{
    if (!checkReadable(array))
        return 0;
    SqlCondition condition;
    if (filter.id >= 1)
        condition.add(QStringLiteral("id = ?"), filter.id);
    if (filter.devid > 0)
        condition.add(QStringLiteral("devid = ?"), filter.devid);
    if (filter.chanid > 0)
        condition.add(QStringLiteral("chanid = ?"), filter.chanid);
    if (filter.time[0]) {
        // A prefix compare; a pattern match would read '%' and '_' in the
        // filter as wildcards.
        const QString prefix = storeText(filter.time);
        // The prefix is bound twice, once for its length and once for the compare. A filter of
        // "2024-05-01" has 10 characters, so the first 10 of each stored time are compared and the
        // whole day matches; a full time matches only that second.
        condition.add(QStringLiteral("substr(time, 1, length(?)) = ?"), QVariantList{prefix, prefix});
    }
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!runSelect(query, QLatin1String(kMarkColumns), condition))
        return 0;
    return readRows(query, array, count, [](const QSqlQuery &q, MarkDBInfo &row) {
        row.id = q.value(0).toInt();
        row.devid = deviceOf(q.value(1).toDouble());
        row.chanid = q.value(2).toInt();
        setStoreText(row.time, q.value(3).toString());
        setStoreText(row.mark, q.value(4).toString());
    });
}

// A time must be complete down to the seconds here, whereas selectMarks also takes the beginning
// of one: a bare day does not parse, so the call answers false and deletes nothing.
bool SqlLogDatabase::deleteMarks(const MarkDBInfo &filter)
{
    SqlCondition condition;
    if (filter.id >= 1)
        condition.add(QStringLiteral("id = ?"), filter.id);
    if (filter.devid > 0)
        condition.add(QStringLiteral("devid = ?"), filter.devid);
    if (filter.chanid >= 1)
        condition.add(QStringLiteral("chanid = ?"), filter.chanid);
    if (filter.time[0]) {
        const QDateTime moment = QDateTime::fromString(storeText(filter.time), kTimeFormat);
        if (!moment.isValid()) {
            // Without its window the filter would address more marks than asked.
            qCWarning(lcStores).noquote() << "delete marks: refused, unreadable time"
                                          << logQuoted(storeText(filter.time));
            return false;
        }
        // For 10:00:00 the window runs from 09:59:00 to 10:02:00, both ends included. addSecs
        // carries across midnight, and since the date is part of the text the compare still holds
        // there.
        condition.add(QStringLiteral("time >= ?"), moment.addSecs(-60).toString(kTimeFormat));
        condition.add(QStringLiteral("time <= ?"), moment.addSecs(120).toString(kTimeFormat));
    }
    return runDelete(QStringLiteral("table_mark"), condition);
}

// --- saved searches ---

bool SqlLogDatabase::insertSearchLog(const SearchLogDBInfo &search)
{
    // Like insertMark, this answers false for a duplicate as well as for a failure, which is why
    // insertSearchLogs does its own lookup before calling it.
    if (findSearchLog(search))
        return false;
    return runInsert(QStringLiteral("table_searchlog"),
                     {QStringLiteral("devid"), QStringLiteral("chanid"), QStringLiteral("tmbegin"),
                      QStringLiteral("tmend"), QStringLiteral("alarmtype"), QStringLiteral("dealtype"),
                      QStringLiteral("mark")},
                     {search.devid, search.chanid, storeText(search.tmbegin), storeText(search.tmend),
                      search.alarmtype, search.dealtype, storeText(search.mark)},
                     nullptr);
}

// Shared loop of the batch inserts. Each step runs on the connection that holds the transaction,
// so it sees the rows of earlier steps, and a record listed twice is inserted once and left out
// the second time. With a count of 0 an empty transaction is committed and the result is 0, not
// -1.
int SqlLogDatabase::insertEach(int count, const std::function<int(int)> &step, const char *what)
{
    StoreTransaction transaction(m_db);
    if (!transaction.isOpen())
        return -1;
    int inserted = 0;
    for (int i = 0; i < count; ++i) {
        const int done = step(i);
        // Returning here leaves the transaction uncommitted, so the rows of the earlier steps go
        // too: if the third of five steps fails, the first two are not kept.
        if (done < 0)
            return -1;
        // A step answers 0 or 1 at this point, so the sum counts inserted rows and not records
        // looked at.
        inserted += done;
    }
    if (!transaction.commit()) {
        qCWarning(lcStores).noquote() << what << transaction.error();
        return -1;
    }
    return inserted;
}

int SqlLogDatabase::insertSearchLogs(const QList<SearchLogDBInfo> &searches)
{
    return insertEach(searches.size(), [&](int i) {
        const SearchLogDBInfo &search = searches.at(i);
        // insertSearchLog alone could not tell a duplicate from a failure. Looking first turns the
        // duplicate into 0, which lets the batch go on, and leaves false from the insert to mean a
        // failure that ends it.
        if (findSearchLog(search))
            return 0;
        return insertSearchLog(search) ? 1 : -1;
    }, "saved searches:");
}

bool SqlLogDatabase::findSearchLog(const SearchLogDBInfo &search)
{
    // Every field but the mark text makes up the identity of a saved search. Unlike in
    // searchLogCondition, zero and empty values are compared as they are and do not stand for
    // "any".
    return runExists(QStringLiteral("select id from table_searchlog where devid = ? and chanid = ? and tmbegin = ? "
                                    "and tmend = ? and alarmtype = ? and dealtype = ? limit 1"),
                     {search.devid, search.chanid, storeText(search.tmbegin), storeText(search.tmend),
                      search.alarmtype, search.dealtype});
}

int SqlLogDatabase::selectSearchLogs(const SearchLogDBInfo &filter, SearchLogDBInfo *&array, int &count)
{
    if (!checkReadable(array))
        return 0;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!runSelect(query, QLatin1String(kSearchLogColumns), searchLogCondition(filter)))
        return 0;
    return readRows(query, array, count, [](const QSqlQuery &q, SearchLogDBInfo &row) {
        row.id = q.value(0).toInt();
        row.devid = deviceOf(q.value(1).toDouble());
        row.chanid = q.value(2).toInt();
        setStoreText(row.tmbegin, q.value(3).toString());
        setStoreText(row.tmend, q.value(4).toString());
        row.alarmtype = q.value(5).toInt();
        row.dealtype = q.value(6).toInt();
        setStoreText(row.mark, q.value(7).toString());
    });
}

bool SqlLogDatabase::deleteSearchLogs(const SearchLogDBInfo &filter)
{
    return runDelete(QStringLiteral("table_searchlog"), searchLogCondition(filter));
}

bool SqlLogDatabase::clearSearchLogs()
{
    // Empties the table without a filter, so the open check is made here instead of in a helper.
    if (!isOpen())
        return false;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    return query.exec(QStringLiteral("delete from table_searchlog"));
}

// --- downloads ---

bool SqlLogDatabase::insertDownload(const DownloadDBInfo &download)
{
    // The lookup ignores name, time, pos and path: a download of the same span and channel under
    // another file name is a duplicate and gives false.
    if (findDownload(download))
        return false;
    return runInsert(QStringLiteral("table_download"),
                     {QStringLiteral("name"), QStringLiteral("time"), QStringLiteral("start"), QStringLiteral("stop"),
                      QStringLiteral("pos"), QStringLiteral("chanid"), QStringLiteral("devid"),
                      QStringLiteral("path")},
                     {storeText(download.name), storeText(download.time), download.start, download.stop,
                      download.pos, download.chanid, download.devid, storeText(download.path)},
                     nullptr);
}

int SqlLogDatabase::insertDownloads(const QList<DownloadDBInfo> &downloads)
{
    return insertEach(downloads.size(), [&](int i) {
        const DownloadDBInfo &download = downloads.at(i);
        // Looked up here for the same reason as in insertSearchLogs: a download already recorded
        // must count as 0 and not end the batch.
        if (findDownload(download))
            return 0;
        return insertDownload(download) ? 1 : -1;
    }, "downloads:");
}

bool SqlLogDatabase::findDownload(const DownloadDBInfo &download)
{
    // Device, channel, start and stop identify a download. All four must be equal, so a span that
    // merely overlaps a stored one is a new record.
    return runExists(QStringLiteral("select id from table_download where chanid = ? and devid = ? and start = ? "
                                    "and stop = ? limit 1"),
                     {download.chanid, download.devid, download.start, download.stop});
}

int SqlLogDatabase::selectDownloads(const DownloadDBInfo &filter, DownloadDBInfo *&array, int &count)
{
    if (!checkReadable(array))
        return 0;
    // Only id, device and channel narrow the list; start and stop in the filter are not read here,
    // though deleteDownloads does use them.
    SqlCondition condition;
    if (filter.id >= 1)
        condition.add(QStringLiteral("id = ?"), filter.id);
    if (filter.devid > 0)
        condition.add(QStringLiteral("devid = ?"), filter.devid);
    if (filter.chanid > 0)
        condition.add(QStringLiteral("chanid = ?"), filter.chanid);
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!runSelect(query, QLatin1String(kDownloadColumns), condition))
        return 0;
    return readRows(query, array, count, [](const QSqlQuery &q, DownloadDBInfo &row) {
        row.id = q.value(0).toInt();
        setStoreText(row.name, q.value(1).toString());
        setStoreText(row.time, q.value(2).toString());
        row.start = q.value(3).toInt();
        row.stop = q.value(4).toInt();
        row.pos = q.value(5).toInt();
        row.chanid = q.value(6).toInt();
        row.devid = q.value(7).toInt();
        setStoreText(row.path, q.value(8).toString());
    });
}

bool SqlLogDatabase::deleteDownloads(const DownloadDBInfo &filter)
{
    SqlCondition condition;
    if (filter.id >= 1)
        condition.add(QStringLiteral("id = ?"), filter.id);
    if (filter.devid > 0)
        condition.add(QStringLiteral("devid = ?"), filter.devid);
    if (filter.chanid > 0)
        condition.add(QStringLiteral("chanid = ?"), filter.chanid);
    // start and stop are matched exactly and not as a range: a filter of 100 to 200 does not
    // address a row of 100 to 150.
    if (filter.start > 0)
        condition.add(QStringLiteral("start = ?"), filter.start);
    if (filter.stop > 0)
        condition.add(QStringLiteral("stop = ?"), filter.stop);
    return runDelete(QStringLiteral("table_download"), condition);
}

// --- kept files ---

bool SqlLogDatabase::insertKeep(const KeepDBInfo &keep)
{
    // No lookup is made before the insert, unlike for marks, searches and downloads, so this
    // method itself does not hold back a clip saved earlier.
    return runInsert(QStringLiteral("table_keep"),
                     {QStringLiteral("name"), QStringLiteral("time"), QStringLiteral("path")},
                     {storeText(keep.name), storeText(keep.time), storeText(keep.path)}, nullptr);
}

int SqlLogDatabase::selectKeeps(const KeepDBInfo &filter, KeepDBInfo *&array, int &count)
{
    if (!checkReadable(array))
        return 0;
    SqlCondition condition;
    if (filter.id >= 1)
        condition.add(QStringLiteral("id = ?"), filter.id);
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!runSelect(query, QLatin1String(kKeepColumns), condition))
        return 0;
    return readRows(query, array, count, [](const QSqlQuery &q, KeepDBInfo &row) {
        row.id = q.value(0).toInt();
        setStoreText(row.name, q.value(1).toString());
        setStoreText(row.time, q.value(2).toString());
        setStoreText(row.path, q.value(3).toString());
    });
}

bool SqlLogDatabase::deleteKeeps(const KeepDBInfo &filter)
{
    SqlCondition condition;
    if (filter.id >= 1)
        condition.add(QStringLiteral("id = ?"), filter.id);
    // The path is compared as a whole text, so it has to be spelled just as it was stored. Only
    // the row is removed; the file on disk is not touched.
    if (filter.path[0])
        condition.add(QStringLiteral("path = ?"), storeText(filter.path));
    return runDelete(QStringLiteral("table_keep"), condition);
}

// --- files written for devices ---

bool SqlLogDatabase::insertDeviceFile(int deviceId, const QString &path)
{
    // Ids start at 1 and an empty path names no file, so neither is recorded.
    if (deviceId <= 0 || path.isEmpty())
        return false;
    // With "or ignore" SQLite passes over a row that would break a uniqueness constraint instead
    // of failing the statement. The id column is not given, since this insert does not go through
    // runInsert.
    return runUpdate(QStringLiteral("insert or ignore into table_devicefile (devid, path) values (?, ?)"),
                     {deviceId, path});
}

QStringList SqlLogDatabase::deviceFiles(int deviceId)
{
    // An empty list can mean that nothing is recorded, that the store is closed or that the query
    // failed; only the failed query leaves a line in the log.
    QStringList paths;
    if (!isOpen())
        return paths;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // Ordering by id gives the paths in a fixed order from call to call.
    query.prepare(QStringLiteral("select path from table_devicefile where devid = ? order by id"));
    query.addBindValue(deviceId);
    if (!query.exec()) {
        qCWarning(lcStores).noquote() << "device files:" << query.lastError().text();
        return paths;
    }
    while (query.next())
        paths << query.value(0).toString();
    return paths;
}

bool SqlLogDatabase::deleteDeviceFiles(int deviceId)
{
    // Removes the list only, not the files it names. A caller deleting the files as well must read
    // deviceFiles first, because the paths are gone afterwards.
    if (deviceId <= 0)
        return false;
    SqlCondition condition;
    condition.add(QStringLiteral("devid = ?"), deviceId);
    return runDelete(QStringLiteral("table_devicefile"), condition);
}
