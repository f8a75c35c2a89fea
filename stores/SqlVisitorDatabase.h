#pragma once

#include "GuestPageRow.h"
#include "OrgDBInfo.h"
#include "PersonDBInfo.h"
#include "VisitDBInfo.h"
#include "VisitSearchInfo.h"

#include "SqliteStore.h"

#include <QList>
#include <QString>

// The visitor store "db_vistor.db": the guest organisations, the registered
// guests with their face feature, and the visits. Every holder works on the
// one connection "sqlite_vistor": closing it through one closes it for all,
// and instance() opens it again on its next call. GUI thread only.
class SqlVisitorDatabase : public SqliteStore
{
public:
    static QString fileName() { return QStringLiteral("db_vistor.db"); }
    static QString connectionName() { return QStringLiteral("sqlite_vistor"); }

    // Opens the file and creates the tables (the registration page's own
    // holder; the process-wide one is made the same way).
    SqlVisitorDatabase();
    // Closes the connection and removes it.
    ~SqlVisitorDatabase();

    static SqlVisitorDatabase *instance();
    static void release();

    bool open(const QString &file = QString());
    void createTables();
    // Opens a closed handle again; false and nothing done on an open one.
    bool reopen();
    void close();

    // Writers return 0 on success and -1 on failure.
    int insertOrg(const QString &name, int orgId, int parentId);
    // Deletes the organisation after everything below it; its guests stay.
    int deleteOrg(int orgId);
    void selectOrgs(QList<OrgDBInfo> &orgs);
    void selectOrgsByParent(QList<OrgDBInfo> &orgs, int parentId);
    int nextOrgId();

    // Stores the first featureCount four-byte values of the feature.
    int insertPerson(const PersonDBInfo &person, int featureCount);
    int deletePerson(int personId);
    // Fills person from the first row of that guest; untouched when none.
    bool findPerson(PersonDBInfo &person, int personId);
    // Appends the guests of the organisation without feature and picture.
    int selectPersonsByOrg(QList<PersonDBInfo> &persons, int org);
    int nextPersonId();

    // The outcome is not reported; a registration goes on regardless.
    void insertVisit(const VisitDBInfo &visit);
    // Matching visits, newest first, in a new array for releaseRecordBuffer;
    // out must be null on entry.
    int selectVisits(const VisitSearchInfo &filter, VisitSearchInfo *&out, int &count);

    // Guest records. A guest or organisation id is never given twice: the
    // module keeps a guest's feature under his id, so an id given again would
    // open the gate for the new guest with the old face.
    // The guests of the organisation; -1 when the query fails.
    int countPersonsByOrg(int org);
    // Guests first to first + count - 1 of the organisation in stored order,
    // appended; -1 when the query fails.
    int selectPersonsPage(QList<GuestPageRow> &rows, int org, int first, int count);
    QList<int> selectPersonIdsByOrg(int org);
    // The organisation and every organisation below it.
    QList<int> selectOrgSubtree(int orgId);

private:
    int deleteOrgTree(int orgId, QList<int> &path);
    void createGuestTables();
    int lastIssuedId(const QString &kind);
    void markIssuedId(const QString &kind, int id);
    int nextId(const QString &statement);

    static SqlVisitorDatabase *s_instance;
};
