#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Builds a store file from one taken out of an archive without adopting
// anything of the archive's file but its rows: the new file is made with the
// client's own statements, and the rows of its tables are copied over by
// named columns with bound values. Nothing the archive's schema defines is
// evaluated: its file is opened read-only, untrusted, gets no check of its
// own (SQLite's checks evaluate its constraints and generated columns), and
// only its tables' rows are read, under a stop the caller decides. A table
// or column of the client's that the archive lacks refuses the store, and so
// does a value that does not have its column's type: anything but an integer
// of 32 bits (or null) in an integer column, anything but text in a text
// column, anything but a blob in a blob column. Triggers, views, indexes and
// other objects of the archive are never carried over.
class ConfigStoreRebuild
{
public:
    // Asked every few thousand steps of SQLite and between rows; true ends
    // the build at once (a cancel, or past the time the archive justifies).
    using Stop = std::function<bool()>;

    // archived: the file from the archive; schema: the client's statements;
    // tables: the tables whose rows come over (empty: every table the schema
    // makes); fresh: the file to make (replaced when it exists), which must
    // pass SQLite's integrity check. On failure fresh does not exist.
    static bool rebuild(const QString &archived, const QStringList &schema, const QStringList &tables,
                        const QString &fresh, QString *error, const Stop &stop = {});
};
