/*
 * Fills one log row with the plan-configuration type, the current local time, the user name and
 * the caller's text, and returns the log store's answer to the insertion.
 */
#include "PlanConfigOperationLog.h"

#include "CCommon.h"
#include "LogDBInfo.h"
#include "SqlLogDatabase.h"
#include "StoreText.h"

#include <QDateTime>

bool PlanConfigOperationLog::write(const QString &text)
{
    SqlLogDatabase *logs = SqlLogDatabase::instance();
    if (!logs)
        return false;
    LogDBInfo log;
    log.type = SqlLogDatabase::LogPlanConfig;
    setStoreText(log.alarmtime, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    setStoreText(log.user, CCommon::instance()->GetUserName());
    setStoreText(log.log, text);
    return logs->insertLog(log);
}
