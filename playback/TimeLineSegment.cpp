/*
 * Converts a record's times; the unsigned cast keeps values above 2147483647 after 1970 instead of
 * before it.
 */
#include "TimeLineSegment.h"

#include "RecordAttribute.h"

TimeLineSegment TimeLineSegment::fromRecord(int row, const RecordAttribute &record)
{
    TimeLineSegment s;
    s.row = row;
    s.start = QDateTime::fromSecsSinceEpoch(qint64(uint32_t(record.llStartTime)));
    s.end = QDateTime::fromSecsSinceEpoch(qint64(uint32_t(record.llEndTime)));
    return s;
}
