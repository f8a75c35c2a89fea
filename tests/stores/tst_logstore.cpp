/*
 * Exercises the user, role, log and channel-right tables of the SQLite store, partly through
 * SqlLogDatabase and partly by reading or planting rows over a second connection to the same
 * db_log.db. Each test runs between init(), which sets up a new working directory and a cheap hash
 * count, and cleanup(), which releases the store singleton before the directory goes. Records are
 * plain structs that the store writes back into: an insert fills in the id and, for a user,
 * replaces the typed password by its hash. A select allocates an array for the caller, who copies
 * out what it needs and then hands the array to the matching release call.
 */
#include "PasswordHash.h"
#include "SqlLogDatabase.h"
#include "StoreText.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <climits>
#include <memory>

namespace {

// The password goes in as typed text; hashing is left to insertUser(). The default right of 0x1
// serves the tests that don't look at rights.
UserDBInfo user(const QString &name, const QString &password, int role, int right = 0x1)
{
    UserDBInfo info;
    setStoreText(info.name, name);
    setStoreText(info.password, password);
    info.role = role;
    info.right = right;
    return info;
}

// The id is known only after insertRole() has filled it in, so a user that refers to the role has
// to be built after that insert.
RoleDBInfo role(const QString &name, int right)
{
    RoleDBInfo info;
    setStoreText(info.name, name);
    info.right = right;
    return info;
}

// A second connection on the store's file.
class RawDb
{
public:
    // The connection name "raw" is fixed, so only one RawDb may be alive at a time: addDatabase()
    // with a name in use replaces the earlier connection. A failed open isn't reported here; it
    // shows as exec() returning false or value() returning a null QVariant.
    explicit RawDb(const QString &file = QStringLiteral("db_log.db"))
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        m_db.setDatabaseName(file);
        m_db.open();
    }
    ~RawDb()
    {
        m_db.close();
        // The member is itself a handle on the connection. It has to be emptied before
        // removeDatabase(), or Qt finds the connection still in use.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    }
    // Gives the first column of the first row, or a null QVariant when the statement fails or
    // finds nothing. The query is local, so its statement is closed on return and holds no read
    // lock while the store writes.
    QVariant value(const QString &sql)
    {
        QSqlQuery query(m_db);
        return query.exec(sql) && query.next() ? query.value(0) : QVariant();
    }
    bool exec(const QString &sql)
    {
        QSqlQuery query(m_db);
        return query.exec(sql);
    }

private:
    QSqlDatabase m_db;
};

} // namespace

// Qt Test finds the private slots by name: init and cleanup surround each test, and a slot ending
// in _data feeds the slot of the same name without the suffix. Renaming one of such a pair cuts
// the test off from its rows.
class tst_LogStore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void passwordForms_data();
    void passwordForms();
    void storedFormsFitTheField();
    void usersAreStoredWithHashedPasswords();
    void olderPlainPasswordIsRehashedAtTheNextSave();
    void typedPasswordsAreAlwaysHashed_data();
    void typedPasswordsAreAlwaysHashed();
    void emptyStoreAndFileMode();
    void userDuplicatesAndFilters();
    void rolesAndTheirRights();
    void newIdsStayReadable_data();
    void newIdsStayReadable();
    void deletesRefuseAnEmptyFilter();
    void channelRights_data();
    void channelRights();
    void selectRefusesAFilledBuffer();
    void replacedFileAfterReleaseThenClearAll();

private:
    // Replaced in init() and dropped in cleanup(), so no database file is carried from one data
    // row to the next.
    std::unique_ptr<TempWorkDir> m_dir;
};

// Runs before every test function and again before every data row. The directory comes first
// because the tests reach db_log.db by a relative name.
void tst_LogStore::init()
{
    m_dir.reset(new TempWorkDir);
    // Stored users take a cheaper hash; the count travels in the value.
    PasswordHash::setDefaultIterations(1000);
}

