#pragma once

#include <QString>

// One point of a cruise path (a PresetPointBindTable row): path myPath visits
// preset myPresetPointId for myTime seconds, moving there at mySpeed.
// presetPointId is the point's own number, by which every operation finds it.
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
