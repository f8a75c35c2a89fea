/*
 * Stores alarms and the picture and video paths that belong to them in two SQLite tables, where a
 * media row points at its alarm through alarmid. Rows arrive singly through insertAlarm, as lists
 * through insertAlarms followed by insertAlarmMediaList, or through writeLater and its writer;
 * storeBatch fills both tables in one transaction on a connection the caller supplies. On these
 * paths a record must carry its alarm's id before its media row is written. Deletes first wait for
 * the writer, and deleted media rows pass through m_mediaQueue to a delayed slot that removes
 * their files. The table holds a record's chan less 1, so inserts, the duplicate check and the
 * delete filter all subtract 1.
 */
#include "SqlEventDatabase.h"

#include "IAlarmChangeListener.h"
#include "OwnedFolders.h"
#include "ServiceLifetime.h"
#include "SqlCondition.h"
#include "SqliteReader.h"
#include "StoreIds.h"
#include "StoreText.h"
#include "StoreTransaction.h"
#include "StoresLog.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

#include <functional>

namespace {

const char *const kConnection = "sqlite_event";
// Null before the first instance() and again after release(). It is read and set without a lock,
// so both calls belong on one thread.
SqlEventDatabase *s_instance = nullptr;

// Every row is written with an id of freeIds.
const char *const kInsertAlarm =
    "insert into table_alarm (id, alarmtime, alarmtype, alarmsubtype, alarmlevel, dev, chan, dealstate, "
    "dealresult) values (?, ?, ?, ?, ?, ?, ?, ?, ?)";
// The placeholder order is shared by insertAlarmMedia and execMediaRows, which bind by position; a
// column added or moved here must change in both.
const char *const kInsertMedia =
    "insert into table_alarm_media (id, alarmid, devid, alarmtime, picture, video, hispicture) "
    "values (?, ?, ?, ?, ?, ?, ?)";
// readMediaRow reads these columns by index, so their order is part of its contract. The text ends
// without a condition because callers append their own where clause.
const char *const kMediaColumns = "select id, alarmid, devid, alarmtime, picture, video, hispicture "
                                  "from table_alarm_media";

void logError(const char *what, const QSqlError &error)
{
    // noquote keeps the driver's text as it is; a QString would otherwise be printed in quotes
    // with its special characters escaped.
    qCWarning(lcStores).noquote() << what << error.text();
}

// The media rows a delete addresses and the rows whose files it queues are
// chosen by the same condition.
SqlCondition mediaDeleteCondition(const EventDBInfo &filter)
{
    // A field takes part only when it is set: a number above its lower bound or a text that is not
    // empty. A filter with alarmid 12 and dev 3 gives the conditions alarmid = 12 and devid = 3.
    // Here filter.id is the media row's own id, not the alarm's. With nothing set the condition
    // stays empty, which deleteAlarmMedia refuses.
    SqlCondition condition;
    if (filter.id >= 1)
        condition.add(QStringLiteral("id = ?"), filter.id);
    if (filter.alarmid > 0)
        condition.add(QStringLiteral("alarmid = ?"), filter.alarmid);
    if (filter.dev > 0)
        condition.add(QStringLiteral("devid = ?"), filter.dev);
    if (filter.alarmtime[0])
        condition.add(QStringLiteral("alarmtime = ?"), storeText(filter.alarmtime));
    return condition;
}

} // namespace

// These two names are also the list of tables selectLastId accepts.
const QString SqlEventDatabase::kAlarmTable = QStringLiteral("table_alarm");
const QString SqlEventDatabase::kMediaTable = QStringLiteral("table_alarm_media");

// Makes the store on the first call and reopens a closed one on later calls. Once the service
// lifetime is closed no new store is made and the result is null, so callers must check it; a
// store that still exists is returned even then.
SqlEventDatabase *SqlEventDatabase::instance()
{
    if (!s_instance) {
        if (ServiceLifetime::isClosed())
            return nullptr;
        s_instance = new SqlEventDatabase;
    } else if (!s_instance->isOpen())
        s_instance->openDatabase();
    return s_instance;
}

// Pointers obtained from instance() are invalid after this. Clearing the pointer lets a later
// instance() build a new store.
void SqlEventDatabase::release()
{
    delete s_instance;
    s_instance = nullptr;
}

