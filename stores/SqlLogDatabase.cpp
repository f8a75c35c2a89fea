/*
 * Keeps users, roles and channel rights, along with the tables for logs, downloads, marks and
 * device files, in one SQLite file. The record methods turn a filter or record into a condition or
 * a value list and pass it to the run helpers, which prepare, bind, execute and log failures. One
 * shared instance, reached through instance(), holds the working connection, while
 * existingFileReadable and readAccounts open a file read-only on connections of their own.
 * Passwords pass through passwordToStore before they are written.
 */
#include "SqlLogDatabase.h"

#include "PasswordHash.h"
#include "ServiceLifetime.h"
#include "SqlCondition.h"
#include "StoreIds.h"
#include "StoreRows.h"
#include "StoreText.h"
#include "StoresLog.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Qt knows connections by name. The read-only probes below use other names so that they leave this
// connection alone.
const char *const kConnection = "sqlite_logs";
SqlLogDatabase *s_instance = nullptr;

// readUser and readRole take these columns by position, so the lists and the readers have to
// change together. The text ends with the table name because runSelect appends the where clause to
// it.
const char *const kUserColumns = "select id, name, password, remix, role, right, org, mark from table_user";
const char *const kRoleColumns = "select id, name, right, org, mark from table_role";

// A null column reads as 0 or as empty text. The password comes out in its stored form, which
// passwordToStore relies on when the record is written back.
void readUser(const QSqlQuery &query, UserDBInfo &user)
{
    user.id = query.value(0).toInt();
    setStoreText(user.name, query.value(1).toString());
    setStoreText(user.password, query.value(2).toString());
    user.remix = query.value(3).toInt();
    user.role = query.value(4).toInt();
    user.right = query.value(5).toInt();
    user.org = query.value(6).toInt();
    setStoreText(user.mark, query.value(7).toString());
}

void readRole(const QSqlQuery &query, RoleDBInfo &role)
{
    role.id = query.value(0).toInt();
    setStoreText(role.name, query.value(1).toString());
    role.right = query.value(2).toInt();
    role.org = query.value(3).toInt();
    setStoreText(role.mark, query.value(4).toString());
}

// An id below 1 and an empty name count as unset. With both unset the condition is empty, which
// lists all rows in a select but is refused by runDelete.
template <int N>
SqlCondition idNameCondition(int id, const char (&name)[N])
{
    SqlCondition condition;
    if (id >= 1)
        condition.add(QStringLiteral("id = ?"), id);
    if (name[0])
        condition.add(QStringLiteral("name = ?"), storeText(name));
    return condition;
}

} // namespace

// The first call creates the object, opens the default file and creates the tables. The result is
// null once the service lifetime is closed and no instance is left, so callers have to check it.
// It is also returned when opening failed; the methods then find isOpen() false.
SqlLogDatabase *SqlLogDatabase::instance()
{
    if (!s_instance) {
        if (ServiceLifetime::isClosed())
            return nullptr;
        s_instance = new SqlLogDatabase;
        s_instance->open();
        s_instance->createTables();
    } else if (!s_instance->isOpen()) {
        s_instance->open();
    }
    return s_instance;
}

// Pointers obtained from instance() dangle after this. A later instance() call builds a new object
// unless the service lifetime is closed.
void SqlLogDatabase::release()
{
    delete s_instance;
    s_instance = nullptr;
}

// Tells whether the file can be used as it is, without changing it. A missing file counts as
// readable and leaves reason unset; otherwise reason receives the error, or empty text on success.
// A database without table_user passes too.
bool SqlLogDatabase::existingFileReadable(const QString &fileName, QString *reason)
{
    const QString file = fileName.isEmpty() ? QStringLiteral("db_log.db") : fileName;
    const QFileInfo info(file);
    // exists() is false for a link whose target is missing. The second test sends such a link on
    // to the regular file check, which reports it, instead of taking it for a missing file.
    if (!info.exists() && !info.isSymLink())
        return true;
    const QString connection = QStringLiteral("sqlite_logs_probe");
    QString error;
    {
        // Closed, and its connection removed, when it goes.
        SqlLogDatabase probe;
        const auto describe = [](const QSqlError &e) { return e.databaseText().isEmpty() ? e.text() : e.databaseText(); };
        if (!info.isFile()) {
            error = QStringLiteral("not a regular file");
        } else if (!probe.openFileReadOnly(connection, file)) {
            error = describe(probe.m_db.lastError());
        } else {
            QSqlQuery query(probe.m_db);
            // SQLite does not read the file when it opens it, so a file that is no database is
            // found out only by a first query such as this one.
            if (!query.exec(QStringLiteral("select count(*) from sqlite_master where name = 'table_user'"))
                || !query.next()) {
                error = describe(query.lastError());
            } else if (query.value(0).toInt() > 0) {
                // Counting makes SQLite walk the table, so damaged pages there can show up as an
                // error now and not at a later login.
                QSqlQuery users(probe.m_db);
                if (!users.exec(QStringLiteral("select count(*) from table_user")) || !users.next())
                    error = describe(users.lastError());
            }
        }
    }
    if (reason)
        *reason = error;
    return error.isEmpty();
}

