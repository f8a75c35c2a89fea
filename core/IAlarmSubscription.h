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
    // One alarm of a batch, its time still the received field's bytes
    // (UTF-8, timeBytes long, no NUL needed), valid for the call only.
    struct AlarmQuery
    {
        int deviceId = 0;
        int channel = 0;
        int alarmType = 0;
        const char *time = nullptr;
        int timeBytes = 0;
    };

    virtual bool isAlarmSubscribed(int nDevId, int nChannel, int nAlarmType, const QString &strTime) = 0;
    // The same test for count alarms at once, answered into subscribed. The
    // alarm list asks for a whole burst this way, without a text per alarm;
    // a service may answer it faster than alarm by alarm.
    virtual void areAlarmsSubscribed(const AlarmQuery *queries, int count, bool *subscribed);
    virtual void removeDevice(int deviceId) = 0;
    virtual void removeSubscribe(int group, int deviceId, int way, int type) = 0;

    static void registerService(IAlarmSubscription *service);
    // Waits for subscription tests still running on other threads.
    static void unregisterService(IAlarmSubscription *service);
    // Safe from any thread; false without a service.
    static bool isSubscribedNow(int nDevId, int nChannel, int nAlarmType, const QString &strTime);
    // The same for a batch; every answer false without a service.
    static void areSubscribedNow(const AlarmQuery *queries, int count, bool *subscribed);
    // The registered service or null; GUI thread.
    static IAlarmSubscription *registered();

protected:
    ~IAlarmSubscription() = default;
};
