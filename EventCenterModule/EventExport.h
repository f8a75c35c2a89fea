#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>

struct EventDBInfo;

// Writes events into an .xlsx workbook: order, time, event, level, channel,
// status and the operator's opinion, one row per event (channels 1-based).
class EventExport
{
    Q_DECLARE_TR_FUNCTIONS(EventExport)
public:
    // A null record leaves its row empty. False, with error set, when the
    // file was not written whole.
    static bool write(const QString &path, const QList<const EventDBInfo *> &records, double rowHeight,
                      QString *error, int sheetRowLimit = 0);
    // The same, the records asked for one at a time: next sets the record
    // (null for an empty row) and says false after the last.
    using NextRecord = std::function<bool(const EventDBInfo *&record)>;
    static bool write(const QString &path, const NextRecord &next, double rowHeight, QString *error,
                      int sheetRowLimit = 0);

    static QString levelWord(int level);
    static QString statusWord(int dealresult);
};