// The tables are created only after a successful open; a failed open still leaves an object, whose
// methods report failure through their isOpen checks.
SqlEventDatabase::SqlEventDatabase()
{
    if (openDatabase())
        createTables();
}

SqlEventDatabase::~SqlEventDatabase()
{
    // What the writer was handed is stored before the file may be replaced.
    m_writer.reset();
    // Kept statements would keep the file open.
    m_statements.clear();
    // Records still queued are dropped; their files stay.
    QMutexLocker locker(&m_mediaMutex);
    // The queue owns its records, so they have to be freed here when the delayed slot has not
    // taken them yet.
    qDeleteAll(m_mediaQueue);
    m_mediaQueue.clear();
}

// The connection name stays the same whichever file is opened; only the file name varies.
bool SqlEventDatabase::openDatabase(const QString &fileName)
{
    return openFile(QLatin1String(kConnection), fileName.isEmpty() ? QStringLiteral("db_alarm.db") : fileName);
}

namespace {

const char *const kTables[] = {
    "create table if not exists table_alarm (id integer primary key autoincrement, "
    "alarmtime varchar(20) not null, alarmtype integer not null, alarmsubtype integer not null, "
    "alarmlevel integer not null, dev integer not null default 0, chan integer not null default 0, "
    "dealstate integer not null default 0, dealresult integer not null default 0, deal_man varchar(32), "
    "link_info varchar(32), dealview varchar(512), favorate integer default 0, marked integer default 0)",
    "create table if not exists table_alarm_media (id integer primary key autoincrement, "
    "alarmid integer not null, devid integer not null, alarmtime varchar(20) not null, "
    "picture varchar(512), video varchar(512), hispicture varchar(512))",
};

// What the duplicate check, the device and time filters, the counts by
// type and the media look-ups search by.
const char *const kIndexes[] = {
    "create index if not exists idx_alarm_time_type on table_alarm (alarmtime, alarmtype)",
    "create index if not exists idx_alarm_type_time on table_alarm (alarmtype, alarmtime)",
    "create index if not exists idx_alarm_dev on table_alarm (dev)",
    "create index if not exists idx_media_alarmid on table_alarm_media (alarmid)",
    "create index if not exists idx_media_devid on table_alarm_media (devid)",
};

} // namespace

bool SqlEventDatabase::createTables()
{
    if (!isOpen())
        return false;
    // The result tells about the tables alone. An index that cannot be made is logged and skipped,
    // since queries give the same rows without it, only more slowly.
    const bool ok = createSchema(kTables);
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    for (const char *statement : kIndexes) {
        if (!query.exec(QLatin1String(statement)))
            logError("create index:", query.lastError());
    }
    return ok;
}

// Tables come before indexes because an index can only be created on a table that exists.
QStringList SqlEventDatabase::schema()
{
    return statementList(kTables) + statementList(kIndexes);
}

// Looks for a row equal in all six fields that make an alarm a duplicate. Only its existence
// matters, hence limit 1. insertAlarm relies on this check; the list inserts do not make it.
bool SqlEventDatabase::findAlarm(const EventDBInfo &info)
{
    if (!isOpen())
        return false;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("select id from table_alarm where alarmtime = ? and alarmtype = ? and "
                                      "alarmsubtype = ? and alarmlevel = ? and dev = ? and chan = ? limit 1"))) {
        logError("find alarm:", query.lastError());
        return false;
    }
    query.addBindValue(storeText(info.alarmtime));
    query.addBindValue(info.alarmtype);
    query.addBindValue(info.alarmsubtype);
    query.addBindValue(info.alarmlevel);
    query.addBindValue(info.dev);
    // The stored channel is one lower than the record's: chan 3 is looked up as 2, the value
    // insertAlarm writes for it.
    query.addBindValue(info.chan - 1);
    if (!query.exec()) {
        logError("find alarm:", query.lastError());
        return false;
    }
    return query.next();
}

// Reads the alarm's id from info.id, not from info.alarmid, so it fits a record that insertAlarm
// has just numbered.
bool SqlEventDatabase::findMediaByAlarm(const EventDBInfo &info)
{
    if (!isOpen())
        return false;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("select id from table_alarm_media where alarmid = ? limit 1"));
    query.addBindValue(info.id);
    if (!query.exec()) {
        logError("find media:", query.lastError());
        return false;
    }
    return query.next();
}

