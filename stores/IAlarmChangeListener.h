#pragma once

struct EventDBInfo;

// Told by the alarm store after it updated a stored alarm. The core's service
// object registers itself; without a listener nobody hears of the change.
class IAlarmChangeListener
{
public:
    virtual void NotifyEventChanged(const EventDBInfo &event, bool levelRaised) = 0;

    static void registerListener(IAlarmChangeListener *listener);
    static void unregisterListener(IAlarmChangeListener *listener);
    static void notify(const EventDBInfo &event, bool levelRaised);

protected:
    ~IAlarmChangeListener() = default;
};
