#pragma once

#include <QString>

// One PTZ track (a LocusTable row). As a filter: id >= 1, a name, a device,
// and channel >= 0 together with a device.
struct LocusDBInfo
{
    int id = 0;       // the number the device knows the track by
    QString name;
    QString device;   // device id as text
    int channel = 0;
};