int SqlEventDatabase::selectLastId(const QString &table)
{
    // A table name cannot be a bound parameter and is pasted into the statement, so only the two
    // known names may get that far.
    if (!isOpen() || (table != kAlarmTable && table != kMediaTable))
        return 0;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // The highest id is the first row in descending order; an empty table has no first row and
    // gives 0.
    if (!query.exec(QStringLiteral("select id from %1 order by id desc limit 1").arg(table)) || !query.next())
        return 0;
    return query.value(0).toInt();
}

// Writes the alarm row, then its media row, as two separate statements. When the second fails the
// result is false although the alarm row is stored and info.id is set.
bool SqlEventDatabase::insertAlarm(EventDBInfo &info)
{
    if (!isOpen() || findAlarm(info))
        return false;
    const int newId = freeId(m_db, kAlarmTable);
    // Ids start at 1, so a lower value means none could be obtained.
    if (newId < 1) {
        qCWarning(lcStores) << "insert alarm: no free id";
        return false;
    }
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(QLatin1String(kInsertAlarm))) {
        logError("insert alarm:", query.lastError());
        return false;
    }
    query.addBindValue(newId);
    query.addBindValue(storeText(info.alarmtime));
    query.addBindValue(info.alarmtype);
    query.addBindValue(info.alarmsubtype);
    query.addBindValue(info.alarmlevel);
    query.addBindValue(info.dev);
    query.addBindValue(info.chan - 1);
    query.addBindValue(info.dealstate);
    query.addBindValue(info.dealresult);
    if (!query.exec()) {
        logError("insert alarm:", query.lastError());
        return false;
    }
    // Must come before the media step: both calls below use info.id as the alarm's id.
    info.id = newId;
    // A media row already stored for this id counts as success and no second one is added.
    return findMediaByAlarm(info) || insertAlarmMedia(info);
}

// info.id must already be the alarm's id, as it goes into alarmid. The media row gets an id of its
// own, which is not handed back.
bool SqlEventDatabase::insertAlarmMedia(const EventDBInfo &info)
{
    if (!isOpen())
        return false;
    const int newId = freeId(m_db, kMediaTable);
    if (newId < 1) {
        qCWarning(lcStores) << "insert media: no free id";
        return false;
    }
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(QLatin1String(kInsertMedia))) {
        logError("insert media:", query.lastError());
        return false;
    }
    query.addBindValue(newId);
    query.addBindValue(info.id);
    query.addBindValue(info.dev);
    query.addBindValue(storeText(info.alarmtime));
    query.addBindValue(storeText(info.picture));
    query.addBindValue(storeText(info.video));
    query.addBindValue(storeText(info.hispicture));
    if (!query.exec()) {
        logError("insert media:", query.lastError());
        return false;
    }
    return true;
}

