/*
 * Stores organisations, guests and visits in three tables over one Qt SQL connection.
 * Organisations form a tree through parentId, a guest points at one of them through org, and a
 * visit carries its own copy of the guest's data. The constructor opens the file and creates the
 * tables before other statements run, while the shared handle is made on demand and opened again
 * when found closed. Ids come from the caller: nextOrgId and nextPersonId propose one, and a
 * successful insert records it as issued. Character array fields become strings when bound and are
 * filled again when a row is read.
 */
#include "SqlVisitorDatabase.h"

#include "ServiceLifetime.h"
#include "SqlCondition.h"
#include "StoreRows.h"
#include "StoreText.h"
#include "StoresLog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cstring>

// Null until instance() first makes the handle, and null again after release().
SqlVisitorDatabase *SqlVisitorDatabase::s_instance = nullptr;

namespace {

// The error text lives in the query, so pass the one whose exec just failed, before it is used
// again.
void guestError(const QSqlQuery &query)
{
    qCWarning(lcStores).noquote() << "guest_db_error:" << query.lastError().text();
}

// Taking the field by array reference keeps its size in the type; a bare char pointer does not
// compile here.
template <int N>
QString fieldText(const char (&field)[N])
{
    return storeText(field);
}

} // namespace

SqlVisitorDatabase::SqlVisitorDatabase()
{
    open();
    createTables();
}

SqlVisitorDatabase::~SqlVisitorDatabase()
{
    close();
}

// Null is a possible answer: once ServiceLifetime is closed no new handle is made, though one that
// exists is still returned. The reopen branch opens the file only and does not run createTables
// again.
SqlVisitorDatabase *SqlVisitorDatabase::instance()
{
    if (!s_instance) {
        if (ServiceLifetime::isClosed())
            return nullptr;
        s_instance = new SqlVisitorDatabase;
    } else if (!s_instance->isOpen()) {
        s_instance->open();
    }
    return s_instance;
}

// Pointers handed out by instance() are dangling after this. Calling it with no handle does
// nothing, as deleting null is harmless.
void SqlVisitorDatabase::release()
{
    delete s_instance;
    s_instance = nullptr;
}

// An empty name stands for the default file, which is how the constructor, instance() and reopen()
// call it.
bool SqlVisitorDatabase::open(const QString &file)
{
    return openFile(connectionName(), file.isEmpty() ? fileName() : file);
}

void SqlVisitorDatabase::createTables()
{
    // "if not exists" lets this run on a filled file, but it also means that a column added here
    // does not reach a table already there. The autoincrement id only gives the stored order;
    // personId and orgId are the ids callers work with, and no constraint keeps them unique.
    createSchema({
        "create table if not exists table_person(id integer primary key autoincrement, personId integer, "
        "name varchar(64) not null, sex integer not null, org integer not null, type integer not null, "
        "certificate varchar(64) not null, company varchar(255) not null default '', characterCode BLOB, "
        "picturePath varchar(512), mark varchar(255) default '')",
        "create table if not exists vistorInfoTable(id integer primary key autoincrement, personId integer, "
        "name varchar(32), sex integer, type integer, certificate varchar(64), company varchar(255) default '', "
        "tovistorName varchar(32) default '', passReason integer default '', visitReason varchar(512) default '', "
        "visitTime varchar(32), picturePath varchar(256))",
        "create table if not exists orgtable(id integer primary key autoincrement, orgId integer, "
        "parentId integer, name varchar(128) not null, note varchar(128))",
    });
    // Comes last because it puts an index on table_person, which must exist by then.
    createGuestTables();
}

// False has two meanings: the handle was open already, or opening it failed.
bool SqlVisitorDatabase::reopen()
{
    if (isOpen())
        return false;
    return open();
}

void SqlVisitorDatabase::close()
{
    closeFile(connectionName());
}