// Qt Test calls this after a failed check too, so a test that returns early leaves neither an open
// store nor a lowered hash count to the next one.
void tst_LogStore::cleanup()
{
    // Zero brings back the built-in count, which storedFormsFitTheField() expects to be 100000.
    PasswordHash::setDefaultIterations(0);
    // The store has to let go of its file before the directory is removed. The next instance()
    // call then starts on a new file.
    SqlLogDatabase::release();
    m_dir.reset();
}

// Fewer iterations keep the table fast; the count travels in the value.
void tst_LogStore::passwordForms_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    // Qt Test calls a _data function before init(), so the lowered default isn't in force here and
    // the count of 1000 has to be passed explicitly.
    const QString current = PasswordHash::hash(QStringLiteral("s3cret-ü"), 1000);
    const QString legacy = PasswordHash::legacyHash(QStringLiteral("s3cret-ü"));
    // An empty password still gives a full stored form. It must accept empty input, while the hash
    // of a real password must refuse it.
    const QString ofEmpty = PasswordHash::hash(QString(), 1000);
    QTest::newRow("current form") << current << QStringLiteral("s3cret-ü") << true;
    QTest::newRow("current form, wrong") << current << QStringLiteral("s3cret-u") << false;
    QTest::newRow("current form, empty typed") << current << QString() << false;
    QTest::newRow("current form of an empty password") << ofEmpty << QString() << true;
    // Typing the stored text itself must fail. It would succeed if a failed hash check fell back
    // to comparing the two strings.
    QTest::newRow("current form, stored text typed") << current << current << false;
    QTest::newRow("single SHA-256") << legacy << QStringLiteral("s3cret-ü") << true;
    QTest::newRow("single SHA-256, wrong") << legacy << QStringLiteral("secret") << false;
    QTest::newRow("plain") << QStringLiteral("admin123") << QStringLiteral("admin123") << true;
    QTest::newRow("plain, wrong") << QStringLiteral("admin123") << QStringLiteral("admin12") << false;
    QTest::newRow("plain, case differs") << QStringLiteral("admin123") << QStringLiteral("ADMIN123") << false;
    QTest::newRow("plain, empty typed") << QStringLiteral("admin123") << QString() << false;
    // The prefix matches, but "x" is no iteration count, so the value doesn't parse as a stored
    // form and is compared as plain text.
    QTest::newRow("damaged marker is plain") << QStringLiteral("$pb2$x$y$z") << QStringLiteral("$pb2$x$y$z")
                                             << true;

    // Known answers, computed apart from this code (PBKDF2-HMAC-SHA256 with
    // salt 01..0c, 1000 rounds, 24-byte key; SHA-256 of salt 20..28 and the
    // password): a check that ran fewer rounds, or a single digest, fails them.
    const QString known = QStringLiteral("correct horse ü");
    QTest::newRow("known answer, current form")
        << QStringLiteral("$pb2$1000$AQIDBAUGBwgJCgsM$cO+nRewJyF2dh5tZqKygQbzbY/ThbFHy") << known << true;
    // Salt and key are those of the row above, only the count is 1 instead of 1000. The key
    // derived with one round differs, so the password is refused, which shows that the count is
    // read from the stored value.
    QTest::newRow("known answer, current form, count altered")
        << QStringLiteral("$pb2$1$AQIDBAUGBwgJCgsM$cO+nRewJyF2dh5tZqKygQbzbY/ThbFHy") << known << false;
    // This key does belong to one round, so it is accepted: verification applies the count it
    // finds and sets no lower limit of its own.
    QTest::newRow("known answer, one round")
        << QStringLiteral("$pb2$1$AQIDBAUGBwgJCgsM$ivx6DMHmtagClYa2DqzWFDaufYaQMLzh") << known << true;
    QTest::newRow("known answer, single SHA-256")
        << QStringLiteral("$s2$ICEiIyQlJico$yEcPHO4tkBuUoxBhyF89qFOJv1TfBvnSvrDMi/Ml8+U") << known << true;
}

void tst_LogStore::passwordForms()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    // The call is static and works on the two strings alone, so the table runs without opening a
    // database.
    QCOMPARE(SqlLogDatabase::verifyPassword(stored, typed), accepted);
}