namespace {

// A slice's rows are bound straight on the connection's SQLite handle, as
// Qt's driver binds them (a null text as NULL): through lists of QVariants a
// slice cost the writer a third more.
bool execRows(const QSqlDatabase &db, const char *sql, int rows,
              const std::function<void(SqliteReader &, int)> &bindRow, QString *error)
{
    // The statement is prepared once and run again for each row: reset makes it ready for new
    // values, bindRow fills them in, and next executes it. The first failing row ends the loop,
    // leaving earlier rows to the caller's transaction. error must not be null, as it is written
    // without a check.
    SqliteReader insert(db, sql);
    for (int i = 0; insert.isValid() && i < rows; ++i) {
        insert.reset();
        bindRow(insert, i);
        insert.next();
        if (insert.failed())
            break;
    }
    if (insert.isValid() && !insert.failed())
        return true;
    *error = insert.errorText();
    return false;
}

bool execAlarmRows(const QSqlDatabase &db, const QList<EventDBInfo *> &list, const QList<int> &ids, QString *error)
{
    // SQLite numbers placeholders from 1, so position 1 is the id and position 9 is dealresult, in
    // the column order of kInsertAlarm. ids must hold at least as many entries as list.
    return execRows(db, kInsertAlarm, list.size(), [&](SqliteReader &row, int i) {
        const EventDBInfo *info = list.at(i);
        row.bind(1, ids.at(i));
        row.bind(2, QVariant(storeText(info->alarmtime)));
        row.bind(3, info->alarmtype);
        row.bind(4, info->alarmsubtype);
        row.bind(5, info->alarmlevel);
        row.bind(6, info->dev);
        row.bind(7, info->chan - 1);
        row.bind(8, info->dealstate);
        row.bind(9, info->dealresult);
    }, error);
}

bool execMediaRows(const QSqlDatabase &db, const QList<EventDBInfo *> &list, const QList<int> &mediaIds,
                   QString *error)
{
    return execRows(db, kInsertMedia, list.size(), [&](SqliteReader &row, int i) {
        const EventDBInfo *info = list.at(i);
        row.bind(1, mediaIds.at(i));
        // Position 2 is alarmid. It takes info->id, so the alarm ids must have been assigned to
        // the records beforehand.
        row.bind(2, info->id);
        row.bind(3, info->dev);
        row.bind(4, QVariant(storeText(info->alarmtime)));
        row.bind(5, QVariant(storeText(info->picture)));
        row.bind(6, QVariant(storeText(info->video)));
        row.bind(7, QVariant(storeText(info->hispicture)));
    }, error);
}

void assignIds(const QList<EventDBInfo *> &list, const QList<int> &ids)
{
    // The id at each position goes to the record at the same position, matching the order in which
    // execAlarmRows bound them. value gives 0 rather than asserting when ids is shorter.
    for (int i = 0; i < list.size(); ++i)
        list.at(i)->id = ids.value(i);
}

} // namespace

// Fills only the alarm table and sets the records' ids, which insertAlarmMediaList then needs.
bool SqlEventDatabase::insertAlarms(const QList<EventDBInfo *> &list)
{
    return insertRows(list, true);
}

// Runs in a transaction of its own, so a failure here does not undo the alarm rows insertAlarms
// has committed.
bool SqlEventDatabase::insertAlarmMediaList(const QList<EventDBInfo *> &list)
{
    return insertRows(list, false);
}

bool SqlEventDatabase::insertRows(const QList<EventDBInfo *> &list, bool alarmRows)
{
    if (list.isEmpty() || !isOpen())
        return false;
    const char *what = alarmRows ? "insert alarms:" : "insert media list:";
    // An immediate transaction takes the write lock at the start rather than at the first insert,
    // which is what keeps the ids read below valid until they are used.
    StoreTransaction transaction(m_db, StoreTransaction::Lock::Immediate);
    if (!transaction.isOpen())
        return false;
    // Taken inside the transaction, so no other writer takes them meanwhile.
    const QList<int> ids = freeIds(m_db, alarmRows ? kAlarmTable : kMediaTable, list.size());
    if (ids.isEmpty()) {
        qCWarning(lcStores) << what << "no free ids";
        return false;
    }
    QString error;
    if (!(alarmRows ? execAlarmRows(m_db, list, ids, &error) : execMediaRows(m_db, list, ids, &error))) {
        qCWarning(lcStores).noquote() << what << error;
        return false;
    }
    if (!transaction.commit()) {
        logError(what, m_db.lastError());
        return false;
    }
    // Ids are handed out only after the commit, so a failed batch leaves the records as they were.
    // Media rows leave the ids alone, because info->id is the alarm's id and not the media row's.
    if (alarmRows)
        assignIds(list, ids);
    return true;
}

