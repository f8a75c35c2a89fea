/*
 * Checks the visitor store through its public calls: organisations in a tree, guests with a face
 * feature, and the visits they make. Each test starts in a fresh work directory, fills the store
 * with the small builders person() and addVisit(), and reads back through the store or, where the
 * stored form matters, by plain SQL on the store's own connection. The shared instance is released
 * before the directory goes. Several tests are about what must not change: a record whose search
 * found nothing, a buffer already in use, or an id that was once given out.
 */
#include "RecordBuffer.h"
#include "SqlVisitorDatabase.h"
#include "StoreText.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QtTest>

#include <cstring>
#include <memory>

class TestVisitorDatabase : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempWorkDir> m_work;

    // Asks for the instance on each call instead of keeping a pointer, so tests may release or
    // close the store midway and simply go on.
    static SqlVisitorDatabase *store() { return SqlVisitorDatabase::instance(); }

    // Gives an invalid QVariant when the statement fails or has no row; toInt() turns that into 0.
    static QVariant scalar(const QString &statement)
    {
        QSqlQuery query(QSqlDatabase::database(SqlVisitorDatabase::connectionName()));
        if (!query.exec(statement) || !query.next())
            return QVariant();
        return query.value(0);
    }

    // Certificate and picture path are built from the id, so a test can tell from a row's text
    // whether its columns belong together.
    static PersonDBInfo person(int personId, const char *name, int org)
    {
        PersonDBInfo p;
        p.personId = personId;
        setStoreText(p.name, QString::fromUtf8(name));
        p.org = org;
        p.sex = 1;
        p.type = 2;
        setStoreText(p.certificate, QStringLiteral("ID-%1").arg(personId));
        setStoreText(p.company, QStringLiteral("Company"));
        setStoreText(p.picturePath, QStringLiteral("/facedb/%1.jpg").arg(personId));
        return p;
    }

    // The label goes into visitReason and serves as the row's name in the expected lists.
    static void addVisit(const char *name, int passReason, const char *time, const char *label)
    {
        VisitDBInfo v;
        v.personId = 1;
        setStoreText(v.name, QString::fromUtf8(name));
        v.passReason = passReason;
        setStoreText(v.visitTime, QString::fromLatin1(time));
        setStoreText(v.visitReason, QString::fromLatin1(label));
        store()->insertVisit(v);
    }

