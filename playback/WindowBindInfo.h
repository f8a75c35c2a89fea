#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>

// What the playback page keeps for a grid window that a device search filled.
struct WindowBindInfo
{
    int32_t nWindow = 0;        // 1-based
    int32_t nDevId = 0;
    int32_t nChannel = 0;       // 1-based way number
    int32_t nStreamFlag = 0;    // 1: played from the sub stream
    int32_t nSearchDone = 0;    // 1 once the last answer of its search arrived
    QDate day;                  // of tmStart
    QDateTime tmStart;
    QDateTime tmEnd;
    QString strKey;             // "%1,%2,%3": device, channel, window
    qint64 lastAnswerMs = 0;    // monotonic: when its search was sent or last answered
};