// Works only on db and the list, with no member state and no logging, so it can run on a thread
// other than the store's. Alarm rows go first, their ids are copied into the records, and the
// media rows then refer to them.
bool SqlEventDatabase::storeBatch(QSqlDatabase &db, const QList<EventDBInfo *> &list, QString *error)
{
    // Every failing exit goes through here. Ids may already be assigned when the media rows or the
    // commit fail, and they would then name rows that were rolled back, so all are set to 0. error
    // may be null.
    const auto fail = [&](const QString &text) {
        for (EventDBInfo *info : list)
            info->id = 0;
        if (error)
            *error = text;
        return false;
    };
    if (list.isEmpty())
        return fail(QStringLiteral("nothing to store"));
    // The write lock first, waited for while another connection writes: the
    // rows' ids are read before they are written.
    QSqlQuery begin(db);
    // Sent as a plain statement because QSqlDatabase::transaction() starts an ordinary deferred
    // transaction in Qt's SQLite driver, which takes no write lock yet.
    if (!begin.exec(QStringLiteral("begin immediate")))
        return fail(QStringLiteral("begin: ") + begin.lastError().text());
    const QList<int> alarmIds = freeIds(db, kAlarmTable, list.size());
    QString rowsError;
    if (alarmIds.isEmpty() || !execAlarmRows(db, list, alarmIds, &rowsError)) {
        // An empty id list means the insert was never tried, so rowsError is empty and a fixed
        // text stands in for it.
        const QString text = QStringLiteral("insert alarms: ")
                             + (alarmIds.isEmpty() ? QStringLiteral("no free ids") : rowsError);
        db.rollback();
        return fail(text);
    }
    // Unlike insertRows, this has to happen before the commit: if the ids are 7, 8 and 9, the
    // three media rows must be written with alarmid 7, 8 and 9.
    assignIds(list, alarmIds);
    const QList<int> mediaIds = freeIds(db, kMediaTable, list.size());
    if (mediaIds.isEmpty() || !execMediaRows(db, list, mediaIds, &rowsError)) {
        const QString text = QStringLiteral("insert media list: ")
                             + (mediaIds.isEmpty() ? QStringLiteral("no free ids") : rowsError);
        db.rollback();
        return fail(text);
    }
    if (!db.commit()) {
        // The text is taken before the rollback, which runs on the same connection and could
        // replace its last error.
        const QString text = QStringLiteral("commit: ") + db.lastError().text();
        db.rollback();
        return fail(text);
    }
    return true;
}

void SqlEventDatabase::writeLater(const std::shared_ptr<AlarmWriter::Batch> &batch, QObject *context,
                                  AlarmWriter::Done done)
{
    // The writer is made on first use and given this store's file name rather than its connection,
    // since a Qt connection may only be used on the thread that created it.
    if (!m_writer)
        m_writer = std::make_unique<AlarmWriter>(m_db.databaseName());
    m_writer->write(batch, context, std::move(done));
}

void SqlEventDatabase::waitForWrites()
{
    // Without a writer nothing was ever handed over, so there is nothing to wait for.
    if (m_writer)
        m_writer->flush();
}

int SqlEventDatabase::pendingWrites() const
{
    return m_writer ? m_writer->pending() : 0;
}

// Rewrites the handling fields and the level of the alarm with info.id; time, type, device and
// channel stay as inserted. All eight fields are overwritten, so info must carry current values
// for those that should not change.
bool SqlEventDatabase::updateAlarm(const EventDBInfo &info, bool levelRaised)
{
    if (!isOpen()) {
        logError("update alarm:", m_db.lastError());
        return false;
    }
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("update table_alarm set alarmlevel = ?, dealresult = ?, dealstate = ?, "
                                      "deal_man = ?, link_info = ?, dealview = ?, favorate = ?, marked = ? "
                                      "where id = ?"))) {
        logError("update alarm:", query.lastError());
        return false;
    }
    query.addBindValue(info.alarmlevel);
    query.addBindValue(info.dealresult);
    query.addBindValue(info.dealstate);
    query.addBindValue(storeText(info.deal_man));
    query.addBindValue(storeText(info.link_info));
    query.addBindValue(storeText(info.dealview));
    query.addBindValue(info.favorate);
    query.addBindValue(info.marked);
    query.addBindValue(info.id);
    if (!query.exec()) {
        logError("update alarm:", query.lastError());
        return false;
    }
    // No stored alarm has that id: nothing changed, so nobody is told.
    if (query.numRowsAffected() < 1) {
        qCDebug(lcStores) << "update alarm: no alarm with id" << info.id;
        return false;
    }
    // Listeners are told only after a row was really updated. SQLite counts a matched row as
    // affected even when its values stay the same, so saving identical values also notifies.
    IAlarmChangeListener::notify(info, levelRaised);
    return true;
}