// Checks that each form stays within 63 characters, which matters because a stored value that was
// cut short could no longer be verified.
void tst_LogStore::storedFormsFitTheField()
{
    // Without a count argument hash() uses the default, here the 1000 set in init().
    QVERIFY(PasswordHash::hash(QStringLiteral("same")).startsWith(QStringLiteral("$pb2$1000$")));
    // The client's own count.
    PasswordHash::setDefaultIterations(0);
    const QString a = PasswordHash::hash(QStringLiteral("same"));
    const QString b = PasswordHash::hash(QStringLiteral("same"), 1000000);  // the widest count
    // In the layout of the known answers above, "$pb2$100000$" takes 12 characters, the salt 16,
    // the separator 1 and the key 32, which makes 61. The seven-digit count below brings it to 62,
    // one short of the limit.
    QVERIFY2(a.size() <= 63, qPrintable(a));
    QVERIFY2(b.size() <= 63, qPrintable(b));
    QVERIFY(a.startsWith(QStringLiteral("$pb2$100000$")));
    QVERIFY(PasswordHash::isCurrentForm(a));
    QVERIFY(PasswordHash::legacyHash(QStringLiteral("x")).size() <= 63);
    // The older form counts as hashed but not as current. Code that decides whether to rehash
    // needs isCurrentForm(), as isHashed() would let the older form stay.
    QVERIFY(!PasswordHash::isCurrentForm(PasswordHash::legacyHash(QStringLiteral("x"))));
    QVERIFY(PasswordHash::isHashed(PasswordHash::legacyHash(QStringLiteral("x"))));
    // A fresh salt each time.
    QVERIFY(a != PasswordHash::hash(QStringLiteral("same")));
}

// Follows one password through insert, an edit that leaves it alone and an edit that changes it.
// The table holds a single row throughout, so the raw selects need no where clause.
void tst_LogStore::usersAreStoredWithHashedPasswords()
{
    SqlLogDatabase *store = SqlLogDatabase::instance();
    UserDBInfo admin = user(QStringLiteral("admin"), QStringLiteral("Adm1n!"), 1, 0x3fff);
    QVERIFY(store->insertUser(admin));
    QVERIFY(admin.id > 0);
    // The record no longer holds the typed text.
    QVERIFY(PasswordHash::isCurrentForm(storeText(admin.password)));

    // A separate connection sees only committed data, so these reads also show that the insert has
    // reached the file.
    RawDb raw;
    const QString stored = raw.value(QStringLiteral("select password from table_user")).toString();
    QVERIFY(!stored.contains(QStringLiteral("Adm1n!")));
    QVERIFY(SqlLogDatabase::verifyPassword(stored, QStringLiteral("Adm1n!")));

    // The user editor writes the loaded stored value back when the password
    // was not retyped.
    UserDBInfo *array = nullptr;
    int count = 0;
    QCOMPARE(store->selectUsers(UserDBInfo(), array, count), 1);
    // The record is copied by value because releaseUsers() gives up the array it lives in.
    UserDBInfo edited = array[0];
    store->releaseUsers(array, count);
    setStoreText(edited.mark, QStringLiteral("renamed"));
    QVERIFY(store->updateUser(edited));
    // The whole string is compared, not just verified: a rehash would draw a new salt and give a
    // different text for the same password.
    QCOMPARE(raw.value(QStringLiteral("select password from table_user")).toString(), stored);
    QVERIFY(SqlLogDatabase::verifyPassword(storeText(edited.password), QStringLiteral("Adm1n!")));

    // This text differs from what the row holds, so updateUser() takes it as newly typed and
    // hashes it.
    setStoreText(edited.password, QStringLiteral("N3w"));
    QVERIFY(store->updateUser(edited));
    const QString changed = raw.value(QStringLiteral("select password from table_user")).toString();
    QVERIFY(SqlLogDatabase::verifyPassword(changed, QStringLiteral("N3w")));
    QVERIFY(!SqlLogDatabase::verifyPassword(changed, QStringLiteral("Adm1n!")));
}

