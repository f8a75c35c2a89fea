/*
 * Copies the alarms above a given id, with their media rows, from one store file into another
 * under new ids. lastAlarmId supplies that id beforehand; carry opens both files and passes them
 * to carryAllAbove, which holds one transaction on the target and calls carryChunk until a chunk
 * comes back empty. Each chunk maps old alarm ids to new ones, so that the media rows follow their
 * alarms. A failure at any step rolls back all the chunks.
 */
#include "AlarmStoreCarry.h"

#include "SqlEventDatabase.h"
#include "StoreConnection.h"
#include "StoreIds.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVector>

namespace {

// Every column of the store's two tables but the ids, which the new store
// gives anew.
const char *const kCarriedAlarmColumns = "alarmtime, alarmtype, alarmsubtype, alarmlevel, dev, chan, dealstate, "
                                         "dealresult, deal_man, link_info, dealview, favorate, marked";
// Must equal the number of names in the list above: it sizes the value lists and says how many
// result columns are read after the id.
constexpr int kCarriedAlarmFields = 13;
const char *const kCarriedMediaColumns = "devid, alarmtime, picture, video, hispicture";
constexpr int kCarriedMediaFields = 5;
// Alarms read and written at a time: however many came during the import,
// the carry holds no more than these in memory.
constexpr int kCarryChunk = 500;

// The serial is shared by all sides, so two connections never get the same name in practice: a
// first carry uses alarm_carry_from_0 and alarm_carry_to_1. Qt would replace an existing
// connection of the same name.
QString carryConnection(const char *side)
{
    static QAtomicInteger<quint32> serial;
    return QStringLiteral("alarm_carry_%1_%2").arg(QLatin1String(side)).arg(serial.fetchAndAddRelaxed(1));
}

QString carriedPlaceholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// Rows as execBatch takes them: a list of values per column.
struct CarriedColumns
{
    // Entry i here and entry i of each list in values form one row, so all the lists must be
    // equally long.
    QVariantList ids;
    QVector<QVariantList> values;
};

// Binds by position, the ids first and then the lists in the order of columns. The number of
// placeholders comes from rows.values, so it has to match the names in columns.
bool insertCarried(QSqlDatabase &db, const QString &table, const QString &columns, const CarriedColumns &rows, QString *error)
{
    QSqlQuery write(db);
    if (!write.prepare(QStringLiteral("insert into %1 (id, %2) values (?, %3)")
                           .arg(table, columns, carriedPlaceholders(rows.values.size())))) {
        *error = write.lastError().text();
        return false;
    }
    write.addBindValue(rows.ids);
    for (const QVariantList &column : rows.values)
        write.addBindValue(column);
    if (!write.execBatch()) {
        *error = write.lastError().text();
        return false;
    }
    return true;
}

// One chunk of alarms above afterId, oldest first, with their media rows,
// into target; afterId moves to the last one read. False on a failure;
// *count 0 when there was nothing left.
bool carryChunk(QSqlDatabase &source, QSqlDatabase &target, int *afterId, int *count, QString *error)
{
    *count = 0;
    QSqlQuery read(source);
    read.setForwardOnly(true);
    // Each chunk resumes above the last id read, so none overlap. With 1200 alarms the chunks hold
    // 500, 500 and 200, and a fourth, empty one ends the loop.
    read.prepare(QStringLiteral("select id, %1 from %2 where id > ? order by id limit ?")
                     .arg(QLatin1String(kCarriedAlarmColumns), SqlEventDatabase::kAlarmTable));
    read.addBindValue(*afterId);
    read.addBindValue(kCarryChunk);
    if (!read.exec()) {
        *error = QStringLiteral("read alarms: ") + read.lastError().text();
        return false;
    }
    QList<int> oldIds;
    CarriedColumns alarms;
    alarms.values.resize(kCarriedAlarmFields);
    while (read.next()) {
        oldIds << read.value(0).toInt();
        for (int c = 0; c < kCarriedAlarmFields; ++c)
            alarms.values[c] << read.value(c + 1);
    }
    // Ends the select before the same query object is prepared again for the media rows.
    read.finish();
    if (oldIds.isEmpty())
        return true;
    const QList<int> newIds = freeIds(target, SqlEventDatabase::kAlarmTable, oldIds.size());
    if (newIds.size() != oldIds.size()) {
        *error = QStringLiteral("no free alarm ids");
        return false;
    }
    // Pairs old and new ids by position: if 41 and 45 get the free ids 7 and 8, the media rows of
    // 45 are written with alarmid 8.
    QHash<int, int> newIdOf;
    for (int i = 0; i < oldIds.size(); ++i) {
        newIdOf.insert(oldIds.at(i), newIds.at(i));
        alarms.ids << newIds.at(i);
    }
    if (!insertCarried(target, SqlEventDatabase::kAlarmTable, QLatin1String(kCarriedAlarmColumns), alarms, error)) {
        error->prepend(QStringLiteral("write alarms: "));
        return false;
    }

    // The alarms were read in id order, so the first and last old id bound the whole chunk and one
    // range select finds its media.
    read.prepare(QStringLiteral("select alarmid, %1 from %2 where alarmid >= ? and alarmid <= ? order by id")
                     .arg(QLatin1String(kCarriedMediaColumns), SqlEventDatabase::kMediaTable));
    read.addBindValue(oldIds.first());
    read.addBindValue(oldIds.last());
    if (!read.exec()) {
        *error = QStringLiteral("read media: ") + read.lastError().text();
        return false;
    }
    QVariantList alarmIds;
    CarriedColumns media;
    media.values.resize(kCarriedMediaFields);
    while (read.next()) {
        const auto alarm = newIdOf.constFind(read.value(0).toInt());
        // The range can also hold media rows whose alarm was not among those read; they have no
        // new id to point to and stay behind.
        if (alarm == newIdOf.constEnd())
            continue;
        alarmIds << *alarm;
        for (int c = 0; c < kCarriedMediaFields; ++c)
            media.values[c] << read.value(c + 1);
    }
    read.finish();
    if (!alarmIds.isEmpty()) {
        const QList<int> mediaIds = freeIds(target, SqlEventDatabase::kMediaTable, alarmIds.size());
        if (mediaIds.size() != alarmIds.size()) {
            *error = QStringLiteral("no free media ids");
            return false;
        }
        media.ids = QVariantList(mediaIds.cbegin(), mediaIds.cend());
        // The new alarm ids become the first value list, matching "alarmid" at the head of the
        // column list below.
        media.values.prepend(alarmIds);
        if (!insertCarried(target, SqlEventDatabase::kMediaTable,
                        QStringLiteral("alarmid, %1").arg(QLatin1String(kCarriedMediaColumns)), media, error)) {
            error->prepend(QStringLiteral("write media: "));
            return false;
        }
    }
    *afterId = oldIds.last();
    *count = oldIds.size();
    return true;
}

bool carryAllAbove(QSqlDatabase &source, int afterId, QSqlDatabase &target, int *carried, QString *error)
{
    // afterId is a copy here, which carryChunk moves forward from chunk to chunk; the caller's
    // value stays as it was.
    QSqlQuery begin(target);
    // "immediate" takes SQLite's write lock at once, so no other connection can use up the ids
    // between freeIds choosing them and the insert.
    if (!begin.exec(QStringLiteral("begin immediate"))) {
        *error = QStringLiteral("begin: ") + begin.lastError().text();
        return false;
    }
    int total = 0;
    // The 1 only lets the loop start; carryChunk sets the real count.
    for (int count = 1; count > 0;) {
        if (!carryChunk(source, target, &afterId, &count, error)) {
            target.rollback();
            return false;
        }
        total += count;
    }
    // A failed commit can leave the transaction open, hence the rollback before the connection is
    // closed.
    if (!target.commit()) {
        *error = QStringLiteral("commit: ") + target.lastError().text();
        target.rollback();
        return false;
    }
    *carried = total;
    return true;
}

} // namespace

