#pragma once

#include <QString>

// The "Alarm Link" pop-up of the event centre as the event-plan service
// drives it. The event centre registers the function that makes it at
// start-up; the service makes the pop-up with it when a linkage first needs
// one, and owns it from then on. No maker: the linkage runs without a pop-up.
// GUI thread only.
class IPlanLinkPopup
{
public:
    using Maker = IPlanLinkPopup *(*)();

    virtual ~IPlanLinkPopup() = default;

    // Shows the pop-up (not minimised) with the plan an alarm set off.
    virtual void popUp(int planId, const QString &alarmTime, int alarmType, const QString &channelName) = 0;

    static void registerMaker(Maker maker);
    static Maker maker();
};