void tst_LogStore::olderPlainPasswordIsRehashedAtTheNextSave()
{
    // The store is opened before the raw insert, since it is the store that creates table_user in
    // the new file.
    SqlLogDatabase *store = SqlLogDatabase::instance();
    RawDb raw;
    QVERIFY(raw.exec(QStringLiteral("insert into table_user (name, password, role, right) values "
                                    "('old', 'plain-pw', 1, 1)")));
    // Fields left at their defaults don't narrow the search, so only the name counts.
    UserDBInfo filter;
    setStoreText(filter.name, QStringLiteral("old"));
    UserDBInfo *array = nullptr;
    int count = 0;
    QCOMPARE(store->selectUsers(filter, array, count), 1);
    // A plain value has to verify before it is converted, otherwise its user could not log in
    // until someone saved the record.
    QVERIFY(SqlLogDatabase::verifyPassword(storeText(array[0].password), QStringLiteral("plain-pw")));
    UserDBInfo loaded = array[0];
    store->releaseUsers(array, count);

    // Nothing in the record was changed. The password equals the row's stored value, yet it is
    // hashed here because that value isn't in the current form; a value already in that form is
    // kept as it is.
    QVERIFY(store->updateUser(loaded));
    const QString stored = raw.value(QStringLiteral("select password from table_user")).toString();
    QVERIFY(PasswordHash::isCurrentForm(stored));
    QVERIFY(SqlLogDatabase::verifyPassword(stored, QStringLiteral("plain-pw")));
}

// A typed password that looks like a stored form was written as it was: it
// could never log in. Only the stored form the row itself holds passes through.
void tst_LogStore::typedPasswordsAreAlwaysHashed_data()
{
    QTest::addColumn<QString>("typed");
    // All of these are passwords a person might type. The first two are real stored forms of
    // "other", so the test can check that "other" itself doesn't open the account.
    QTest::newRow("shaped like the current form") << PasswordHash::hash(QStringLiteral("other"), 1000);
    QTest::newRow("shaped like the older form") << PasswordHash::legacyHash(QStringLiteral("other"));
    QTest::newRow("starting with the marker") << QStringLiteral("$pb2$x$y$z");
}

void tst_LogStore::typedPasswordsAreAlwaysHashed()
{
    QFETCH(QString, typed);
    SqlLogDatabase *store = SqlLogDatabase::instance();
    RawDb raw;

    UserDBInfo created = user(QStringLiteral("ann"), typed, 1);
    QVERIFY(store->insertUser(created));
    // Only ann's row exists so far, so the select needs no name. Once bob is added, the later one
    // does.
    const QString first = raw.value(QStringLiteral("select password from table_user")).toString();
    QVERIFY(first != typed);
    QVERIFY(PasswordHash::isCurrentForm(first));
    QVERIFY(SqlLogDatabase::verifyPassword(first, typed));
    // Had the typed text been stored unchanged, it would be a valid hash of "other" and this login
    // would succeed.
    QVERIFY(!SqlLogDatabase::verifyPassword(first, QStringLiteral("other")));

    // A new password typed in the editor, shaped like a stored form of
    // another row: hashed as well.
    UserDBInfo other = user(QStringLiteral("bob"), QStringLiteral("x"), 1);
    QVERIFY(store->insertUser(other));
    // The copy carries the id that insertUser() filled in, which is how updateUser() finds the
    // row.
    UserDBInfo edited = created;
    // Bob's stored form is valid, but it isn't the one in ann's row. Written through as it stands,
    // it would let ann log in with bob's "x".
    setStoreText(edited.password, storeText(other.password));
    QVERIFY(store->updateUser(edited));
    const QString second = raw.value(QStringLiteral("select password from table_user where name = 'ann'")).toString();
    QVERIFY(second != storeText(other.password));
    QVERIFY(SqlLogDatabase::verifyPassword(second, storeText(other.password)));
    QVERIFY(!SqlLogDatabase::verifyPassword(second, QStringLiteral("x")));
}

