/*
 * Remembers the largest id issued per kind and reads an organisation's guests as a count, a page
 * or a list of ids. The inserts raise the mark through markIssuedId and the next-id methods read
 * it back through lastIssuedId, so both sides must use the same kind strings. Count and page
 * filter on the same org column, so a caller can work out pages from the count. selectOrgSubtree
 * supplies the ids for work on a whole branch, as the guest queries look at one organisation each.
 */
#include "SqlVisitorDatabase.h"

#include "SqliteReader.h"
#include "StoreText.h"
#include "StoresLog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace {

void guestError(const QSqlQuery &query)
{
    qCWarning(lcStores).noquote() << "guest_db_error:" << query.lastError().text();
}

} // namespace

// idmark keeps the largest id ever given per kind, so that deleting the
// newest guest or organisation does not hand its id out again.
void SqlVisitorDatabase::createGuestTables()
{
    // The index on org and id lets the queries below find an organisation's guests already in
    // stored order, without a separate sort.
    createSchema({
        "create table if not exists idmark(kind varchar(16) primary key, lastId integer not null)",
        "create index if not exists table_person_org on table_person(org, id)",
    });
}

// No mark and a failed query both give 0, so the callers' plus one starts at 1.
int SqlVisitorDatabase::lastIssuedId(const QString &kind)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("select lastId from idmark where kind = :kind"));
    query.bindValue(QStringLiteral(":kind"), kind);
    if (!query.exec() || !query.next())
        return 0;
    return query.value(0).toInt();
}

void SqlVisitorDatabase::markIssuedId(const QString &kind, int id)
{
    QSqlQuery query(m_db);
    // The primary key on kind turns a second insert into an update, and max() keeps the mark from
    // falling: with 9 stored, marking 5 leaves 9.
    query.prepare(QStringLiteral("insert into idmark(kind, lastId) values(:kind, :id) "
                                 "on conflict(kind) do update set lastId = max(lastId, excluded.lastId)"));
    query.bindValue(QStringLiteral(":kind"), kind);
    query.bindValue(QStringLiteral(":id"), id);
    if (!query.exec())
        guestError(query);
}

int SqlVisitorDatabase::countPersonsByOrg(int org)
{
    SqliteReader reader(m_db, "select count(*) from table_person where org = ?1");
    if (!reader.isValid())
        return -1;
    reader.bind(1, org);
    // count(*) yields a row even when no guest matches, so no row here means a failure.
    if (!reader.next())
        return -1;
    return reader.intValue(0);
}

int SqlVisitorDatabase::selectPersonsPage(QList<GuestPageRow> &rows, int org, int first, int count)
{
    SqliteReader reader(m_db, "select personId, name, sex, certificate, company from table_person "
                              "where org = ?1 order by id limit ?2 offset ?3");
    if (!reader.isValid())
        return -1;
    reader.bind(1, org);
    // SQLite takes a negative limit as no limit at all; raised to 0 it gives an empty page
    // instead. First 20 and count 10 give the 21st to the 30th guest.
    reader.bind(2, std::max(count, 0));
    reader.bind(3, std::max(first, 0));
    while (reader.next()) {
        GuestPageRow row;
        row.personId = reader.intValue(0);
        row.name = reader.text(1);
        row.sex = reader.intValue(2);
        row.certificate = reader.text(3);
        row.company = reader.text(4);
        rows.append(row);
    }
    // next() ends the loop both at the last row and on an error; failed() tells them apart. Rows
    // read before an error stay in the list.
    return reader.failed() ? -1 : 0;
}

QList<int> SqlVisitorDatabase::selectPersonIdsByOrg(int org)
{
    QList<int> ids;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("select personId from table_person where org = :org order by id"));
    query.bindValue(QStringLiteral(":org"), org);
    if (!query.exec()) {
        guestError(query);
        return ids;
    }
    while (query.next())
        ids.append(query.value(0).toInt());
    return ids;
}

QList<int> SqlVisitorDatabase::selectOrgSubtree(int orgId)
{
    QList<int> ids{orgId};
    // Breadth first; a damaged tree whose parents run in a circle stops at
    // the organisations already taken.
    for (int i = 0; i < ids.size(); ++i) {
        // The list is result and queue in one, and its size is checked anew each round: with 2 and
        // 3 under 1 and 4 under 2 it grows to 1, 2, 3, 4.
        QList<OrgDBInfo> children;
        selectOrgsByParent(children, ids.at(i));
        for (const OrgDBInfo &child : qAsConst(children)) {
            if (!ids.contains(child.orgId))
                ids.append(child.orgId);
        }
    }
    return ids;
}
