#pragma once

#include <QString>

// One channel placed in a group: a ChannelTable row of the device store.
struct ChannelDBInfo
{
    int myGroup = 0;    // the group the channel is placed in
    QString name;
    int myDevice = 0;   // device id
    int waynum = 0;     // 1-based number on the device
    int style = 1;      // 1 video channel, 2 alarm input, 3 decoder output
};
