#pragma once

#include <QDateTime>

struct RecordAttribute;

// One recorded segment of a time-line row (window 1 to 36), in local time.
struct TimeLineSegment
{
    int row = 0;
    QDateTime start;
    QDateTime end;

    // The record's start and end read as unsigned 32-bit seconds since 1970.
    static TimeLineSegment fromRecord(int row, const RecordAttribute &record);
};
