#pragma once

#include <QString>

// The alarms that arrive while an import replaces the alarm store are
// written to the store in place, which the swap then replaces: before the
// swap they are carried into the new store. The import notes the newest
// alarm of the old store when it starts; every alarm above it came while it
// ran and goes over, with its media rows, under ids of the new store.
class AlarmStoreCarry
{
public:
    // The id of the newest alarm row of the alarm store file; 0 when the file
    // has none or does not exist, -1 when it cannot be read.
    static int lastAlarmId(const QString &file);

    // Adds to the alarm store file `to` every alarm of `from` whose id lies
    // above afterId, oldest first, with its media rows and every field the
    // alarm was given (its handling too), in one transaction: all or none.
    // Both files have the store's tables. carried, when given, gets how many
    // alarms went over; error says why it failed.
    static bool carry(const QString &from, int afterId, const QString &to, int *carried, QString *error);
};