// Passes each user and then each role to the callbacks, and stops with false as soon as one of
// them returns false. Rows are handed over while reading, so on false the caller may already have
// received some and has to discard them. A missing file is a failure here.
bool SqlLogDatabase::readAccounts(const QString &fileName, const UserReader &user, const RoleReader &role)
{
    SqlLogDatabase probe;
    // The address of the probe makes the connection name differ between probes that exist at the
    // same time.
    if (!QFileInfo(fileName).isFile()
        || !probe.openFileReadOnly(QStringLiteral("sqlite_logs_accounts_%1").arg(quintptr(&probe)), fileName))
        return false;
    // A row that cannot be read ends the rows early, with an error.
    QSqlQuery userQuery(probe.m_db);
    userQuery.setForwardOnly(true);
    if (!probe.runSelect(userQuery, QLatin1String(kUserColumns), SqlCondition()))
        return false;
    UserDBInfo userRow;
    while (userQuery.next()) {
        // Each row starts from a fresh record, so nothing of the previous user can remain in it.
        userRow = UserDBInfo();
        readUser(userQuery, userRow);
        if (!user(userRow))
            return false;
    }
    // next() returns false both at the end and on an error. Without this test a list cut short
    // would pass for a complete one.
    if (userQuery.lastError().isValid())
        return false;
    // Ends the users statement so that it does not stay active while the roles are read.
    userQuery.finish();
    QSqlQuery roleQuery(probe.m_db);
    roleQuery.setForwardOnly(true);
    if (!probe.runSelect(roleQuery, QLatin1String(kRoleColumns), SqlCondition()))
        return false;
    RoleDBInfo roleRow;
    while (roleQuery.next()) {
        roleRow = RoleDBInfo();
        readRole(roleQuery, roleRow);
        if (!role(roleRow))
            return false;
    }
    return !roleQuery.lastError().isValid();
}

namespace {

// Each statement does nothing if its table is already there, so the schema can run at every start.
// For the same reason a column changed here does not reach an existing file.
const char *const kSchema[] = {
    "create table if not exists table_log (id integer primary key autoincrement, devid integer, "
    "chanid integer, type integer not null, alarmtime varchar(32) not null, user varchar(32), "
    "log varchar(512), favorite integer)",
    "create table if not exists table_role (id integer primary key autoincrement, name varchar(32) not null, "
    "right integer not null default 0, org integer not null default 0, mark varchar(64))",
    "create table if not exists table_user (id integer primary key autoincrement, name varchar(32) not null, "
    "password varchar(64), remix integer default 0, role integer not null default 0, "
    "right integer not null default 0, org integer not null default 0, mark varchar(64))",
    "create table if not exists table_chanright (id integer primary key autoincrement, type integer default 0, "
    "roleid integer default 0, userid integer default 0, chanid integer default 0, devid integer default 0, "
    "mark varchar(64))",
    "create table if not exists table_download (id integer primary key autoincrement, name varchar(256) not null, "
    "time varchar(64) not null, start integer not null default 0, stop integer not null default 0, "
    "pos integer default 0, chanid integer default 0, devid integer default 0, path varchar(64))",
    "create table if not exists table_mark (id integer primary key autoincrement, devid integer not null default 0, "
    "chanid integer not null default 0, time varchar(64) not null default '', mark varchar(256))",
    "create table if not exists table_searchlog (id integer primary key autoincrement, "
    "devid integer not null default 0, chanid integer not null default 0, tmbegin varchar(64) not null default '', "
    "tmend varchar(64) not null default '', alarmtype integer not null default 0, "
    "dealtype integer not null default 0, mark varchar(256))",
    "create table if not exists table_keep (id integer primary key autoincrement, name varchar(256) not null, "
    "time varchar(64) not null, path varchar(64))",
    "create table if not exists table_devicefile (id integer primary key autoincrement, "
    "devid integer not null, path varchar(512) not null, unique (devid, path))",
};

} // namespace

