#include "StoreIds.h"

#include "LogText.h"
#include "StoresLog.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <climits>
#include <functional>

namespace {

std::atomic<int> s_lastNewId{INT_MAX};

// A table name cannot be bound; it must at least be a plain identifier.
bool isTableName(const QString &table)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(table).hasMatch();
}

// The rule itself: the ids after top while they stay within last, then
// the lowest free ones up to top (lowestFree(need, bound) finds up to need
// of them up to bound, ascending), as rows added one by one would take them.
// Empty when fewer than count are found.
using LowestFree = std::function<QList<int>(int need, qint64 bound)>;
QList<int> allocate(qint64 top, int count, int last, const LowestFree &lowestFree)
{
    if (count < 1 || last < 1)
        return {};
    top = std::max<qint64>(top, 0);
    QList<int> ids;
    for (qint64 id = top + 1; id <= last && ids.size() < count; ++id)
        ids << int(id);
    if (ids.size() < count)
        ids += lowestFree(count - ids.size(), std::min<qint64>(top, last));
    return ids.size() == count ? ids : QList<int>();
}

} // namespace

int selectLastId(const QSqlDatabase &db, const QString &table)
{
    if (!isTableName(table)) {
        qCWarning(lcStores).noquote() << "not a table name:" << logQuoted(table);
        return 0;
    }
    if (!db.isOpen())
        return 0;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("select id from %1 order by id desc limit 1").arg(table))) {
        qCWarning(lcStores).noquote() << query.lastError().text();
        return 0;
    }
    return query.next() ? query.value(0).toInt() : 0;
}

int lastNewId()
{
    return s_lastNewId.load();
}

void setLastNewId(int last)
{
    s_lastNewId.store(last > 0 ? last : INT_MAX);
}

QList<int> freeIds(const QSqlDatabase &db, const QString &table, int count)
{
    if (count < 1 || !isTableName(table) || !db.isOpen())
        return {};
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select coalesce(max(id), 0) from %1").arg(table)) || !query.next())
        return {};
    qint64 top = query.value(0).toLongLong();
    query.finish();
    // Only a store with an AUTOINCREMENT table has the sequence.
    if (query.prepare(QStringLiteral("select seq from sqlite_sequence where name = ?"))) {
        query.addBindValue(table);
        if (query.exec() && query.next())
            top = std::max(top, query.value(0).toLongLong());
        query.finish();
    }
    return allocate(top, count, lastNewId(), [&](int need, qint64 bound) -> QList<int> {
        // Each free stretch: before the first row, or after a row whose
        // successor is free, up to the next row or past bound. Rows come in
        // id order, so reading stops once enough are found.
        QList<int> ids;
        const qint64 end = bound + 1;
        const auto take = [&](qint64 from, qint64 to) {
            for (qint64 id = from; id <= std::min(to, bound) && ids.size() < need; ++id)
                ids << int(id);
        };
        if (!query.prepare(QStringLiteral("select coalesce(min(id), ?) from %1 where id >= 1").arg(table)))
            return {};
        query.addBindValue(end);
        if (!query.exec() || !query.next())
            return {};
        take(1, query.value(0).toLongLong() - 1);
        query.finish();
        if (!query.prepare(QStringLiteral("select a.id + 1, coalesce((select min(b.id) from %1 b where b.id > a.id), ?) "
                                          "from %1 a where a.id >= 1 and a.id < ? "
                                          "and not exists (select 1 from %1 c where c.id = a.id + 1) order by a.id")
                               .arg(table)))
            return {};
        query.addBindValue(end);
        query.addBindValue(bound);
        if (!query.exec())
            return {};
        while (ids.size() < need && query.next())
            take(query.value(0).toLongLong(), query.value(1).toLongLong() - 1);
        return ids;
    });
}

int freeId(const QSqlDatabase &db, const QString &table)
{
    const QList<int> ids = freeIds(db, table, 1);
    return ids.isEmpty() ? 0 : ids.first();
}

QList<int> freeIds(const QList<int> &taken, int count, int floor, int last)
{
    qint64 top = floor;
    for (int id : taken)
        top = std::max<qint64>(top, id);
    return allocate(top, count, last, [&](int need, qint64 bound) {
        QList<int> sorted = taken;
        std::sort(sorted.begin(), sorted.end());
        QList<int> ids;
        auto it = sorted.cbegin();
        for (qint64 id = std::max(floor, 0) + 1; id <= bound && ids.size() < need; ++id) {
            while (it != sorted.cend() && *it < id)
                ++it;
            if (it == sorted.cend() || *it != id)
                ids << int(id);
        }
        return ids;
    });
}
