#pragma once

// What the event-plan tests read back: the stored plans' names and the
// plan-configuration lines of the operation log.

#include "EventPlanManage.h"
#include "LogDBInfo.h"
#include "SqlLogDatabase.h"
#include "StoreText.h"

#include <QStringList>

#include <algorithm>

namespace PlanQueries {

inline QStringList planNames()
{
    QList<EventPlanDBInfo> plans;
    EventPlanManage::instance()->plans(plans);
    QStringList names;
    for (const EventPlanDBInfo &p : plans)
        names << storeText(p.Name);
    return names;
}

// "user|text" of every plan-configuration line, sorted.
inline QStringList planLogs()
{
    LogDBInfo filter;
    LogDBInfo *logs = nullptr;
    int count = 0;
    SqlLogDatabase::instance()->selectLogs(filter, logs, count);
    QStringList out;
    for (int i = 0; i < count; ++i) {
        if (logs[i].type == SqlLogDatabase::LogPlanConfig)
            out << storeText(logs[i].user) + QLatin1Char('|') + storeText(logs[i].log);
    }
    SqlLogDatabase::releaseRecords(logs, count);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace PlanQueries