SqlLogDatabase::SqlLogDatabase() = default;

SqlLogDatabase::~SqlLogDatabase() = default;

// An empty name means db_log.db in the working directory. existingFileReadable uses the same
// default and has to stay in step, or it would check a different file.
bool SqlLogDatabase::open(const QString &fileName)
{
    return openFile(QLatin1String(kConnection), fileName.isEmpty() ? QStringLiteral("db_log.db") : fileName);
}

bool SqlLogDatabase::createTables()
{
    return createSchema(kSchema);
}

QStringList SqlLogDatabase::schema()
{
    return statementList(kSchema);
}

// Empties seven of the nine tables and keeps table_user and table_role, so accounts survive while
// the channel rights go. A table that fails is logged and the others are still cleared.
void SqlLogDatabase::clearAll()
{
    if (!isOpen())
        return;
    static const char *const tables[] = {"table_chanright", "table_devicefile", "table_download", "table_keep",
                                         "table_log", "table_mark", "table_searchlog"};
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    for (const char *table : tables) {
        if (!query.exec(QStringLiteral("delete from ") + QLatin1String(table)))
            qCWarning(lcStores).noquote() << "clear" << table << query.lastError().text();
    }
}

// Returns the highest id, or 0 for an empty table, a closed database, a failed query or a name
// that is not listed. A table name cannot be bound as a value and is put into the SQL text, so
// only the names listed here are let through.
int SqlLogDatabase::selectLastId(const QString &table)
{
    static const QStringList tables = {
        QStringLiteral("table_log"),      QStringLiteral("table_role"),     QStringLiteral("table_user"),
        QStringLiteral("table_chanright"), QStringLiteral("table_download"), QStringLiteral("table_mark"),
        QStringLiteral("table_searchlog"), QStringLiteral("table_keep")};
    if (!isOpen() || !tables.contains(table))
        return 0;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select id from %1 order by id desc limit 1").arg(table)) || !query.next())
        return 0;
    return query.value(0).toInt();
}

// The select methods overwrite the caller's pointer, so a buffer still held there is refused. The
// untyped pointer lets one check serve users and roles alike.
bool SqlLogDatabase::checkReadable(const void *array)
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

// Joins columns, where clause and tail into one statement and leaves the query before its first
// row. It does not test isOpen(); callers do so through checkReadable or by opening the file
// themselves.
bool SqlLogDatabase::runSelect(QSqlQuery &query, const QString &columns, const SqlCondition &condition,
                               const QString &tail)
{
    if (!query.prepare(columns + condition.where() + tail)) {
        qCWarning(lcStores).noquote() << "select:" << query.lastError().text();
        return false;
    }
    // Binding has to follow prepare, because preparing a statement discards the values bound
    // before.
    condition.bindTo(query);
    if (!query.exec()) {
        qCWarning(lcStores).noquote() << "select:" << query.lastError().text();
        return false;
    }
    return true;
}

// True means that the statement ran, even if no row matched. The table name goes into the SQL as
// it is, so callers pass fixed names.
bool SqlLogDatabase::runDelete(const QString &table, const SqlCondition &condition)
{
    if (!isOpen())
        return false;
    // A filter that sets nothing would address every row.
    if (condition.isEmpty()) {
        qCWarning(lcStores).noquote() << "delete from" << table << "refused: the filter sets no condition";
        return false;
    }
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("delete from ") + table + condition.where())) {
        qCWarning(lcStores).noquote() << "delete:" << query.lastError().text();
        return false;
    }
    condition.bindTo(query);
    if (!query.exec()) {
        qCWarning(lcStores).noquote() << "delete:" << query.lastError().text();
        return false;
    }
    return true;
}

// Values are bound in the order of the marks in the statement. False stands for no row but also
// for a closed database or a failed statement, so it does not prove that the row is absent.
bool SqlLogDatabase::runExists(const QString &statement, const QVariantList &values)
{
    if (!isOpen())
        return false;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(statement)) {
        qCWarning(lcStores).noquote() << "find:" << query.lastError().text();
        return false;
    }
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        qCWarning(lcStores).noquote() << "find:" << query.lastError().text();
        return false;
    }
    return query.next();
}

