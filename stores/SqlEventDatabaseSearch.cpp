/*
 * Turns an alarm filter into a where clause with bound values and runs it on table_alarm, to count
 * alarms or to read a page or all of the matches with their media paths. The searches build their
 * condition in alarmCondition, count with countWhere or countPage to size the result, then step
 * through the joined rows. Long device lists go through a temp table on the connection that is
 * emptied for each new list, so a condition has to be run before the next one is built. Result
 * arrays are allocated here, and the caller must pass in a null pointer.
 */
#include "SqlEventDatabase.h"

#include "SqlCondition.h"
#include "SqliteReader.h"
#include "StoreText.h"
#include "StoreTransaction.h"
#include "StoresLog.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <limits>

namespace {

// Every column of the alarm rows of a search with the paths of their media
// rows, in one statement. The alarm rows are chosen by the inner select, the
// where clause %1 followed by %2 (order and range); %3 orders the joined rows,
// the media rows of one alarm together, its first media row first.
const char *const kAlarmsWithMedia =
    "select a.id, a.alarmtime, a.alarmtype, a.alarmsubtype, a.alarmlevel, a.dev, a.chan, a.dealstate, "
    "a.dealresult, a.deal_man, a.link_info, a.dealview, a.favorate, a.marked, "
    "m.picture, m.hispicture, m.video "
    "from (select * from table_alarm%1%2) a "
    "left join table_alarm_media m on m.alarmid = a.id %3, m.id";

// Below every id an int can hold.
constexpr qint64 kNoAlarm = std::numeric_limits<qint64>::min();

// Alarms of these types are matched by device alone, so a channel listed beside the device is
// ignored when the filter asks for one of them. The same three numbers stand in the SQL text of
// alarmCondition; change both together.
bool isDeviceLevelType(int type)
{
    return type == 20 || type == 21 || type == 22;
}

// Columns are read by position: 0 to 13 come from the alarm row, 14 to 16 from its media row. A
// column added to the middle of kAlarmsWithMedia shifts every number after it.
void readAlarmRow(const SqliteReader &row, EventDBInfo &record)
{
    record.id = row.intValue(0);
    row.textInto(1, record.alarmtime);
    record.alarmtype = row.intValue(2);
    record.alarmsubtype = row.intValue(3);
    record.alarmlevel = row.intValue(4);
    record.dev = row.intValue(5);
    record.chan = row.intValue(6);
    record.dealstate = row.intValue(7);
    record.dealresult = row.intValue(8);
    row.textInto(9, record.deal_man);
    row.textInto(10, record.link_info);
    row.textInto(11, record.dealview);
    record.favorate = row.intValue(12);
    record.marked = row.intValue(13);
    // A row without media keeps empty paths.
    row.textInto(14, record.picture);
    row.textInto(15, record.hispicture);
    row.textInto(16, record.video);
    record.alarmid = record.id;
}

// Steps to the next alarm of the joined rows: an alarm with several media
// rows comes once for each, and only the first counts.
bool nextAlarm(SqliteReader &rows, qint64 &previousId)
{
    // Comparing with the previous id alone is enough because the statement keeps the rows of one
    // alarm adjacent. Ids 9, 9, 7 give a stop at the first 9, skip the second and stop at 7.
    while (rows.next()) {
        const int id = rows.intValue(0);
        if (id != previousId) {
            previousId = id;
            return true;
        }
    }
    return false;
}

// The range goes into the inner select, where it limits alarms and not joined rows, so an alarm
// with three media rows still takes one place of a page. The order has to keep the rows of an
// alarm together, which a.id in it ensures.
QByteArray alarmsWithMedia(const SqlCondition &condition, const char *range, const char *order)
{
    return QString::fromLatin1(kAlarmsWithMedia)
        .arg(condition.where(), QLatin1String(range), QLatin1String(order))
        .toUtf8();
}

// The conditions that also restrict the device-level rows of listed devices.
void addSharedConditions(SqlCondition &condition, const EventDBInfo &filter)
{
    // Zero is a value to search for in dealresult, marked and favorate; only a negative number
    // leaves them out. Type, subtype and level in alarmCondition treat zero as unset instead.
    if (filter.dealresult >= 0)
        condition.add(QStringLiteral("dealresult = ?"), filter.dealresult);
    // Both bounds are inclusive and are bound as text, so the filter has to use the time format of
    // the column for the comparison to follow time.
    if (filter.starttime[0])
        condition.add(QStringLiteral("alarmtime >= ?"), storeText(filter.starttime));
    if (filter.endtime[0])
        condition.add(QStringLiteral("alarmtime <= ?"), storeText(filter.endtime));
    if (filter.marked >= 0)
        condition.add(QStringLiteral("marked = ?"), filter.marked);
    if (filter.favorate >= 0)
        condition.add(QStringLiteral("favorate = ?"), filter.favorate);
}

} // namespace

