#pragma once

#include "LocusDBInfo.h"

#include "SqliteStore.h"

#include <QString>

// The PTZ track store "db_ptz.db", made on the caller's stack for one task:
// construct, openDatabase, operations, close. Its connection "ptz_connect"
// stays registered after it is closed.
class PtzLocusDatabase : public SqliteStore
{
public:
    static QString fileName() { return QStringLiteral("db_ptz.db"); }

    PtzLocusDatabase();
    ~PtzLocusDatabase();

    // False when already open or when opening fails; creates the table.
    bool openDatabase();
    void createTables();
    void closeDatabase();

    // The new track number, 0 on failure.
    int insertLocus(const LocusDBInfo &locus);
    bool renameLocus(const LocusDBInfo &locus);
    // Deletes the tracks the filter selects (id >= 1, a name); a filter that
    // sets neither is refused.
    bool deleteLocus(const LocusDBInfo &filter);
    // A new array for releaseLoci; out must be null on entry.
    int selectLoci(const LocusDBInfo &filter, LocusDBInfo *&out, int &count);
    static void releaseLoci(LocusDBInfo *array, int count);
    // The largest track number ever given, also when its track is deleted.
    int lastLocusId();
};
