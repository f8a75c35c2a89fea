/*
 * Keeps a single engine object that sorts alarm types into categories and notes removed or reduced
 * devices. While it lives it is registered as the EventPlans owner, and the two overrides for
 * device references end as entries in m_removals. That list is touched under m_mutex only.
 */
#include "EventPlanManage.h"

#include "ServiceLifetime.h"

namespace {
EventPlanManage *s_instance = nullptr;
}

EventPlanManage *EventPlanManage::instance()
{
    // Made on first use. Once services are closed none is made any more, so callers must expect
    // null; one that still exists is returned until release().
    if (!s_instance) {
        if (ServiceLifetime::isClosed())
            return nullptr;
        s_instance = new EventPlanManage;
    }
    return s_instance;
}

void EventPlanManage::release()
{
    delete s_instance;
    s_instance = nullptr;
}

EventPlanManage::EventPlanManage()
{
    registerOwner(EventPlans, this);
}

EventPlanManage::~EventPlanManage()
{
    unregisterOwner(EventPlans, this);
}

void EventPlanManage::removeDeviceReferences(int deviceId, int videoCount)
{
    removeDevice(deviceId, videoCount);
}

void EventPlanManage::trimDeviceReferences(int deviceId, int videoCount, int alarmCount)
{
    removeChannelsBeyond(deviceId, videoCount, alarmCount);
}

// The category codes themselves lie in the gaps between the ranges: 60 gives 50, but 50 gives 0,
// as do 1 and 206.
int EventPlanManage::alarmCategory(unsigned int alarmType)
{
    if (alarmType >= 2 && alarmType <= 49)
        return 1;
    if (alarmType >= 51 && alarmType <= 74)
        return 50;
    if (alarmType >= 76 && alarmType <= 99)
        return 75;
    if (alarmType >= 101 && alarmType <= 149)
        return 100;
    if (alarmType >= 151 && alarmType <= 179)
        return 150;
    if (alarmType >= 181 && alarmType <= 199)
        return 180;
    if (alarmType >= 201 && alarmType <= 205)
        return 200;
    return 0;
}

// The constant -1 becomes the notice level in EventRecordMaker::eventLevel.
int EventPlanManage::planLevel(int alarmType, int deviceId, int channel)
{
    Q_UNUSED(alarmType)
    Q_UNUSED(deviceId)
    Q_UNUSED(channel)
    return -1;
}

void EventPlanManage::removeDevice(int deviceId, int channelCount)
{
    Q_UNUSED(channelCount)
    QMutexLocker locker(&m_mutex);
    m_removals.append({deviceId, -1, -1});
}

void EventPlanManage::removeChannelsBeyond(int deviceId, int videoCount, int alarmCount)
{
    QMutexLocker locker(&m_mutex);
    // Device 7 cut to 4 video channels and 2 alarm inputs is noted as {7, 4, 2}; its deletion is
    // {7, -1, -1}.
    m_removals.append({deviceId, videoCount, alarmCount});
}

QList<EventPlanManage::Removal> EventPlanManage::removals()
{
    QMutexLocker locker(&m_mutex);
    return m_removals;
}

void EventPlanManage::clearRemovals()
{
    QMutexLocker locker(&m_mutex);
    m_removals.clear();
}
