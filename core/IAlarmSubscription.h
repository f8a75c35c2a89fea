#pragma once

#include <QString>

// The alarm-subscription service as the core reaches it: the alarm list and
// the pump ask it whether an alarm is wanted when they convert it, and the
// device tables drop a removed device's or group's subscriptions. The event
// centre registers its service when it creates it. Without one no alarm is
// subscribed and there is nothing to remove.
class IAlarmSubscription
{
public:
    virtual bool isAlarmSubscribed(int nDevId, int nChannel, int nAlarmType, const QString &strTime) = 0;
    virtual void removeDevice(int deviceId) = 0;
    virtual void removeSubscribe(int group, int deviceId, int way, int type) = 0;

    static void registerService(IAlarmSubscription *service);
    // Waits for subscription tests still running on other threads.
    static void unregisterService(IAlarmSubscription *service);
    // Safe from any thread; false without a service.
    static bool isSubscribedNow(int nDevId, int nChannel, int nAlarmType, const QString &strTime);
    // The registered service or null; GUI thread.
    static IAlarmSubscription *registered();

protected:
    ~IAlarmSubscription() = default;
};
