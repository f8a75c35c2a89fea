#pragma once

#include <QList>
#include <QString>

// The ids by which the client looks up the rows of an imported store (a
// device, a group, a decoder node, an event plan, a TV wall, a plan view, an
// alarm) must lie where it reads them as stored records: from 1 (the pages
// take 0 or less for "none" or "not stored yet") to the last id the client
// takes for that key. Made on the built store, as the client will read it.
class ImportedKeys
{
public:
    struct Key
    {
        QString table;
        QString column;
        qint64 last = 0;
        // A column that is not the table's own row id may also be empty.
        bool rowid = true;
    };

    // Empty when every key of the built store file lies within its range,
    // else what fails.
    static QString problem(const QString &file, const QList<Key> &keys);
};