void tst_LogStore::emptyStoreAndFileMode()
{
    SqlLogDatabase *store = SqlLogDatabase::instance();
    QVERIFY(store->isOpen());
    // The comparison is exact, so any group or other permission fails it. Qt reports the owner's
    // bits twice on Unix when the owner is the current user, as Owner and as User, hence four
    // flags for mode 0600.
    QCOMPARE(QFile::permissions(QStringLiteral("db_log.db")),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    RawDb raw;
    // SQLite's internal tables have names beginning with sqlite_ and so stay out of the count.
    QCOMPARE(raw.value(QStringLiteral("select count(*) from sqlite_master where type = 'table' and name like "
                                      "'table_%'")).toInt(), 9);
    UserDBInfo *array = nullptr;
    // Starting at -1 shows that selectUsers() sets the count itself even when it finds nothing.
    int count = -1;
    QCOMPARE(store->selectUsers(UserDBInfo(), array, count), 0);
    QCOMPARE(count, 0);
    QVERIFY(!array);
}

// Users are unique by name and role together: ann may exist with role 1 and role 2, but not twice
// with role 1.
void tst_LogStore::userDuplicatesAndFilters()
{
    SqlLogDatabase *store = SqlLogDatabase::instance();
    UserDBInfo a = user(QStringLiteral("ann"), QStringLiteral("x"), 1);
    UserDBInfo b = user(QStringLiteral("ann"), QStringLiteral("y"), 2);
    UserDBInfo c = user(QStringLiteral("bob"), QStringLiteral("z"), 2);
    QVERIFY(store->insertUser(a));
    QVERIFY(store->insertUser(b));  // same name, other role
    QVERIFY(store->insertUser(c));
    UserDBInfo again = user(QStringLiteral("ann"), QStringLiteral("w"), 1);
    QVERIFY(!store->insertUser(again));
    // A refused insert leaves no id behind, so a caller can't mistake the record for a stored one.
    QCOMPARE(again.id, 0);

    QVERIFY(store->userNameExists(QStringLiteral("bob")));
    // Names are compared with regard to case, and the empty name on the next line never counts as
    // taken.
    QVERIFY(!store->userNameExists(QStringLiteral("Bob")));
    QVERIFY(!store->userNameExists(QString()));

    // An id of 0, an empty name and a role of 0 each mean "don't care"; the fields that are set
    // must all match.
    struct Case { int id; const char *name; int role; QList<int> ids; };
    // Built after the inserts because it uses their ids. "ann" with role 2 leaves only b, though
    // each condition alone finds two rows. The last name consists of SQL syntax and must be
    // matched as plain text, so it finds no row.
    const Case cases[] = {
        {0, "", 0, {a.id, b.id, c.id}},
        {0, "", 2, {b.id, c.id}},
        {0, "ann", 0, {a.id, b.id}},
        {0, "ann", 2, {b.id}},
        {c.id, "", 0, {c.id}},
        {0, "' or 1=1 --", 0, {}},
    };
    for (const Case &test : cases) {
        UserDBInfo filter;
        filter.id = test.id;
        setStoreText(filter.name, QLatin1String(test.name));
        filter.role = test.role;
        UserDBInfo *array = nullptr;
        int count = 0;
        store->selectUsers(filter, array, count);
        QList<int> ids;
        for (int i = 0; i < count; ++i)
            ids << array[i].id;
        // Released before the check, because QVERIFY2 returns from the function when it fails and
        // would leave the array behind.
        store->releaseUsers(array, count);
        QVERIFY2(ids == test.ids, test.name);
    }

    // The name alone selects both ann rows, whatever their role, so one user of three remains.
    UserDBInfo byName;
    setStoreText(byName.name, QStringLiteral("ann"));
    QVERIFY(store->deleteUsers(byName));
    UserDBInfo *array = nullptr;
    int count = 0;
    QCOMPARE(store->selectUsers(UserDBInfo(), array, count), 1);
    QCOMPARE(storeText(array[0].name), QStringLiteral("bob"));
    store->releaseUsers(array, count);
}

// A user row holds its own copy of the rights, so changing a role involves the role's row and the
// rows of its users.
void tst_LogStore::rolesAndTheirRights()
{
    SqlLogDatabase *store = SqlLogDatabase::instance();
    RoleDBInfo admin = role(QStringLiteral("Administrator"), 0x3fff);
    setStoreText(admin.mark, QStringLiteral("system administrator"));
    QVERIFY(store->insertRole(admin));
    QVERIFY(admin.id > 0);
    // For roles the name alone must be unique; a different right doesn't make it another role.
    RoleDBInfo same = role(QStringLiteral("Administrator"), 1);
    QVERIFY(!store->insertRole(same));
    QVERIFY(store->roleNameExists(QStringLiteral("Administrator")));
    QVERIFY(!store->roleNameExists(QString()));

    RoleDBInfo viewer = role(QStringLiteral("Viewer"), 0x1);
    QVERIFY(store->insertRole(viewer));
    UserDBInfo u1 = user(QStringLiteral("u1"), QStringLiteral("p"), viewer.id, 0x1);
    UserDBInfo u2 = user(QStringLiteral("u2"), QStringLiteral("p"), admin.id, 0x3fff);
    QVERIFY(store->insertUser(u1));
    QVERIFY(store->insertUser(u2));

    viewer.right = 0x3;
    QVERIFY(store->updateRole(viewer));
    // Takes the new right to the users with this role id. After both calls u1 has gone from 0x1 to
    // 0x3, while u2, who has the other role, keeps 0x3fff.
    QVERIFY(store->updateRoleRight(viewer.right, viewer.id));
    RawDb raw;
    QCOMPARE(raw.value(QStringLiteral("select right from table_user where name = 'u1'")).toInt(), 0x3);
    QCOMPARE(raw.value(QStringLiteral("select right from table_user where name = 'u2'")).toInt(), 0x3fff);
    QCOMPARE(raw.value(QStringLiteral("select right from table_role where name = 'Viewer'")).toInt(), 0x3);

    RoleDBInfo *roles = nullptr;
    int count = 0;
    RoleDBInfo filter;
    setStoreText(filter.name, QStringLiteral("Administrator"));
    QCOMPARE(store->selectRoles(filter, roles, count), 1);
    QCOMPARE(roles[0].right, 0x3fff);
    QCOMPARE(storeText(roles[0].mark), QStringLiteral("system administrator"));
    store->releaseRoles(roles, count);

    QVERIFY(store->deleteRoles(viewer));
    // A select refuses a pointer that isn't null, so it is cleared before reuse.
    roles = nullptr;
    QCOMPARE(store->selectRoles(RoleDBInfo(), roles, count), 1);
    store->releaseRoles(roles, count);
}

void tst_LogStore::newIdsStayReadable_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<qint64>("highest");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QList<int>>("ids");
    const struct {
        const char *what;
        const char *table;
    } tables[] = {{"user", "table_user"}, {"role", "table_role"}, {"log entry", "table_log"}};
    for (const auto &t : tables) {
        const QString table = QLatin1String(t.table);
        // Ids 1 and 2147483646 are taken. The first new row still gets 2147483647, and the second
        // falls back to 2, the lowest free id.
        QTest::addRow("%s after 2^31-2", t.what) << table << qint64(INT_MAX - 1) << false << QList<int>{INT_MAX, 2};
        QTest::addRow("%s after 2^31-1", t.what) << table << qint64(INT_MAX) << false << QList<int>{2, 3};
        // The highest row is gone, but the expected ids are still 2 and 3, the same as when it
        // exists.
        QTest::addRow("%s after 2^31-1 was deleted", t.what) << table << qint64(INT_MAX) << true << QList<int>{2, 3};
    }
}