bool SqlEventDatabase::deleteAlarms(const EventDBInfo &filter)
{
    if (!isOpen())
        return false;
    // Rows still on their way must not outlive a delete that names them.
    waitForWrites();
    // Only set fields narrow the delete, and zero or empty means any. This removes rows from the
    // alarm table alone; media rows are deleted by deleteAlarmMedia.
    SqlCondition condition;
    if (filter.id >= 1)
        condition.add(QStringLiteral("id = ?"), filter.id);
    if (filter.dev > 0)
        condition.add(QStringLiteral("dev = ?"), filter.dev);
    // The filter's channel is turned into the stored one: chan 1 matches rows holding 0. A filter
    // with chan 0 adds no condition and so covers all channels.
    if (filter.chan > 0)
        condition.add(QStringLiteral("chan = ?"), filter.chan - 1);
    if (filter.alarmtype > 0)
        condition.add(QStringLiteral("alarmtype = ?"), filter.alarmtype);
    if (filter.alarmsubtype > 0)
        condition.add(QStringLiteral("alarmsubtype = ?"), filter.alarmsubtype);
    if (filter.alarmtime[0])
        condition.add(QStringLiteral("alarmtime = ?"), storeText(filter.alarmtime));
    // Without a condition the statement would empty the whole table.
    if (condition.isEmpty()) {
        qCWarning(lcStores) << "delete alarms: refused, the filter sets no condition";
        return false;
    }
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("delete from table_alarm") + condition.where());
    condition.bindTo(query);
    if (!query.exec()) {
        logError("delete alarms:", query.lastError());
        return false;
    }
    return true;
}

// Reads the matching rows first, because their file paths are gone once the rows are deleted, then
// deletes them and queues the copies. The copies are queued only after the delete succeeded.
bool SqlEventDatabase::deleteAlarmMedia(const EventDBInfo &filter)
{
    if (!isOpen())
        return false;
    // Must precede the select, so that rows still with the writer are both read for their paths
    // and deleted.
    waitForWrites();
    const SqlCondition condition = mediaDeleteCondition(filter);
    if (condition.isEmpty()) {
        qCWarning(lcStores) << "delete alarm media: refused, the filter sets no condition";
        return false;
    }

    QList<EventDBInfo *> doomed;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QLatin1String(kMediaColumns) + condition.where());
    condition.bindTo(query);
    if (!query.exec()) {
        logError("delete alarm media:", query.lastError());
        return false;
    }
    while (query.next()) {
        auto *record = new EventDBInfo;
        readMediaRow(query, *record);
        doomed.append(record);
    }
    // Ends the finished select so that the same query object can be prepared for the delete.
    query.finish();

    query.prepare(QStringLiteral("delete from table_alarm_media") + condition.where());
    condition.bindTo(query);
    if (!query.exec()) {
        // The rows stay, so their files must stay too.
        logError("delete alarm media:", query.lastError());
        qDeleteAll(doomed);
        return false;
    }
    if (!doomed.isEmpty()) {
        // From here the queue owns the records; the slot or the destructor frees them.
        QMutexLocker locker(&m_mediaMutex);
        m_mediaQueue.append(doomed);
    }
    // The slot takes the whole queue, not just this call's records. With deletes at 0 and 0.6
    // seconds, the timer at 1.0 handles both and the one at 1.6 finds the queue empty. The timer
    // is tied to this object, so it does not fire once the store is destroyed.
    QTimer::singleShot(1000, this, &SqlEventDatabase::onSlotDelMediaDataThread);
    return true;
}

int SqlEventDatabase::queuedMediaCount()
{
    QMutexLocker locker(&m_mediaMutex);
    return m_mediaQueue.size();
}

void SqlEventDatabase::onSlotDelMediaDataThread()
{
    QList<EventDBInfo *> records;
    {
        QMutexLocker locker(&m_mediaMutex);
        // Swapping empties the queue in one step, so the lock is not held while files are being
        // removed.
        records.swap(m_mediaQueue);
    }
    if (records.isEmpty())
        return;
    // A row's files are removed only inside its own device's folders: a row
    // may name any path its device's alarm gave (another device's picture,
    // an operator's snapshot), and that path stays in the row but is never
    // this row's to delete.
    QHash<int, OwnedFolders> owned;
    // The folders are looked up once for each device and reused: records of devices 4, 4 and 9
    // need two look-ups. The iterator is found afresh for each record because an insert can
    // invalidate older ones.
    for (EventDBInfo *record : qAsConst(records)) {
        auto folders = owned.find(record->dev);
        if (folders == owned.end())
            folders = owned.insert(record->dev, OwnedFolders::deviceAlarmFolders(record->dev));
        for (const QString &path : {storeText(record->picture), storeText(record->hispicture), storeText(record->video)}) {
            // A path starting with ':' is a built-in resource.
            if (path.isEmpty() || path.startsWith(QLatin1Char(':')))
                continue;
            folders->removeFile(path);
        }
        delete record;
    }
}

