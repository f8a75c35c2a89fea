#pragma once

#include <QString>

// One named preset of a camera channel (a PresetPointTable row); presetPointId
// is the preset number sent to the camera.
struct PresetPointDBInfo
{
    int id = 0;
    int presetPointId = 0;
    QString name;
    int myDevice = 0;
    int waynum = 0;
    QString demo;
};
