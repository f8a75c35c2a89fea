#pragma once

#include "ChannelDBInfo.h"

#include <QList>
#include <QMetaType>

#include <cstdint>

// The condition of a record search: which channels, which time range and
// which kind of recording. The search panels build it and hand it to the
// playback page inside a QVariant. A new one is all zero with no channel, so
// it searches nothing.
struct RecordSearchCond
{
    // 0: each channel of channelList, the n-th into grid window n (on the local
    // tab the one channel nDevId, nChannel); 1: the one channel nDevId,
    // nChannel into window nWindow.
    int32_t nSearchMode = 0;
    QList<ChannelDBInfo> channelList;   // in tree order; the device panel allows 1 to 36
    int32_t nWindow = 0;                // 1-based (mode 1)
    int32_t nDevId = 0;
    int32_t nChannel = 0;               // 1-based way number
    int32_t tmStart = 0;                // seconds since 1970
    int32_t tmEnd = 0;
    int32_t nReserved1 = 0;             // the panels write 1; nobody reads it
    int32_t nSearchKind = 0;            // local search: 1 recordings, 2 pictures
    int32_t nReserved3 = 0;
    int32_t nEventType = 0;             // 0 all, 1 alarm video, 3 motion detect, 5 out alarm
    char szCardNo[128] = {};            // ATM card number, local 8-bit, NUL-terminated
    int32_t nAmount = 0;                // ATM amount
    int32_t nRuleIndex = 0;             // 0 all, 1 rule1, 2 rule2 (intelligent search)
};

Q_DECLARE_METATYPE(RecordSearchCond)
