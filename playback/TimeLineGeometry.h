#pragma once

#include <QDateTime>

// The one-day axis shared by the ruler, the record bars and the names column:
// x of a time of day on a pane of some width, the time under an x, and the row
// under a y. Rows are drawn kRowPitch apart, while a pointer's row counts
// kBodyHeight / kRows pixels a row; the two drift apart by up to 8 px in the
// last rows.
class TimeLineGeometry
{
public:
    static constexpr int kRows = 36;
    static constexpr double kRowPitch = 31.0;
    static constexpr int kBodyHeight = 1124;
    static constexpr int kSecondsPerDay = 86400;

    // The date is ignored.
    static double xOfTime(const QTime &time, double width);
    static double xOfTime(const QDateTime &time, double width) { return xOfTime(time.time(), width); }
    // floor(x / (width / 86400)) seconds after midnight, within the day.
    static QTime timeOfX(double x, double width);
    // The same, dated today.
    static QDateTime todayAt(double x, double width);
    // 0-based row under y on a pane of that height.
    static int rowOfY(double y, double height);
    static int secondsOfDay(const QTime &time);
};
