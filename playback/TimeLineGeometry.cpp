/*
 * Maps times of day to pixels and back by plain proportion, with answers for empty panes and
 * invalid times.
 */
#include "TimeLineGeometry.h"

#include <cmath>

double TimeLineGeometry::xOfTime(const QTime &time, double width)
{
    return secondsOfDay(time) * width / kSecondsPerDay;
}

QTime TimeLineGeometry::timeOfX(double x, double width)
{
    if (width <= 0)
        return QTime(0, 0);
    // A width of 864 gives 0.01 pixel a second, so x = 432 is second 43200, or 12:00:00.
    const double secs = std::floor(x / (width / kSecondsPerDay));
    return QTime(0, 0).addSecs(int(qBound(0.0, secs, double(kSecondsPerDay - 1))));
}

QDateTime TimeLineGeometry::todayAt(double x, double width)
{
    return QDateTime(QDate::currentDate(), timeOfX(x, width));
}

int TimeLineGeometry::rowOfY(double y, double height)
{
    if (height <= 0)
        return -1;
    return int(std::floor(y / (height / kRows)));
}

int TimeLineGeometry::secondsOfDay(const QTime &time)
{
    // An invalid QTime reports -1 for each part, which would add up to -3661.
    if (!time.isValid())
        return 0;
    return time.hour() * 3600 + time.minute() * 60 + time.second();
}