// Collects the set fields of the filter into one condition, and for a filter with listed devices
// and alarmtype 0 widens it with the device-level alarms of those devices. It may refill the temp
// table, so the result is only good on this connection and until the next long list.
SqlCondition SqlEventDatabase::alarmCondition(const EventDBInfo &filter, SearchKind kind) const
{
    SqlCondition main;
    // A page anchor wins over filter.id. It keeps alarms with an id above topid out, so new ones
    // with higher ids do not shift the offsets while somebody pages.
    if (kind == SearchKind::Page && filter.topid >= 1)
        main.add(QStringLiteral("id <= ?"), filter.topid);
    else if (filter.id >= 1)
        main.add(QStringLiteral("id = ?"), filter.id);

    QList<QPair<int, int>> pairs;
    QVariantList anyChannel;
    QVariantList listedDevices;
    if (filter.devids && filter.devcount >= 1) {
        for (int i = 0; i < filter.devcount; ++i) {
            const int device = filter.devids[i];
            if (device <= 0)
                continue;
            listedDevices << device;
            // Without a chans array, or with a negative channel, the device matches on all its
            // channels. Otherwise the stored chan is one less than the filter's channel: channel 3
            // looks for chan = 2.
            const int channel = filter.chans ? filter.chans[i] : -1;
            if (channel >= 0 && !isDeviceLevelType(filter.alarmtype))
                pairs.append({device, channel - 1});
            else
                anyChannel << device;
        }
    }
    // Short lists are bound value by value. A longer one goes to the temp table, and if that
    // cannot be filled the search falls back to bound values instead of failing.
    const bool viaTable = pairs.size() + anyChannel.size() > kInlinePairs
                          && fillFilterTable(pairs, anyChannel, listedDevices);
    SqlCondition devices;
    if (viaTable) {
        // The kind numbers are those fillFilterTable writes: 0 for device and channel, 1 for a
        // device on any channel, 2 for every listed device.
        if (!pairs.isEmpty())
            devices.add(QStringLiteral("(dev, chan) in (select dev, chan from temp.alarm_filter where kind = 0)"));
        if (!anyChannel.isEmpty())
            devices.add(QStringLiteral("dev in (select dev from temp.alarm_filter where kind = 1)"));
    } else {
        for (const auto &pair : qAsConst(pairs))
            devices.add(QStringLiteral("(dev = ? and chan = ?)"), QVariantList{pair.first, pair.second});
        for (const QVariant &device : qAsConst(anyChannel))
            devices.add(QStringLiteral("dev = ?"), device);
    }
    main.addGroup(devices, QStringLiteral("or"));

    // A full search without a type takes all types. The other kinds leave type 5 out unless the
    // filter names it.
    if (kind == SearchKind::Full) {
        if (filter.alarmtype > 0)
            main.add(QStringLiteral("alarmtype = ?"), filter.alarmtype);
    } else if (filter.alarmtype == 5) {
        main.add(QStringLiteral("alarmtype = 5"));
    } else if (filter.alarmtype <= 0) {
        main.add(QStringLiteral("alarmtype <> 5"));
    } else {
        main.add(QStringLiteral("alarmtype = ?"), filter.alarmtype);
    }
    if (filter.alarmsubtype > 0)
        main.add(QStringLiteral("alarmsubtype = ?"), filter.alarmsubtype);
    if (filter.alarmlevel > 0)
        main.add(QStringLiteral("alarmlevel = ?"), filter.alarmlevel);
    addSharedConditions(main, filter);
    if (filter.deal_man[0])
        main.add(QStringLiteral("deal_man = ?"), storeText(filter.deal_man));

    // Only an alarmtype of exactly 0 goes on to the device-level rows; a negative one counts as
    // unset above but ends here. Past this point main is not empty, since each listed device went
    // into pairs or anyChannel.
    if (filter.alarmtype != 0 || listedDevices.isEmpty())
        return main;

    // The device-level alarms of the listed devices join the result whatever
    // channel, anchor or level the rest of the filter asks for.
    SqlCondition deviceLevel;
    if (viaTable) {
        deviceLevel.add(QStringLiteral("dev in (select dev from temp.alarm_filter where kind = 2)"));
    } else {
        QStringList marks;
        for (int i = 0; i < listedDevices.size(); ++i)
            marks << QStringLiteral("?");
        deviceLevel.add(QStringLiteral("dev in (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'), listedDevices);
    }
    deviceLevel.add(QStringLiteral("alarmtype in (20, 21, 22)"));
    addSharedConditions(deviceLevel, filter);

    SqlCondition either;
    // The values have to follow the placeholders in the text, first those of main and then those
    // of the device-level part.
    either.add(QLatin1Char('(') + main.joined() + QStringLiteral(") or (") + deviceLevel.joined() + QLatin1Char(')'),
               main.values() + deviceLevel.values());
    return either;
}

// Replaces the content of the temp table with the three lists, telling them apart by kind. False
// tells the caller to bind the values inline. Duplicate devices do no harm, as the table is only
// asked with "in".
bool SqlEventDatabase::fillFilterTable(const QList<QPair<int, int>> &pairs, const QVariantList &anyChannel,
                                       const QVariantList &listed) const
{
    // The method is const, and QSqlDatabase is a handle: the copy works on the same connection,
    // the one whose temp table the search will read.
    QSqlDatabase db = m_db;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("create temp table if not exists alarm_filter (kind integer not null, "
                                   "dev integer not null, chan integer not null)"))
        || !query.exec(QStringLiteral("create index if not exists temp.idx_alarm_filter on alarm_filter "
                                      "(kind, dev, chan)"))) {
        qCWarning(lcStores).noquote() << "alarm filter table:" << query.lastError().text();
        return false;
    }
    StoreTransaction transaction(db);
    if (!transaction.isOpen())
        return false;
    bool ok = query.exec(QStringLiteral("delete from temp.alarm_filter"))
              && query.prepare(QStringLiteral("insert into temp.alarm_filter (kind, dev, chan) values (?, ?, ?)"));
    // After the first failure the remaining calls do nothing, so the query still holds the error
    // that is logged below.
    auto insert = [&query, &ok](int kind, const QVariant &dev, int chan) {
        if (!ok)
            return;
        query.addBindValue(kind);
        query.addBindValue(dev);
        query.addBindValue(chan);
        ok = query.exec();
    };
    for (const auto &pair : pairs)
        insert(0, pair.first, pair.second);
    // The chan column may not be null, so -1 fills it; the selects for kinds 1 and 2 read dev
    // alone.
    for (const QVariant &device : anyChannel)
        insert(1, device, -1);
    for (const QVariant &device : listed)
        insert(2, device, -1);
    if (!ok) {
        qCWarning(lcStores).noquote() << "alarm filter table:" << query.lastError().text();
        return false;
    }
    return transaction.commit();
}

