#include "SqlEventDatabase.h"

#include "SqlCondition.h"
#include "StoreText.h"
#include "StoresLog.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const char *const kAlarmColumns = "select id, alarmtime, alarmtype, alarmsubtype, alarmlevel, dev, chan, "
                                  "dealstate, dealresult, deal_man, link_info, dealview, favorate, marked "
                                  "from table_alarm";

bool isDeviceLevelType(int type)
{
    return type == 20 || type == 21 || type == 22;
}

void readAlarmRow(const QSqlQuery &query, EventDBInfo &record)
{
    record.id = query.value(0).toInt();
    setStoreText(record.alarmtime, query.value(1).toString());
    record.alarmtype = query.value(2).toInt();
    record.alarmsubtype = query.value(3).toInt();
    record.alarmlevel = query.value(4).toInt();
    record.dev = query.value(5).toInt();
    record.chan = query.value(6).toInt();
    record.dealstate = query.value(7).toInt();
    record.dealresult = query.value(8).toInt();
    setStoreText(record.deal_man, query.value(9).toString());
    setStoreText(record.link_info, query.value(10).toString());
    setStoreText(record.dealview, query.value(11).toString());
    record.favorate = query.value(12).toInt();
    record.marked = query.value(13).toInt();
    record.alarmid = record.id;
}

// The conditions that also restrict the device-level rows of listed devices.
void addSharedConditions(SqlCondition &condition, const EventDBInfo &filter)
{
    if (filter.dealresult >= 0)
        condition.add(QStringLiteral("dealresult = ?"), filter.dealresult);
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

SqlCondition SqlEventDatabase::alarmCondition(const EventDBInfo &filter, SearchKind kind) const
{
    SqlCondition main;
    if (kind == SearchKind::Page && filter.topid >= 1)
        main.add(QStringLiteral("id <= ?"), filter.topid);
    else if (filter.id >= 1)
        main.add(QStringLiteral("id = ?"), filter.id);

    SqlCondition devices;
    QVariantList listedDevices;
    if (filter.devids && filter.devcount >= 1) {
        for (int i = 0; i < filter.devcount; ++i) {
            const int device = filter.devids[i];
            if (device <= 0)
                continue;
            listedDevices << device;
            const int channel = filter.chans ? filter.chans[i] : -1;
            if (channel >= 0 && !isDeviceLevelType(filter.alarmtype))
                devices.add(QStringLiteral("(dev = ? and chan = ?)"), QVariantList{device, channel - 1});
            else
                devices.add(QStringLiteral("dev = ?"), device);
        }
    }
    main.addGroup(devices, QStringLiteral("or"));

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

    if (filter.alarmtype != 0 || listedDevices.isEmpty())
        return main;

    // The device-level alarms of the listed devices join the result whatever
    // channel, anchor or level the rest of the filter asks for.
    SqlCondition deviceLevel;
    QStringList marks;
    for (int i = 0; i < listedDevices.size(); ++i)
        marks << QStringLiteral("?");
    deviceLevel.add(QStringLiteral("dev in (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'), listedDevices);
    deviceLevel.add(QStringLiteral("alarmtype in (20, 21, 22)"));
    addSharedConditions(deviceLevel, filter);

    SqlCondition either;
    either.add(QLatin1Char('(') + main.joined() + QStringLiteral(") or (") + deviceLevel.joined() + QLatin1Char(')'),
               main.values() + deviceLevel.values());
    return either;
}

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

bool SqlEventDatabase::prepareMediaOfAlarm(QSqlQuery &query)
{
    return query.prepare(QStringLiteral("select picture, hispicture, video from table_alarm_media "
                                        "where alarmid = ? limit 1"));
}

void SqlEventDatabase::readMediaOfAlarm(QSqlQuery &query, EventDBInfo &record)
{
    query.addBindValue(record.id);
    if (query.exec() && query.next()) {
        setStoreText(record.picture, query.value(0).toString());
        setStoreText(record.hispicture, query.value(1).toString());
        setStoreText(record.video, query.value(2).toString());
    }
    query.finish();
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

int SqlEventDatabase::searchAlarmsPage(const EventDBInfo &filter, EventDBInfo *&array, int &count, int &total,
                                       int offset, int limit)
{
    count = 0;
    total = 0;
    if (!checkReadable(array))
        return 0;
    const SqlCondition condition = alarmCondition(filter, SearchKind::Page);
    offset = qMax(0, offset);
    int pageRows = 0;
    if (filter.topid > 0 && limit > 0) {
        // With an anchor the query itself is the page; counting it stays as
        // small as the page.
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
        pageRows = page.value(0).toInt();
        total = pageRows;
    } else {
        // Without one every matching row counts.
        const int matching = countWhere(condition);
        if (matching <= 0)
            return 0;
        total = matching;
        pageRows = limit > 0 ? qBound(0, matching - offset, limit) : 0;
    }
    if (pageRows <= 0)
        return 0;

    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QLatin1String(kAlarmColumns) + condition.where() +
                  QStringLiteral(" order by id desc limit ? offset ?"));
    condition.bindTo(query);
    query.addBindValue(pageRows);
    query.addBindValue(offset);
    if (!query.exec()) {
        qCWarning(lcStores).noquote() << "search alarms:" << query.lastError().text();
        total = 0;
        return 0;
    }
    QSqlQuery media(m_db);
    media.setForwardOnly(true);
    const bool withMedia = prepareMediaOfAlarm(media);
    array = new EventDBInfo[size_t(pageRows)];
    // Newest first from the query, oldest first in the array.
    int slot = pageRows;
    while (slot > 0 && query.next()) {
        EventDBInfo &record = array[--slot];
        readAlarmRow(query, record);
        if (withMedia)
            readMediaOfAlarm(media, record);
    }
    count = pageRows - slot;
    if (slot > 0) {
        for (int i = 0; i < count; ++i)
            array[i] = array[slot + i];
        for (int i = count; i < pageRows; ++i)
            array[i].init();
    }
    return count;
}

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
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QLatin1String(kAlarmColumns) + condition.where() + QStringLiteral(" order by alarmtime desc"));
    condition.bindTo(query);
    if (!query.exec()) {
        qCWarning(lcStores).noquote() << "search alarms:" << query.lastError().text();
        return 0;
    }
    QSqlQuery media(m_db);
    media.setForwardOnly(true);
    const bool withMedia = prepareMediaOfAlarm(media);
    array = new EventDBInfo[size_t(matching)];
    int read = 0;
    while (read < matching && query.next()) {
        readAlarmRow(query, array[read]);
        if (withMedia)
            readMediaOfAlarm(media, array[read]);
        ++read;
    }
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
    if (type == 300)
        condition.add(QStringLiteral("alarmtype in (50, 75, 100, 150, 180, 200)"));
    else
        condition.add(QStringLiteral("alarmtype = ?"), type);
    static const QRegularExpression date(QStringLiteral("[0-9]{4}-[0-9]{2}-[0-9]{2}"));
    if (date.match(start).hasMatch())
        condition.add(QStringLiteral("alarmtime >= ?"), start);
    if (date.match(end).hasMatch())
        condition.add(QStringLiteral("alarmtime <= ?"), end);
    const int rows = countWhere(condition);
    return qMax(0, rows);
}
