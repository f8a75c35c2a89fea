#pragma once

#include <QString>

// One cruise path of a camera channel (a CruisePathTable row).
struct CruisePathDBInfo
{
    int id = 0;
    int pathId = 0;
    QString name;
    int myDevice = 0;
    int waynum = 0;
    int channelId = 0;  // the channel identifier the PTZ page matches the path by
    QString demo;
};
