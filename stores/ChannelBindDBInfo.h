#pragma once

#include <QtGlobal>

// One channel bound to a window of a plan view (a ChannelBindTable row) plus
// two members the store never writes: extra64, and skipFlag, which holds the
// binding where it is in a window's tour while it is 1.
struct ChannelBindDBInfo
{
    int id = 0;
    int wndIndex = 0;       // 1-based window number of the layout
    int deviceId = 0;
    int planViewId = 0;
    int groupid = 0;
    int waynum = 0;
    int frameType = 0;      // stream type to open
    qint64 extra64 = 0;
    int playTime = 0;       // seconds before the window's tour moves on
    int skipFlag = 0;
    int tvSN = 0;
    int screenId = 0;
};