// The client reads ids as 32 bits: with the highest id (or the one SQLite
// would count on from) at the end, new rows take the lowest free ids instead
// of one past 2^31-1, which was stored and then reported as a failed add.
void tst_LogStore::newIdsStayReadable()
{
    QFETCH(QString, table);
    QFETCH(qint64, highest);
    QFETCH(bool, deleted);
    QFETCH(QList<int>, ids);
    SqlLogDatabase *store = SqlLogDatabase::instance();
    RawDb raw;
    // Each statement names the columns its table needs. arg() replaces every %1, so the id also
    // goes into the name and the two seeded rows, such as u1 and u2147483647, don't clash.
    const QString seed = table == QLatin1String("table_user")
                             ? QStringLiteral("insert into table_user (id, name, password, role, right) "
                                              "values (%1, 'u%1', 'x', 1, 1)")
                         : table == QLatin1String("table_role")
                             ? QStringLiteral("insert into table_role (id, name, right) values (%1, 'r%1', 1)")
                             : QStringLiteral("insert into table_log (id, type, alarmtime) "
                                              "values (%1, 1001, '2026-01-01 00:00:00')");
    // Taking id 1 makes 2 the lowest free one, which the expected lists count on.
    QVERIFY(raw.exec(seed.arg(1)));
    QVERIFY(raw.exec(seed.arg(highest)));
    if (deleted)
        QVERIFY(raw.exec(QStringLiteral("delete from %1 where id = %2").arg(table).arg(highest)));
    QList<int> added;
    for (int i = 0; i < ids.size(); ++i) {
        // Names differ from round to round, so no insert is refused as a duplicate instead of for
        // its id.
        const QString name = QStringLiteral("new%1").arg(i);
        int id = 0;
        if (table == QLatin1String("table_user")) {
            UserDBInfo info = user(name, QStringLiteral("p"), 1);
            QVERIFY2(store->insertUser(info), qPrintable(name));
            id = info.id;
        } else if (table == QLatin1String("table_role")) {
            RoleDBInfo info = role(name, 1);
            QVERIFY2(store->insertRole(info), qPrintable(name));
            id = info.id;
        } else {
            LogDBInfo info;
            info.type = SqlLogDatabase::LogLogin;
            setStoreText(info.alarmtime, QStringLiteral("2026-01-02 00:00:00"));
            QVERIFY2(store->insertLog(info), qPrintable(name));
            id = info.id;
        }
        added << id;
    }
    QCOMPARE(added, ids);
    QCOMPARE(raw.value(QStringLiteral("select count(*) from %1 where id < 1 or id > 2147483647").arg(table)).toInt(), 0);
    // Two seeded rows and two new ones make 4, or 3 when the highest was deleted, so no insert
    // replaced an existing row.
    QCOMPARE(raw.value(QStringLiteral("select count(*) from %1").arg(table)).toInt(), (deleted ? 1 : 2) + ids.size());
}

