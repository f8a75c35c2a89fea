#pragma once

#include "IDeviceReferenceOwner.h"

#include <QList>
#include <QMutex>

// The event-plan engine. Its alarm categories are read from the logic
// module's threads, so alarmCategory touches no state. While it exists it is
// the owner of the event-plan references to devices.
class EventPlanManage final : public IDeviceReferenceOwner
{
public:
    static EventPlanManage *instance();
    static void release();

    // The code standing for the category of an alarm type, 0 for none.
    static int alarmCategory(unsigned int alarmType);

    // The level of the event plan whose source matches the alarm (types 22 and
    // 24 match on the device alone); -1 when none matches. Until the event
    // plans are kept here, no plan matches.
    int planLevel(int alarmType, int deviceId, int channel);

    // Removes every event-plan reference of a deleted device, and the
    // sub-station and TV-wall links of its video channels 1..channelCount.
    void removeDevice(int deviceId, int channelCount);
    // Removes the references to the device's video channels above videoCount
    // and alarm inputs above alarmCount, after its channel counts dropped.
    void removeChannelsBeyond(int deviceId, int videoCount, int alarmCount);

    // Until the event plans are kept here, removals are only noted.
    struct Removal
    {
        int deviceId = 0;
        int videoCount = 0;     // -1: every channel of the device
        int alarmCount = 0;
    };
    QList<Removal> removals();
    void clearRemovals();

    void removeDeviceReferences(int deviceId, int videoCount) override;
    void trimDeviceReferences(int deviceId, int videoCount, int alarmCount) override;

private:
    EventPlanManage();
    ~EventPlanManage();

    QMutex m_mutex;
    QList<Removal> m_removals;
};