int SqlVisitorDatabase::insertOrg(const QString &name, int orgId, int parentId)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("insert into orgtable(orgId, parentId, name) values(:orgId, :parentId, :name)"));
    query.bindValue(QStringLiteral(":orgId"), orgId);
    query.bindValue(QStringLiteral(":parentId"), parentId);
    query.bindValue(QStringLiteral(":name"), name);
    if (!query.exec()) {
        guestError(query);
        return -1;
    }
    // Marked only after the row is in, so a failed insert does not use up the id.
    markIssuedId(QStringLiteral("org"), orgId);
    return 0;
}

int SqlVisitorDatabase::deleteOrg(int orgId)
{
    QList<int> path;
    return deleteOrgTree(orgId, path);
}

// path holds the organisations being deleted above this one: a damaged tree
// whose parents run in a circle ends there instead of recursing for ever.
int SqlVisitorDatabase::deleteOrgTree(int orgId, QList<int> &path)
{
    // With 5 above 7 and 7 above 5, deleting 5 goes down to 7, meets 5 again in the path [5, 7]
    // and turns back; then 7 is deleted, then 5. An organisation that is its own parent ends the
    // same way.
    if (path.contains(orgId))
        return 0;
    path.append(orgId);
    // The children are read into a list first, so no select is still running on the table while
    // the calls below delete from it.
    QList<OrgDBInfo> children;
    selectOrgsByParent(children, orgId);
    for (const OrgDBInfo &child : qAsConst(children))
        deleteOrgTree(child.orgId, path);
    // Taken off again so that path holds the ancestors only, not organisations finished in a
    // neighbouring branch.
    path.removeLast();

    // An orgId that is not stored also gives 0, since deleting no row is not an error.
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("delete from orgtable where orgId = :orgId"));
    query.bindValue(QStringLiteral(":orgId"), orgId);
    if (!query.exec()) {
        guestError(query);
        return -1;
    }
    return 0;
}

// Appends to what the list already holds. A failed query adds nothing, so the caller cannot tell
// it from an empty table.
void SqlVisitorDatabase::selectOrgs(QList<OrgDBInfo> &orgs)
{
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("select orgId, parentId, name from orgtable order by id"))) {
        guestError(query);
        return;
    }
    while (query.next())
        orgs.append(OrgDBInfo{query.value(0).toInt(), query.value(1).toInt(), query.value(2).toString()});
}

// Gives the direct children only; deleteOrgTree and selectOrgSubtree call it level by level to
// walk the tree.
void SqlVisitorDatabase::selectOrgsByParent(QList<OrgDBInfo> &orgs, int parentId)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("select orgId, parentId, name from orgtable where parentId = :parentId order by id"));
    query.bindValue(QStringLiteral(":parentId"), parentId);
    if (!query.exec()) {
        guestError(query);
        return;
    }
    while (query.next())
        orgs.append(OrgDBInfo{query.value(0).toInt(), query.value(1).toInt(), query.value(2).toString()});
}

// Expects a statement that selects one max(). On an empty table that still yields a row, holding
// NULL, hence the isNull test. No value and a failed query both give 1; a maximum of 41 gives 42.
int SqlVisitorDatabase::nextId(const QString &statement)
{
    QSqlQuery query(m_db);
    if (!query.exec(statement) || !query.next() || query.isNull(0))
        return 1;
    return query.value(0).toInt() + 1;
}

int SqlVisitorDatabase::nextOrgId()
{
    // The larger of the two wins: if 8 and 9 were deleted and 7 is the highest left, the table
    // proposes 8 but the mark 9 proposes 10, so 10 is given. With neither rows nor mark the answer
    // is 1.
    return std::max(nextId(QStringLiteral("select max(orgId) from orgtable")),
                    lastIssuedId(QStringLiteral("org")) + 1);
}

int SqlVisitorDatabase::nextPersonId()
{
    // The table's maximum still counts where the mark is missing or lower than a stored personId.
    return std::max(nextId(QStringLiteral("select max(personId) from table_person")),
                    lastIssuedId(QStringLiteral("person")) + 1);
}

