/*
 * Static calls go through one shared slot to the registered service, whose virtual methods give
 * the answers; with no service, every alarm counts as not subscribed.
 */
#include "IAlarmSubscription.h"

#include "ServiceSlot.h"

#include <algorithm>

using SubscriptionSlot = ServiceSlot<IAlarmSubscription>;

// Asks alarm by alarm, for a service that brings no faster batch of its own; subscribed[i] answers
// queries[i], so the array needs room for count values.
void IAlarmSubscription::areAlarmsSubscribed(const AlarmQuery *queries, int count, bool *subscribed)
{
    for (int i = 0; i < count; ++i) {
        const AlarmQuery &q = queries[i];
        subscribed[i] = isAlarmSubscribed(q.deviceId, q.channel, q.alarmType, QString::fromUtf8(q.time, q.timeBytes));
    }
}

void IAlarmSubscription::registerService(IAlarmSubscription *service)
{
    SubscriptionSlot::set(service);
}

void IAlarmSubscription::unregisterService(IAlarmSubscription *service)
{
    SubscriptionSlot::clear(service);
}

bool IAlarmSubscription::isSubscribedNow(int nDevId, int nChannel, int nAlarmType, const QString &strTime)
{
    return SubscriptionSlot::call(
        [&](IAlarmSubscription *s) { return s->isAlarmSubscribed(nDevId, nChannel, nAlarmType, strTime); },
        false);
}

void IAlarmSubscription::areSubscribedNow(const AlarmQuery *queries, int count, bool *subscribed)
{
    // The lambda returns true whatever the single answers are, so false here means that no service
    // was asked and the array is still unwritten.
    const bool asked = SubscriptionSlot::call(
        [&](IAlarmSubscription *s) {
            s->areAlarmsSubscribed(queries, count, subscribed);
            return true;
        },
        false);
    if (!asked)
        std::fill(subscribed, subscribed + count, false);
}

IAlarmSubscription *IAlarmSubscription::registered()
{
    return SubscriptionSlot::get();
}
