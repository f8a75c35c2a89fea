#pragma once

#include <QList>
#include <QString>

class QSqlDatabase;

// The largest id of one of the stores' own tables (never a name from input):
// 0 when the table is empty, the database is closed or the query fails.
int selectLastId(const QSqlDatabase &db, const QString &table);

// The client reads every id of its stores as 32 bits, and takes an id below 1
// for a record not stored yet: a new row's id lies within 1 and lastNewId(),
// which is 2^31-1. Tests lower it to reach a table without a free id; 0
// restores it.
int lastNewId();
void setLastNewId(int last);

// count ids for new rows of one of the stores' own tables, as rows added one
// by one would take them: those after the largest id the table ever held (its
// largest, or SQLite's sequence of an AUTOINCREMENT table, so that an id is
// not given twice) while they stay within lastNewId(), then the lowest free
// ones. Empty when fewer are free or the table cannot be read (nothing is
// logged: db may be any thread's). The rows are then inserted with these ids;
// one another writer took meanwhile fails the insert.
QList<int> freeIds(const QSqlDatabase &db, const QString &table, int count);
// One such id; 0 when there is none.
int freeId(const QSqlDatabase &db, const QString &table);

// The same rule over ids held in memory: those after the larger of floor and
// the largest taken id, then the lowest free ones above floor; none past last.
QList<int> freeIds(const QList<int> &taken, int count, int floor = 0, int last = lastNewId());