// An empty filter once addressed every row: deleting "no user" removed all.
void tst_LogStore::deletesRefuseAnEmptyFilter()
{
    SqlLogDatabase *store = SqlLogDatabase::instance();
    UserDBInfo u = user(QStringLiteral("u"), QStringLiteral("p"), 1);
    RoleDBInfo r = role(QStringLiteral("r"), 1);
    QVERIFY(store->insertUser(u));
    QVERIFY(store->insertRole(r));
    QVERIFY(!store->deleteUsers(UserDBInfo()));
    QVERIFY(!store->deleteRoles(RoleDBInfo()));
    // Zeros are a real address in this table, as channelRights() shows, so "nothing chosen" has to
    // be given as -1 in both fields.
    ChanRightDBInfo none;
    none.roleid = -1;
    none.userid = -1;
    QVERIFY(!store->deleteChanRights(none));
    RawDb raw;
    // The refusal alone isn't enough; the counts show that no row was removed before false came
    // back.
    QCOMPARE(raw.value(QStringLiteral("select count(*) from table_user")).toInt(), 1);
    QCOMPARE(raw.value(QStringLiteral("select count(*) from table_role")).toInt(), 1);
}

void tst_LogStore::channelRights_data()
{
    QTest::addColumn<int>("roleid");
    QTest::addColumn<int>("userid");
    QTest::addColumn<QList<int>>("remaining");
    // Rows: 1 (role 0, user 0), 2 (role 0, user 7), 3 (role 4, user 0), 4 (role 0, user 0).
    QTest::newRow("zeroed filter") << 0 << 0 << QList<int>{2, 3};
    QTest::newRow("a user's rights") << 0 << 7 << QList<int>{1, 3, 4};
    QTest::newRow("a role's rights") << 4 << 0 << QList<int>{1, 2, 4};
}

