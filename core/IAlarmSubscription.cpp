#include "IAlarmSubscription.h"

#include "ServiceSlot.h"

using SubscriptionSlot = ServiceSlot<IAlarmSubscription>;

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

IAlarmSubscription *IAlarmSubscription::registered()
{
    return SubscriptionSlot::get();
}