// Adds a row under an id chosen here and not by SQLite. The values must match the columns in
// number and order; newId is written only on success.
bool SqlLogDatabase::runInsert(const QString &table, const QStringList &columns, const QVariantList &values,
                               int *newId)
{
    if (!isOpen())
        return false;
    const int id = freeId(m_db, table);
    if (id < 1) {
        qCWarning(lcStores).noquote() << "insert: no free id in" << table;
        return false;
    }
    QStringList marks;
    // The loop runs once more than there are columns, because id comes first: for name and right
    // the statement ends in (id, name, right) values (?, ?, ?).
    for (int i = 0; i <= columns.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("insert into %1 (id, %2) values (%3)")
                           .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))))) {
        qCWarning(lcStores).noquote() << "insert:" << query.lastError().text();
        return false;
    }
    query.addBindValue(id);
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        qCWarning(lcStores).noquote() << "insert:" << query.lastError().text();
        return false;
    }
    if (newId)
        *newId = id;
    return true;
}

// The values follow the marks, so the one for the where clause comes last. True means that the
// statement ran; an id that is not in the table gives true as well.
bool SqlLogDatabase::runUpdate(const QString &statement, const QVariantList &values)
{
    if (!isOpen()) {
        qCWarning(lcStores).noquote() << "update:" << m_db.lastError().text();
        return false;
    }
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(statement)) {
        qCWarning(lcStores).noquote() << "update:" << query.lastError().text();
        return false;
    }
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        qCWarning(lcStores).noquote() << "update:" << query.lastError().text();
        return false;
    }
    return true;
}

// --- users ---

int SqlLogDatabase::selectUsers(const UserDBInfo &filter, UserDBInfo *&array, int &count)
{
    if (!checkReadable(array))
        return 0;
    // A filter with no id, name or role lists all users. Role 0 counts as unset here, whereas
    // findUser compares it like any other role.
    SqlCondition condition;
    if (filter.id >= 1)
        condition.add(QStringLiteral("id = ?"), filter.id);
    if (filter.name[0])
        condition.add(QStringLiteral("name = ?"), storeText(filter.name));
    if (filter.role > 0)
        condition.add(QStringLiteral("role = ?"), filter.role);
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!runSelect(query, QLatin1String(kUserColumns), condition))
        return 0;
    return readRows(query, array, count, readUser);
}

void SqlLogDatabase::releaseUsers(UserDBInfo *array, int count)
{
    releaseRecordBuffer(array, count);
}

// Returns the text to write to the password column. It stays as it is only when it looks hashed
// and is exactly what this user's row already holds, so saving a record read by selectUsers does
// not hash its password twice. Anything else is hashed, including a typed text that merely looks
// like a hash or the hash of another user.
QString SqlLogDatabase::passwordToStore(const UserDBInfo &user)
{
    const QString text = storeText(user.password);
    if (user.id >= 1 && PasswordHash::isHashed(text)
        && runExists(QStringLiteral("select id from table_user where id = ? and password = ? limit 1"),
                     {user.id, text}))
        return text;
    return PasswordHash::hash(text);
}

// Refuses a user whose name and role are both taken; the same name under another role is accepted.
// The record is changed only on success.
bool SqlLogDatabase::insertUser(UserDBInfo &user)
{
    // findUser also returns false on a closed database, hence the separate test.
    if (findUser(user) || !isOpen())
        return false;
    const QString stored = passwordToStore(user);
    int id = 0;
    const bool ok = runInsert(QStringLiteral("table_user"),
                              {QStringLiteral("name"), QStringLiteral("password"), QStringLiteral("remix"),
                               QStringLiteral("role"), QStringLiteral("right"), QStringLiteral("org"),
                               QStringLiteral("mark")},
                              {storeText(user.name), stored, user.remix, user.role, user.right, user.org,
                               storeText(user.mark)},
                              &id);
    if (!ok)
        return false;
    // The record now holds the stored form, so passing it to updateUser later keeps the hash
    // instead of hashing it again.
    setStoreText(user.password, stored);
    user.id = id;
    return true;
}

// Rewrites all columns of the row with this id, so a record filled only in part would wipe the
// rest; read it with selectUsers first.
bool SqlLogDatabase::updateUser(UserDBInfo &user)
{
    // This has to run before the update, since it compares the password with the row as it still
    // stands.
    const QString stored = passwordToStore(user);
    const bool ok = runUpdate(QStringLiteral("update table_user set name = ?, password = ?, remix = ?, role = ?, "
                                             "right = ?, org = ?, mark = ? where id = ?"),
                              {storeText(user.name), stored, user.remix, user.role, user.right, user.org,
                               storeText(user.mark), user.id});
    if (ok)
        setStoreText(user.password, stored);
    return ok;
}

