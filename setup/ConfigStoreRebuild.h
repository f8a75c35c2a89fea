#pragma once

#include <QString>
#include <QStringList>

// Builds a store file from one taken out of an archive without adopting
// anything of the archive's file but its rows: the new file is made with the
// client's own statements, and the rows of its tables are copied over by
// named columns with bound values. The archive's file is read read-only and
// without trusting its schema (no function of it runs); a table or column of
// the client's that the archive lacks refuses the store. Triggers, views,
// indexes and other objects of the archive are never carried over.
class ConfigStoreRebuild
{
public:
    // archived: the file from the archive; schema: the client's statements;
    // tables: the tables whose rows come over (empty: every table the schema
    // makes); fresh: the file to make (replaced when it exists). Both files
    // must pass SQLite's integrity check. On failure fresh does not exist.
    static bool rebuild(const QString &archived, const QStringList &schema, const QStringList &tables,
                        const QString &fresh, QString *error);

    // How many rows of table hold all the bits of mask in column.
    static int countRows(const QString &file, const QString &table, const QString &column, int mask);
};
