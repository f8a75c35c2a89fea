/*
 * Passes name lookups to the event-plan engine and falls back to a translated text when instance()
 * returns null, as it does after shutdown has closed the services.
 */
#include "EventTexts.h"

#include "EventPlanManage.h"

#include <QCoreApplication>

QString EventTexts::alarmTypeName(int type)
{
    if (EventPlanManage *plans = EventPlanManage::instance())
        return plans->alarmTypeName(type);
    return QCoreApplication::translate("EventPlanManage", "N/A");
}

QString EventTexts::channelName(int deviceId, int channel, int type)
{
    if (EventPlanManage *plans = EventPlanManage::instance())
        return plans->channelName(deviceId, channel, type);
    return QCoreApplication::translate("EventPlanManage", "channel not exists!");
}
