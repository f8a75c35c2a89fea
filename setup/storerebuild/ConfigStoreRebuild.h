#pragma once

#include <QString>
#include <QStringList>

// Builds a store file from one taken out of an archive without adopting
// anything of the archive's file but its rows: the new file is made with the
// client's own statements, and the rows of its tables are copied over by
// named columns with bound values. Nothing the archive's schema defines is
// evaluated: its file is opened read-only, untrusted, gets no check of its
// own (SQLite's checks evaluate its constraints and generated columns), and
// only its tables' rows are read. SQLite still parses the archive's schema,
// in steps nothing can interrupt: the import runs this in a program of its
// own that it can end (ConfigRebuildTask). A table or column of the client's
// that the archive lacks refuses the store, and so does a value that does
// not have its column's type: anything but an integer of 32 bits (or null)
// in an integer column, anything but text in a text column, anything but a
// blob in a blob column. Triggers, views, indexes and other objects of the
// archive are never carried over.
class ConfigStoreRebuild
{
public:
    // archived: the file from the archive; schema: the client's statements;
    // tables: the tables whose rows come over (empty: every table the schema
    // makes); fresh: the file to make (replaced when it exists, readable by
    // its owner only), which must pass SQLite's integrity check. On failure
    // fresh does not exist.
    static bool rebuild(const QString &archived, const QStringList &schema, const QStringList &tables,
                        const QString &fresh, QString *error);
};