int AlarmStoreCarry::lastAlarmId(const QString &file)
{
    if (!QFileInfo::exists(file))
        return 0;
    const QString name = carryConnection("mark");
    // Stays -1 unless the query succeeds or the opened store turns out to have no alarm table,
    // which counts as no alarms.
    int last = -1;
    {
        QSqlDatabase db;
        if (openStoreConnection(db, name, file)) {
            QSqlQuery query(db);
            query.setForwardOnly(true);
            // max(id) of an empty table is null; coalesce turns it into 0.
            if (query.exec(QStringLiteral("select coalesce(max(id), 0) from %1").arg(SqlEventDatabase::kAlarmTable))
                && query.next())
                last = query.value(0).toInt();
            else if (!db.tables().contains(SqlEventDatabase::kAlarmTable))
                last = 0;
        }
        db.close();
    }
    // The block above has ended, so the handle and query on this connection are gone; Qt wants
    // none left when a connection is removed.
    QSqlDatabase::removeDatabase(name);
    return last;
}

bool AlarmStoreCarry::carry(const QString &from, int afterId, const QString &to, int *carried, QString *error)
{
    int count = 0;
    // The helpers write their error text unconditionally, while the caller's pointer may be null,
    // so they get this local string.
    QString why;
    bool ok = true;
    // A source file that does not exist has nothing to carry: the call succeeds with a count of 0.
    if (QFileInfo::exists(from)) {
        const QString fromName = carryConnection("from");
        const QString toName = carryConnection("to");
        {
            QSqlDatabase source;
            QSqlDatabase target;
            if (!openStoreConnection(source, fromName, from) || !openStoreConnection(target, toName, to)) {
                why = QStringLiteral("cannot open the stores");
                ok = false;
            } else {
                ok = carryAllAbove(source, afterId, target, &count, &why);
            }
            source.close();
            target.close();
        }
        QSqlDatabase::removeDatabase(fromName);
        QSqlDatabase::removeDatabase(toName);
    }
    // A failure reports 0 rather than a partial count, as the rollback left nothing in the target;
    // the error text is set only on failure.
    if (carried)
        *carried = ok ? count : 0;
    if (!ok && error)
        *error = why;
    return ok;
}
