#pragma once

#include <QString>

// The operation-log line of a change to a plan view or an event plan, written
// in the logged-in user's name.
class PlanConfigOperationLog
{
public:
    // False when the log store is missing or does not take the row.
    static bool write(const QString &text);
};
