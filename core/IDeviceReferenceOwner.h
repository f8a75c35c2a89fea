#pragma once

// A subsystem that keeps references to devices and their channels (sub-station
// links, TV walls, event plans) and must follow when the device tables delete
// a device or lower its channel counts. Each owner registers itself in its
// role when it is created; a role without an owner has nothing to remove.
class IDeviceReferenceOwner
{
public:
    enum Role
    {
        SubStations,
        TvWalls,
        EventPlans,
    };

    // The device is gone; videoCount is the number of video channels it had.
    virtual void removeDeviceReferences(int deviceId, int videoCount) = 0;
    // The device now has videoCount video channels and alarmCount alarm
    // inputs: references to channels above them go.
    virtual void trimDeviceReferences(int deviceId, int videoCount, int alarmCount) = 0;

    static void registerOwner(Role role, IDeviceReferenceOwner *owner);
    static void unregisterOwner(Role role, IDeviceReferenceOwner *owner);
    // The owner of role, or null; GUI thread.
    static IDeviceReferenceOwner *owner(Role role);

protected:
    ~IDeviceReferenceOwner() = default;
};