int SqlVisitorDatabase::insertPerson(const PersonDBInfo &person, int featureCount)
{
    // The clamp bounds how far the feature is read below. A negative count stores no feature
    // bytes.
    const int values = std::clamp(featureCount, 0, PersonDBInfo::maxFeatureValues);
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral(
        "insert into table_person(personId, name, sex, org, type, certificate, company, characterCode, picturePath) "
        "values(:personId, :name, :sex, :org, :type, :certificate, :company, :characterCode, :picturePath)"));
    query.bindValue(QStringLiteral(":personId"), person.personId);
    query.bindValue(QStringLiteral(":name"), fieldText(person.name));
    query.bindValue(QStringLiteral(":sex"), person.sex);
    query.bindValue(QStringLiteral(":org"), person.org);
    query.bindValue(QStringLiteral(":type"), person.type);
    query.bindValue(QStringLiteral(":certificate"), fieldText(person.certificate));
    query.bindValue(QStringLiteral(":company"), fieldText(person.company));
    // The explicit length keeps zero bytes inside the binary feature, where a conversion from a C
    // string would stop at the first one. At four bytes a value, 256 values make 1024 bytes.
    query.bindValue(QStringLiteral(":characterCode"), QByteArray(person.feature, values * 4));
    query.bindValue(QStringLiteral(":picturePath"), fieldText(person.picturePath));
    if (!query.exec()) {
        guestError(query);
        return -1;
    }
    markIssuedId(QStringLiteral("person"), person.personId);
    return 0;
}

// Removes every row with this personId. Visits stay, and so does the mark in idmark, which keeps
// the id from being proposed again.
int SqlVisitorDatabase::deletePerson(int personId)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("delete from table_person where personId = :personId"));
    query.bindValue(QStringLiteral(":personId"), personId);
    if (!query.exec()) {
        guestError(query);
        return -1;
    }
    return 0;
}

bool SqlVisitorDatabase::findPerson(PersonDBInfo &person, int personId)
{
    QSqlQuery query(m_db);
    // The order and limit settle which row counts if a personId was stored twice: the earliest
    // one.
    query.prepare(QStringLiteral(
        "select personId, name, sex, org, type, certificate, company, characterCode, picturePath "
        "from table_person where personId = :personId order by id limit 1"));
    query.bindValue(QStringLiteral(":personId"), personId);
    if (!query.exec()) {
        guestError(query);
        return false;
    }
    if (!query.next())
        return false;
    person.personId = query.value(0).toInt();
    setStoreText(person.name, query.value(1).toString());
    person.sex = query.value(2).toInt();
    person.org = query.value(3).toInt();
    person.type = query.value(4).toInt();
    setStoreText(person.certificate, query.value(5).toString());
    setStoreText(person.company, query.value(6).toString());
    const QByteArray feature = query.value(7).toByteArray();
    // A blob longer than the field is cut to the field's size. A shorter one overwrites only its
    // own length, and the bytes behind it keep what the caller had there.
    std::memcpy(person.feature, feature.constData(),
                size_t(std::min<int>(feature.size(), int(sizeof person.feature))));
    setStoreText(person.picturePath, query.value(8).toString());
    return true;
}

// Matches guests directly in this organisation, not those of organisations below it. On -1 the
// list is as it was.
int SqlVisitorDatabase::selectPersonsByOrg(QList<PersonDBInfo> &persons, int org)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral(
        "select personId, name, sex, org, type, certificate, company from table_person where org = :org order by id"));
    query.bindValue(QStringLiteral(":org"), org);
    if (!query.exec()) {
        guestError(query);
        return -1;
    }
    while (query.next()) {
        PersonDBInfo person;
        person.personId = query.value(0).toInt();
        setStoreText(person.name, query.value(1).toString());
        person.sex = query.value(2).toInt();
        person.org = query.value(3).toInt();
        person.type = query.value(4).toInt();
        setStoreText(person.certificate, query.value(5).toString());
        setStoreText(person.company, query.value(6).toString());
        persons.append(person);
    }
    return 0;
}