// Copies one row of a kMediaColumns query, by column index. Fields of record outside these seven
// columns keep their earlier values.
void SqlEventDatabase::readMediaRow(const QSqlQuery &query, EventDBInfo &record)
{
    record.id = query.value(0).toInt();
    record.alarmid = query.value(1).toInt();
    record.dev = query.value(2).toInt();
    setStoreText(record.alarmtime, query.value(3).toString());
    setStoreText(record.picture, query.value(4).toString());
    setStoreText(record.video, query.value(5).toString());
    setStoreText(record.hispicture, query.value(6).toString());
}

// Gives a single row; with several matches there is no ordering, so callers should not rely on
// which one they get. filter.dev is not considered. out is written only when a row was found.
bool SqlEventDatabase::selectMedia(const EventDBInfo &filter, EventDBInfo &out)
{
    if (!isOpen()) {
        qCWarning(lcStores) << "database is not prepared ok";
        return false;
    }
    SqlCondition condition;
    if (filter.id >= 1)
        condition.add(QStringLiteral("id = ?"), filter.id);
    if (filter.alarmid > 0)
        condition.add(QStringLiteral("alarmid = ?"), filter.alarmid);
    if (filter.alarmtime[0])
        condition.add(QStringLiteral("alarmtime = ?"), storeText(filter.alarmtime));
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QLatin1String(kMediaColumns) + condition.where() + QStringLiteral(" limit 1"));
    condition.bindTo(query);
    if (!query.exec()) {
        logError("select media:", query.lastError());
        return false;
    }
    if (!query.next())
        return false;
    readMediaRow(query, out);
    return true;
}

// Both time limits are inclusive and either may be left empty. Times are compared as text, so the
// order is right only for a fixed-width format: "9:00" would sort after "10:00", while "09:00"
// sorts before it.
int SqlEventDatabase::selectMediaByRange(const EventDBInfo &filter, EventDBInfo *&array, int &count)
{
    if (array) {
        qCWarning(lcStores) << "buffer is not null";
        return 0;
    }
    if (!isOpen()) {
        qCWarning(lcStores) << "database is not prepared ok";
        return 0;
    }
    SqlCondition condition;
    if (filter.id >= 1)
        condition.add(QStringLiteral("id = ?"), filter.id);
    if (filter.dev > 0)
        condition.add(QStringLiteral("devid = ?"), filter.dev);
    if (filter.starttime[0])
        condition.add(QStringLiteral("alarmtime >= ?"), storeText(filter.starttime));
    if (filter.endtime[0])
        condition.add(QStringLiteral("alarmtime <= ?"), storeText(filter.endtime));

    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QLatin1String(kMediaColumns) + condition.where());
    condition.bindTo(query);
    if (!query.exec()) {
        logError("select media by range:", query.lastError());
        return count;
    }
    // The rows are collected first because SQLite's driver cannot tell the size of a result in
    // advance, and the array needs it.
    QList<EventDBInfo *> rows;
    while (query.next()) {
        auto *record = new EventDBInfo;
        readMediaRow(query, *record);
        rows.append(record);
    }
    count = rows.size();
    // With no match count is 0 and array stays null, so there is nothing to free.
    if (rows.isEmpty())
        return 0;
    // The caller owns this array and frees it with releaseAlarms. The records are copied into it,
    // after which the temporary ones are deleted.
    array = new EventDBInfo[size_t(rows.size())];
    for (int i = 0; i < rows.size(); ++i)
        array[i] = *rows.at(i);
    qDeleteAll(rows);
    return count;
}

bool SqlEventDatabase::releaseAlarms(EventDBInfo *array, int count)
{
    Q_UNUSED(count);
    // Every array of this store is made with new[], whatever its count.
    delete[] array;
    // The result is always true; a null array is accepted, since delete[] does nothing on null.
    return true;
}