// A search overwrites the caller's pointer with a new array, so a buffer still held there would be
// lost. It is refused instead.
bool SqlEventDatabase::checkReadable(EventDBInfo *array)
{
    if (array) {
        qCWarning(lcStores) << "buffer is not null";
        return false;
    }
    if (!isOpen()) {
        qCWarning(lcStores) << "database is not prepared ok";
        return false;
    }
    return true;
}

// Returns -1 on failure so that callers can tell it from no match. With no match max(id) is null
// and newestId becomes 0; on failure newestId is not written.
int SqlEventDatabase::countWhere(const SqlCondition &condition, int *newestId)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("select count(*), max(id) from table_alarm") + condition.where());
    condition.bindTo(query);
    if (!query.exec() || !query.next()) {
        qCWarning(lcStores).noquote() << "count alarms:" << query.lastError().text();
        return -1;
    }
    if (newestId)
        *newestId = query.value(1).toInt();
    return query.value(0).toInt();
}

int SqlEventDatabase::countAlarms(const EventDBInfo &filter, int &count, int &newestId)
{
    count = 0;
    newestId = 0;
    if (!isOpen()) {
        qCWarning(lcStores) << "database is not prepared ok";
        return 0;
    }
    int newest = 0;
    const int rows = countWhere(alarmCondition(filter, SearchKind::Count), &newest);
    if (rows <= 0)
        return 0;
    count = rows;
    newestId = newest;
    return count;
}

