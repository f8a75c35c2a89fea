#pragma once

#include <QString>

// The names the event pages show for an alarm's type and source, from the
// alarm vocabulary of the event-plan engine. Safe while the engine is gone
// at shutdown.
class EventTexts
{
public:
    // "N/A" for a code without a name.
    static QString alarmTypeName(int type);
    // Type 5: the alarm input's name; 20 to 22: the device's name; else the
    // video channel's name; "channel not exists!" when there is none.
    static QString channelName(int deviceId, int channel, int type);
};
