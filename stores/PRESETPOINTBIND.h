#pragma once

#include <QString>

// One point of a cruise path (a PresetPointBindTable row): the path visits
// preset presetPointId for myTime at mySpeed.
struct PRESETPOINTBIND
{
    int id = 0;
    int presetPointId = 0;
    QString name;
    int myDevice = 0;
    int waynum = 0;
    int myPath = 0;
    int myTime = 0;
    int mySpeed = 0;
    int myPresetPointId = 0;
    QString demo;
};