// Reads one page counted from the newest id, but lays it out oldest first. Without an anchor total
// is the number of all matches; with one it equals count. A limit of 0 or less gives the total
// alone and leaves the array null.
int SqlEventDatabase::searchAlarmsPage(const EventDBInfo &filter, EventDBInfo *&array, int &count, int &total,
                                       int offset, int limit)
{
    count = 0;
    total = 0;
    if (!checkReadable(array))
        return 0;
    const SqlCondition condition = alarmCondition(filter, SearchKind::Page);
    offset = qMax(0, offset);
    const bool anchored = filter.topid > 0 && limit > 0;
    int room = 0;
    if (anchored) {
        // With an anchor the query itself is the page: a page of a few rows is
        // read straight into an array of its limit, a larger one is counted
        // first.
        room = limit > kPageReadAhead ? countPage(condition, offset, limit) : limit;
    } else {
        // Without one every matching row counts.
        const int matching = countWhere(condition);
        if (matching <= 0)
            return 0;
        total = matching;
        // With 25 matches, offset 20 and limit 10 the room is 5. An offset past the end gives 0,
        // and total stays set.
        room = limit > 0 ? qBound(0, matching - offset, limit) : 0;
    }
    if (room <= 0)
        return 0;

    SqliteReader rows(m_db, alarmsWithMedia(condition, " order by id desc limit ? offset ?", "order by a.id desc"),
                      m_statements);
    // The limit and offset marks come after those of the where clause, so their positions start
    // where bindAll ended.
    const int next = rows.bindAll(1, condition.values());
    rows.bind(next, room);
    rows.bind(next + 1, offset);
    array = new EventDBInfo[size_t(room)];
    // Newest first from the query, oldest first in the array.
    int slot = room;
    qint64 previousId = kNoAlarm;
    while (slot > 0 && nextAlarm(rows, previousId))
        readAlarmRow(rows, array[--slot]);
    count = room - slot;
    // A failure partway drops the rows already read, so a caller does not get part of a page.
    if (rows.failed() || count == 0) {
        delete[] array;
        array = nullptr;
        count = 0;
        total = 0;
        return 0;
    }
    // Fewer rows than room leave the front empty. With room 10 and 3 rows, slot is 7: elements 7
    // to 9 move to 0 to 2, and 3 to 9 are reset, which also clears the moved originals.
    if (slot > 0) {
        for (int i = 0; i < count; ++i)
            array[i] = array[slot + i];
        for (int i = count; i < room; ++i)
            array[i].init();
    }
    if (anchored)
        total = count;
    return count;
}

// Counts the rows of this one page: 130 matches with offset 100 and limit 50 give 30. A failure
// gives 0, which the caller takes as an empty page.
int SqlEventDatabase::countPage(const SqlCondition &condition, int offset, int limit)
{
    QSqlQuery page(m_db);
    page.setForwardOnly(true);
    page.prepare(QStringLiteral("select count(*) from (select id from table_alarm") + condition.where() +
                 QStringLiteral(" order by id desc limit ? offset ?)"));
    condition.bindTo(page);
    page.addBindValue(limit);
    page.addBindValue(offset);
    if (!page.exec() || !page.next()) {
        qCWarning(lcStores).noquote() << "search alarms:" << page.lastError().text();
        return 0;
    }
    return page.value(0).toInt();
}

// Reads all matches, latest alarmtime first. If the buffer is not null, or the count or the
// statement fails, it returns 0 and leaves count as it was passed in.
int SqlEventDatabase::searchAlarmsWithMedia(const EventDBInfo &filter, int &count, EventDBInfo *&array)
{
    if (!checkReadable(array))
        return 0;
    const SqlCondition condition = alarmCondition(filter, SearchKind::Full);
    const int matching = countWhere(condition);
    if (matching < 0)
        return 0;
    if (matching == 0) {
        count = 0;
        return 0;
    }
    SqliteReader rows(m_db, alarmsWithMedia(condition, "", "order by a.alarmtime desc, a.id desc"),
                      m_statements);
    rows.bindAll(1, condition.values());
    if (!rows.isValid())
        return 0;
    array = new EventDBInfo[size_t(matching)];
    int read = 0;
    qint64 previousId = kNoAlarm;
    // The bound on read protects the array if alarms were added after they were counted.
    while (read < matching && nextAlarm(rows, previousId))
        readAlarmRow(rows, array[read++]);
    count = read;
    return count;
}

int SqlEventDatabase::countAlarmsByType(int type, const QString &start, const QString &end)
{
    if (!isOpen()) {
        qCWarning(lcStores) << "database is not prepared ok";
        return 0;
    }
    SqlCondition condition;
    // Type 300 is not looked up itself; it stands for this group of six types.
    if (type == 300)
        condition.add(QStringLiteral("alarmtype in (50, 75, 100, 150, 180, 200)"));
    else
        condition.add(QStringLiteral("alarmtype = ?"), type);
    // The date may stand anywhere in the text, so 2024-05-01 08:00:00 passes and is bound whole. A
    // text without a date drops its bound, and the count then runs open on that side.
    static const QRegularExpression date(QStringLiteral("[0-9]{4}-[0-9]{2}-[0-9]{2}"));
    if (date.match(start).hasMatch())
        condition.add(QStringLiteral("alarmtime >= ?"), start);
    if (date.match(end).hasMatch())
        condition.add(QStringLiteral("alarmtime <= ?"), end);
    const int rows = countWhere(condition);
    return qMax(0, rows);
}