void tst_LogStore::channelRights()
{
    QFETCH(int, roleid);
    QFETCH(int, userid);
    QFETCH(QList<int>, remaining);
    SqlLogDatabase *store = SqlLogDatabase::instance();
    RawDb raw;
    // The ids aren't given, so the new table numbers the rows 1 to 4 in this order, as the
    // expected lists assume.
    QVERIFY(raw.exec(QStringLiteral("insert into table_chanright (roleid, userid, chanid, devid) values "
                                    "(0, 0, 1, 3), (0, 7, 1, 3), (4, 0, 1, 3), (0, 0, 2, 3)")));
    ChanRightDBInfo filter;
    filter.roleid = roleid;
    filter.userid = userid;
    QVERIFY(store->deleteChanRights(filter));
    QList<int> ids;
    // Borrows RawDb's connection by its name, so raw must still be alive. Being declared later,
    // the query is destroyed before raw removes the connection.
    QSqlQuery query(QSqlDatabase::database(QStringLiteral("raw")));
    query.exec(QStringLiteral("select id from table_chanright order by id"));
    while (query.next())
        ids << query.value(0).toInt();
    QCOMPARE(ids, remaining);
}

// A select that overwrote a filled pointer would lose the earlier array. It returns 0 instead and
// leaves the pointer as it was, so the caller can still release the first result.
void tst_LogStore::selectRefusesAFilledBuffer()
{
    SqlLogDatabase *store = SqlLogDatabase::instance();
    UserDBInfo u = user(QStringLiteral("u"), QStringLiteral("p"), 1);
    QVERIFY(store->insertUser(u));
    UserDBInfo *array = nullptr;
    int count = 0;
    QCOMPARE(store->selectUsers(UserDBInfo(), array, count), 1);
    UserDBInfo *first = array;
    QCOMPARE(store->selectUsers(UserDBInfo(), array, count), 0);
    QCOMPARE(array, first);
    store->releaseUsers(array, count);
}

// Swaps the database file under the store, which is possible only between release() and the next
// instance() call.
void tst_LogStore::replacedFileAfterReleaseThenClearAll()
{
    {
        SqlLogDatabase *store = SqlLogDatabase::instance();
        UserDBInfo u = user(QStringLiteral("local"), QStringLiteral("p"), 1);
        QVERIFY(store->insertUser(u));
        // Closes the file before it is removed. The store pointer is no longer valid after this
        // and goes out of scope with the block.
        SqlLogDatabase::release();
    }
    // An imported file with its own users, roles and log rows.
    QVERIFY(QFile::remove(QStringLiteral("db_log.db")));
    {
        // SQLite creates the missing file on opening. The block closes this connection again
        // before the store opens the same file.
        RawDb raw(QStringLiteral("db_log.db"));
        // Only two tables are created, so the store has to cope with a file that lacks the others.
        QVERIFY(raw.exec(QStringLiteral("create table table_user (id integer primary key autoincrement, "
                                        "name varchar(32) not null, password varchar(64), remix integer default 0, "
                                        "role integer not null default 0, right integer not null default 0, "
                                        "org integer not null default 0, mark varchar(64))")));
        QVERIFY(raw.exec(QStringLiteral("insert into table_user (name, password) values ('imported', 'pw')")));
        QVERIFY(raw.exec(QStringLiteral("create table table_log (id integer primary key autoincrement, devid integer, "
                                        "chanid integer, type integer not null, alarmtime varchar(32) not null, "
                                        "user varchar(32), log varchar(512), favorite integer)")));
        QVERIFY(raw.exec(QStringLiteral("insert into table_log (type, alarmtime) values (1001, '2024-01-01')")));
    }
    SqlLogDatabase *store = SqlLogDatabase::instance();
    // Empties the log but keeps the imported user, as the two selects below show.
    store->clearAll();
    UserDBInfo *array = nullptr;
    int count = 0;
    QCOMPARE(store->selectUsers(UserDBInfo(), array, count), 1);
    QCOMPARE(storeText(array[0].name), QStringLiteral("imported"));
    store->releaseUsers(array, count);
    LogDBInfo *logs = nullptr;
    QCOMPARE(store->selectLogs(LogDBInfo(), logs, count), 0);
}

TAVREX_TEST_MAIN(tst_LogStore)
#include "tst_logstore.moc"