private slots:
    void init()
    {
        m_work = std::make_unique<TempWorkDir>();
    }
    void cleanup()
    {
        // Releases the store while its directory still exists; the other way round the file would
        // be removed under an open connection.
        SqlVisitorDatabase::release();
        m_work.reset();
    }

    void emptyFile()
    {
        // With no rows the first id is 1, not 0; 0 is what the tests pass as the parent of a
        // top-level organisation.
        QCOMPARE(store()->nextOrgId(), 1);
        QCOMPARE(store()->nextPersonId(), 1);
        QList<OrgDBInfo> orgs;
        store()->selectOrgs(orgs);
        QVERIFY(orgs.isEmpty());
        const QFileInfo file(m_work->filePath(SqlVisitorDatabase::fileName()));
        QVERIFY(file.exists());
        QVERIFY(file.permissions() & QFileDevice::WriteOwner);
        // Neither the group nor others may read or write the file; the owner's access is checked
        // just above.
        QVERIFY(!(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                        | QFileDevice::WriteOther)));
    }

    // Deleting an organisation takes every level below it and nothing else;
    // its guests stay. A tree whose parents run in a circle does not hang.
    void deleteOrgTree()
    {
        // The arguments are name, id and parent. This builds the chain 1, 2, 3, a separate 4, and
        // the circle 5 and 6, each the parent of the other.
        QCOMPARE(store()->insertOrg(QStringLiteral("Head office"), 1, 0), 0);
        QCOMPARE(store()->insertOrg(QStringLiteral("Floor 2"), 2, 1), 0);
        QCOMPARE(store()->insertOrg(QStringLiteral("Room 201"), 3, 2), 0);
        QCOMPARE(store()->insertOrg(QStringLiteral("Branch"), 4, 0), 0);
        QCOMPARE(store()->insertOrg(QStringLiteral("Loop A"), 5, 6), 0);
        QCOMPARE(store()->insertOrg(QStringLiteral("Loop B"), 6, 5), 0);
        QCOMPARE(store()->insertPerson(person(7, "Guest", 3), 0), 0);
        // Six organisations give 7. The guest's own id 7 plays no part, as guests and
        // organisations are numbered apart.
        QCOMPARE(store()->nextOrgId(), 7);

        // Takes 1, 2 and 3. The next call starts inside the circle and takes 5 and 6, which leaves
        // only 4.
        QCOMPARE(store()->deleteOrg(1), 0);
        QCOMPARE(store()->deleteOrg(5), 0);
        QList<OrgDBInfo> orgs;
        store()->selectOrgs(orgs);
        QCOMPARE(orgs.size(), 1);
        QCOMPARE(orgs.first().orgId, 4);
        QCOMPARE(orgs.first().name, QStringLiteral("Branch"));
        QCOMPARE(scalar(QStringLiteral("select count(*) from table_person where org = 3")).toInt(), 1);
    }

    void selectOrgsByParent()
    {
        store()->insertOrg(QStringLiteral("A"), 1, 0);
        store()->insertOrg(QStringLiteral("B"), 2, 1);
        store()->insertOrg(QStringLiteral("C"), 3, 1);
        QList<OrgDBInfo> orgs;
        // Direct children only: the parent itself is not in the list.
        store()->selectOrgsByParent(orgs, 1);
        QCOMPARE(orgs.size(), 2);
        QCOMPARE(orgs.at(0).name, QStringLiteral("B"));
        QCOMPARE(orgs.at(1).parentId, 1);
    }

    // The feature is stored as 4 x count bytes and comes back at the start of
    // the field; the rest of the field is left as it was.
    void featureRoundTrip_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("storedBytes");
        QTest::newRow("512 values") << 512 << 2048;
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("full field") << 4096 << 16384;
        // 5000 values would be 20000 bytes; the field holds 16384, so the count is cut to 4096
        // values.
        QTest::newRow("more than the field holds") << 5000 << 16384;
        // A count below zero is stored as no feature at all, not refused: insertPerson() still
        // returns 0.
        QTest::newRow("negative count") << -3 << 0;
    }
    void featureRoundTrip()
    {
        QFETCH(int, count);
        QFETCH(int, storedBytes);
        PersonDBInfo written = person(1, "Zhang San", 2);
        // Neighbouring bytes differ, so data that comes back shifted by a byte or more does not
        // match unless the shift is a multiple of 256.
        for (int i = 0; i < int(sizeof written.feature); ++i)
            written.feature[i] = char(i * 7 + 1);
        QCOMPARE(store()->insertPerson(written, count), 0);
        QCOMPARE(scalar(QStringLiteral("select length(characterCode) from table_person")).toInt(), storedBytes);

        PersonDBInfo read;
        // Fills the field with a known byte before reading, so that any byte written past the
        // stored length shows.
        std::memset(read.feature, 0x5a, sizeof read.feature);
        QVERIFY(store()->findPerson(read, 1));
        QCOMPARE(QByteArray(read.feature, storedBytes), QByteArray(written.feature, storedBytes));
        // A full field has no byte after the feature to look at. In the other rows the first byte
        // past it must still be 0x5a; the written pattern has 1 there, both at 0 and at 2048.
        if (storedBytes < int(sizeof read.feature))
            QCOMPARE(read.feature[storedBytes], char(0x5a));
        QCOMPARE(storeText(read.name), QStringLiteral("Zhang San"));
        QCOMPARE(storeText(read.picturePath), QStringLiteral("/facedb/1.jpg"));
        QCOMPARE(read.org, 2);
    }

    void findMissingPersonLeavesRecord()
    {
        store()->insertPerson(person(1, "A", 1), 0);
        PersonDBInfo record = person(9, "Unchanged", 4);
        const PersonDBInfo before = record;
        QVERIFY(!store()->findPerson(record, 2));
        // The whole record is compared, so clearing even one field before the search fails would
        // be noticed.
        QVERIFY(std::memcmp(&record, &before, sizeof record) == 0);
    }

    void personsByOrgWithoutFeature()
    {
        PersonDBInfo p = person(1, "O'Brien \"Jr\"", 3);
        // The stored feature is non-zero, so the zero found below means the list leaves the
        // feature out and not that there was none. The picture path is left out in the same way.
        std::memset(p.feature, 1, sizeof p.feature);
        store()->insertPerson(p, 10);
        store()->insertPerson(person(2, "Other", 4), 0);
        QList<PersonDBInfo> persons;
        QCOMPARE(store()->selectPersonsByOrg(persons, 3), 0);
        QCOMPARE(persons.size(), 1);
        QCOMPARE(storeText(persons.first().name), QStringLiteral("O'Brien \"Jr\""));
        QCOMPARE(persons.first().feature[0], char(0));
        QCOMPARE(persons.first().picturePath[0], char(0));
        QCOMPARE(store()->nextPersonId(), 3);
        QCOMPARE(store()->deletePerson(1), 0);
        persons.clear();
        store()->selectPersonsByOrg(persons, 3);
        QVERIFY(persons.isEmpty());
    }

    void selectVisits_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("passReason");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("everything, newest first") << 0 << "" << 0 << "" << ""
                                                  << QStringList{"v4", "v3", "v2", "v1"};
        QTest::newRow("from only") << 0 << "" << 0 << "2024-03-02 00:00:00" << ""
                                   << QStringList{"v4", "v3", "v2"};
        // The upper bound is v2's exact time and v2 is expected, so the bound is inclusive.
        QTest::newRow("to only") << 0 << "" << 0 << "" << "2024-03-02 09:00:00" << QStringList{"v2", "v1"};
        // Both conditions must hold: v4 has the name but pass reason 4, so only v3 and v1 remain.
        QTest::newRow("name and decision") << 0 << "Li Si" << 1 << "" << "" << QStringList{"v3", "v1"};
        QTest::newRow("id") << 2 << "" << 0 << "" << "" << QStringList{"v2"};
        // The quotes are matched as part of the name. Read as SQL, the text would make the
        // condition true for every row.
        QTest::newRow("quote in the name matches nothing else") << 0 << "x' or '1'='1" << 0 << "" << ""
                                                                << QStringList{};
    }
    void selectVisits()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(int, passReason);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, expected);

        // Inserted oldest first, so the expected newest-first lists are the reverse of the stored
        // order, and v2 has id 2.
        addVisit("Li Si", 1, "2024-03-01 08:00:00", "v1");
        addVisit("Wang Wu", 2, "2024-03-02 09:00:00", "v2");
        addVisit("Li Si", 1, "2024-03-03 10:00:00", "v3");
        addVisit("Li Si", 4, "2024-03-04 11:00:00", "v4");

        VisitSearchInfo filter;
        filter.id = id;
        setStoreText(filter.name, name);
        filter.passReason = passReason;
        setStoreText(filter.from, from);
        setStoreText(filter.to, to);
        // Must be null on entry: selectVisits() allocates the rows itself and refuses a pointer
        // that is already set.
        VisitSearchInfo *rows = nullptr;
        int count = -1;
        const int result = store()->selectVisits(filter, rows, count);
        // The caller owns the rows. The guard releases them even when a check below fails and
        // leaves the function early.
        const auto free = qScopeGuard([&] { releaseRecordBuffer(rows, count); });
        QCOMPARE(result, expected.size());
        QStringList labels;
        for (int i = 0; i < result; ++i)
            labels << storeText(rows[i].visitReason);
        QCOMPARE(labels, expected);
        // Only the "name and decision" row starts with v3, so the time is checked once, there.
        if (result > 0 && labels.first() == QLatin1String("v3"))
            QCOMPARE(storeText(rows[0].visitTime), QStringLiteral("2024-03-03 10:00:00"));
    }

    void selectVisitsRefusesFilledBufferAndClosedStore()
    {
        addVisit("A", 1, "2024-01-01 00:00:00", "v");
        VisitSearchInfo filter;
        VisitSearchInfo sentinel;
        // Stands for a buffer still in use. The call must return 0 and leave the pointer alone; it
        // points to a local, so it is never released.
        VisitSearchInfo *rows = &sentinel;
        int count = 0;
        QCOMPARE(store()->selectVisits(filter, rows, count), 0);
        QCOMPARE(rows, &sentinel);

        store()->close();
        SqlVisitorDatabase closed;
        closed.close();
        rows = nullptr;
        QCOMPARE(closed.selectVisits(filter, rows, count), 0);
        QVERIFY(!rows);
        // A closed store answers 1, the same as an empty one, so a 1 alone does not show that the
        // file could be read.
        QCOMPARE(closed.nextOrgId(), 1);
    }

    // The registration page closes the shared connection after each visit;
    // the guest pages' next call through instance() works on a reopened one.
    void instanceReopensAfterAnotherHolderClosed()
    {
        SqlVisitorDatabase *shared = store();
        shared->insertOrg(QStringLiteral("A"), 1, 0);
        {
            SqlVisitorDatabase registration;
            // reopen() is true only when it had to open the connection: false here while it is
            // open, true after the close below.
            QVERIFY(!registration.reopen());
            PersonDBInfo found;
            QVERIFY(!registration.findPerson(found, 1));
            VisitDBInfo visit;
            setStoreText(visit.name, QStringLiteral("B"));
            registration.insertVisit(visit);
            // Closes the one connection both objects use, which is why the shared instance is no
            // longer open either.
            registration.close();
            QVERIFY(!shared->isOpen());
            QVERIFY(registration.reopen());
        }
        // Organisation 1 is in the file, hence 2. A store still closed would have answered 1.
        QCOMPARE(store()->nextOrgId(), 2);
        QCOMPARE(scalar(QStringLiteral("select count(*) from vistorInfoTable")).toInt(), 1);
        // The visit's pass reason was not set, so -1 is the record's own starting value, stored as
        // it was. A failed query would give 0.
        QCOMPARE(scalar(QStringLiteral("select passReason from vistorInfoTable")).toInt(), -1);
    }
    // A deleted guest's id given to a new guest would match the new guest
    // with the old face at the gate: ids only grow, also over a reopened file.
    void idsNeverGivenTwice_data()
    {
        QTest::addColumn<bool>("persons");
        QTest::addColumn<bool>("reopen");
        QTest::newRow("newest guest deleted") << true << false;
        QTest::newRow("newest guest deleted, file reopened") << true << true;
        QTest::newRow("newest organisation deleted") << false << false;
        QTest::newRow("newest organisation deleted, file reopened") << false << true;
    }
    void idsNeverGivenTwice()
    {
        QFETCH(bool, persons);
        QFETCH(bool, reopen);
        auto next = [persons] { return persons ? store()->nextPersonId() : store()->nextOrgId(); };
        for (int id = 1; id <= 3; ++id) {
            QCOMPARE(next(), id);
            QCOMPARE(persons ? store()->insertPerson(person(id, "G", 1), 0)
                             : store()->insertOrg(QStringLiteral("O"), id, 0),
                     0);
        }
        // Deletes from the top down until only 1 is left. The largest id present would then give
        // 2, but 3 was handed out before, so the next must be 4.
        QCOMPARE(persons ? store()->deletePerson(3) : store()->deleteOrg(3), 0);
        QCOMPARE(persons ? store()->deletePerson(2) : store()->deleteOrg(2), 0);
        // Drops the instance, and next() opens the file anew. The largest id ever given must
        // therefore be kept in the file, not only in memory.
        if (reopen)
            SqlVisitorDatabase::release();
        QCOMPARE(next(), 4);
    }

    // The guest table reads one page at a time, in stored order.
    void personPages_data()
    {
        QTest::addColumn<int>("org");
        // A row offset, not a page number: the middle page of three rows starts at 3.
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("first page") << 3 << 0 << 3 << QList<int>{1, 3, 5};
        QTest::newRow("middle page") << 3 << 3 << 3 << QList<int>{7, 9, 11};
        // Organisation 3 has the ten odd ids from 1 to 19, so offset 9 leaves only the last, and
        // offset 10 gives an empty page without an error.
        QTest::newRow("last page, short") << 3 << 9 << 3 << QList<int>{19};
        QTest::newRow("past the end") << 3 << 10 << 3 << QList<int>{};
        QTest::newRow("other organisation") << 4 << 8 << 5 << QList<int>{18, 20};
        // Blacklisted guests are kept under organisation -1 and are paged like those of any other.
        QTest::newRow("black list") << -1 << 0 << 5 << QList<int>{21};
    }
    void personPages()
    {
        QFETCH(int, org);
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(QList<int>, ids);
        for (int id = 1; id <= 20; ++id)
            store()->insertPerson(person(id, "G", id % 2 ? 3 : 4), 0);
        store()->insertPerson(person(21, "Black", -1), 0);
        QCOMPARE(store()->countPersonsByOrg(org), org == -1 ? 1 : 10);
        QList<GuestPageRow> page;
        QCOMPARE(store()->selectPersonsPage(page, org, first, count), 0);
        QList<int> got;
        for (const GuestPageRow &p : qAsConst(page)) {
            got << p.personId;
            // The certificate follows from the id, so a row that mixes the columns of two guests
            // fails here.
            QCOMPARE(p.certificate, QStringLiteral("ID-%1").arg(p.personId));
            QCOMPARE(p.company, QStringLiteral("Company"));
        }
        QCOMPARE(got, ids);
    }

    void orgSubtree()
    {
        store()->insertOrg(QStringLiteral("A"), 1, 0);
        store()->insertOrg(QStringLiteral("B"), 2, 1);
        store()->insertOrg(QStringLiteral("C"), 3, 2);
        store()->insertOrg(QStringLiteral("D"), 4, 0);
        store()->insertOrg(QStringLiteral("Loop A"), 5, 6);
        store()->insertOrg(QStringLiteral("Loop B"), 6, 5);
        QCOMPARE(store()->selectOrgSubtree(1), (QList<int>{1, 2, 3}));
        QCOMPARE(store()->selectOrgSubtree(4), (QList<int>{4}));
        // In a circle each organisation comes once, starting with the one asked for; the walk has
        // to stop on reaching 5 again.
        QCOMPARE(store()->selectOrgSubtree(5), (QList<int>{5, 6}));
    }
};

TAVREX_TEST_GUILESS_MAIN(TestVisitorDatabase)
#include "tst_visitordatabase.moc"