// Removes rows of table_user alone; channel rights that name the user are deleted through
// deleteChanRights.
bool SqlLogDatabase::deleteUsers(const UserDBInfo &filter)
{
    return runDelete(QStringLiteral("table_user"), idNameCondition(filter.id, filter.name));
}

// Looks for the name and role together and ignores the id of the record.
bool SqlLogDatabase::findUser(const UserDBInfo &user)
{
    return runExists(QStringLiteral("select id from table_user where name = ? and role = ? limit 1"),
                     {storeText(user.name), user.role});
}

// Finds the name under any role, which is stricter than the name and role check of findUser.
bool SqlLogDatabase::userNameExists(const QString &name)
{
    if (name.isEmpty())
        return false;
    return runExists(QStringLiteral("select id from table_user where name = ? limit 1"), {name});
}

// Sets the right on the user rows that have this role. The row in table_role is not touched;
// updateRole changes that one.
bool SqlLogDatabase::updateRoleRight(int right, int role)
{
    return runUpdate(QStringLiteral("update table_user set right = ? where role = ?"), {right, role});
}

// The counterpart of passwordToStore: a typed password is checked against the stored text here and
// not by comparing the two. The stored text comes first.
bool SqlLogDatabase::verifyPassword(const QString &stored, const QString &typed)
{
    return PasswordHash::verify(stored, typed);
}

// --- roles ---

int SqlLogDatabase::selectRoles(const RoleDBInfo &filter, RoleDBInfo *&array, int &count)
{
    if (!checkReadable(array))
        return 0;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // With neither id nor name set, all roles are listed.
    if (!runSelect(query, QLatin1String(kRoleColumns), idNameCondition(filter.id, filter.name)))
        return 0;
    return readRows(query, array, count, readRole);
}

void SqlLogDatabase::releaseRoles(RoleDBInfo *array, int count)
{
    releaseRecordBuffer(array, count);
}

// A role name may occur once, whatever its right or org. The new id is put into the record only
// after the row is written.
bool SqlLogDatabase::insertRole(RoleDBInfo &role)
{
    if (findRoleByName(role) || !isOpen())
        return false;
    int id = 0;
    if (!runInsert(QStringLiteral("table_role"),
                   {QStringLiteral("name"), QStringLiteral("right"), QStringLiteral("org"), QStringLiteral("mark")},
                   {storeText(role.name), role.right, role.org, storeText(role.mark)}, &id))
        return false;
    role.id = id;
    return true;
}

// Replaces all four columns of the row. Users keep the right in their own rows, so a changed right
// reaches them only through updateRoleRight.
bool SqlLogDatabase::updateRole(const RoleDBInfo &role)
{
    return runUpdate(QStringLiteral("update table_role set name = ?, right = ?, org = ?, mark = ? where id = ?"),
                     {storeText(role.name), role.right, role.org, storeText(role.mark), role.id});
}

// Users that have the role keep its number, and their rows stay as they are.
bool SqlLogDatabase::deleteRoles(const RoleDBInfo &filter)
{
    return runDelete(QStringLiteral("table_role"), idNameCondition(filter.id, filter.name));
}

bool SqlLogDatabase::findRoleByName(const RoleDBInfo &role)
{
    return runExists(QStringLiteral("select id from table_role where name = ? limit 1"), {storeText(role.name)});
}

// Does the same lookup as findRoleByName for a plain text, but answers false for an empty name
// without a query.
bool SqlLogDatabase::roleNameExists(const QString &name)
{
    if (name.isEmpty())
        return false;
    return runExists(QStringLiteral("select id from table_role where name = ? limit 1"), {name});
}

// --- channel rights ---

bool SqlLogDatabase::deleteChanRights(const ChanRightDBInfo &filter)
{
    SqlCondition condition;
    if (filter.id >= 1)
        condition.add(QStringLiteral("id = ?"), filter.id);
    if (filter.type > 0)
        condition.add(QStringLiteral("type = ?"), filter.type);
    // For roleid and userid zero is a value, and only a negative number leaves them out, while id
    // and type treat zero as unset. Type 1, roleid 3 and userid -1 delete the rows with type 1 and
    // roleid 3 for any user.
    if (filter.roleid >= 0)
        condition.add(QStringLiteral("roleid = ?"), filter.roleid);
    if (filter.userid >= 0)
        condition.add(QStringLiteral("userid = ?"), filter.userid);
    // The logged text shows question marks in place of the values. It is written before runDelete
    // decides, so it also appears for a delete that is then refused.
    qCDebug(lcStores).noquote() << "delete from table_chanright" + condition.where();
    return runDelete(QStringLiteral("table_chanright"), condition);
}