// The guest's details are written out in full instead of being looked up by personId later, so a
// visit stays readable after the guest is deleted.
void SqlVisitorDatabase::insertVisit(const VisitDBInfo &visit)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral(
        "insert into vistorInfoTable(personId, name, sex, type, certificate, company, tovistorName, passReason, "
        "visitReason, visitTime, picturePath) values(:personId, :name, :sex, :type, :certificate, :company, "
        ":tovistorName, :passReason, :visitReason, :visitTime, :picturePath)"));
    query.bindValue(QStringLiteral(":personId"), visit.personId);
    query.bindValue(QStringLiteral(":name"), fieldText(visit.name));
    query.bindValue(QStringLiteral(":sex"), visit.sex);
    query.bindValue(QStringLiteral(":type"), visit.type);
    query.bindValue(QStringLiteral(":certificate"), fieldText(visit.certificate));
    query.bindValue(QStringLiteral(":company"), fieldText(visit.company));
    query.bindValue(QStringLiteral(":tovistorName"), fieldText(visit.tovistorName));
    query.bindValue(QStringLiteral(":passReason"), visit.passReason);
    query.bindValue(QStringLiteral(":visitReason"), fieldText(visit.visitReason));
    query.bindValue(QStringLiteral(":visitTime"), fieldText(visit.visitTime));
    query.bindValue(QStringLiteral(":picturePath"), fieldText(visit.picturePath));
    if (!query.exec())
        guestError(query);
}

int SqlVisitorDatabase::selectVisits(const VisitSearchInfo &filter, VisitSearchInfo *&out, int &count)
{
    // An array already in out would be lost if it were overwritten, so the call stops here and
    // leaves out and count alone.
    if (out) {
        qCWarning(lcStores) << "buffer is not null";
        return 0;
    }
    if (!m_db.isOpen()) {
        qCWarning(lcStores) << "database is not prepared ok";
        return 0;
    }
    // Only filter fields that are set add a condition: id from 1, passReason above 0, texts when
    // not empty. Values go in through placeholders, so a quote in a name cannot change the
    // statement.
    SqlCondition condition;
    if (filter.id >= 1)
        condition.add(QStringLiteral("id = ?"), filter.id);
    if (filter.name[0])
        condition.add(QStringLiteral("name = ?"), fieldText(filter.name));
    if (filter.passReason > 0)
        condition.add(QStringLiteral("passReason = ?"), filter.passReason);
    // visitTime is text and is compared as text, so both limits, which are inclusive, must be
    // written in the stored format with leading zeros: "09:00" sorts before "10:00", but "9:00"
    // sorts after it.
    if (filter.from[0])
        condition.add(QStringLiteral("visitTime >= ?"), fieldText(filter.from));
    if (filter.to[0])
        condition.add(QStringLiteral("visitTime <= ?"), fieldText(filter.to));
    // Visits with equal times come with the later stored one first, which keeps the order stable
    // between calls.
    const QString statement = QStringLiteral(
        "select id, name, passReason, visitReason, visitTime from vistorInfoTable%1 order by visitTime desc, id desc")
        .arg(condition.where());
    qCDebug(lcStores).noquote() << statement;

    QSqlQuery query(m_db);
    query.prepare(statement);
    condition.bindTo(query);
    if (!query.exec()) {
        qCWarning(lcStores).noquote() << query.lastError().text();
        return 0;
    }
    // Columns are read by position, so the select list above and this function must change
    // together.
    return readRows(query, out, count, [](const QSqlQuery &row, VisitSearchInfo &visit) {
        visit.id = row.value(0).toInt();
        setStoreText(visit.name, row.value(1).toString());
        visit.passReason = row.value(2).toInt();
        setStoreText(visit.visitReason, row.value(3).toString());
        setStoreText(visit.visitTime, row.value(4).toString());
    });
}
