#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

class QJsonValue;

// What one channel of a simulated device has recorded. A recorder writes a
// file per clock hour, so continuous and daily recordings come back cut at the
// full hours; fixed segments (a test's or the installation file's) come back
// as they are. Times are seconds since 1970, days are local days.
struct RecordPlan
{
    using Span = QPair<qint64, qint64>;   // [start, end)

    enum Kind { Always, Daily, Fixed, Never };
    enum DayFilter { EveryDay, EvenDays, OddDays };

    Kind kind = Always;
    // Daily: seconds of the day, [from, to) with to at most 86400.
    QList<QPair<int, int>> daily;
    // Daily: the days it records on, by the parity of the day's Julian number.
    DayFilter days = EveryDay;
    QList<Span> fixed;

    static RecordPlan always() { return {}; }
    static RecordPlan never();
    static RecordPlan dailyRanges(const QList<QPair<int, int>> &ranges, DayFilter days = EveryDay);
    static RecordPlan fixedSegments(const QList<Span> &segments);

    // The segments that overlap [from, to), in time order, at most cap of them.
    QList<Span> segments(qint64 from, qint64 to, int cap) const;
    // Whether a segment holds the moment t.
    bool recordedAt(qint64 t) const;

    // The varied recordings of the built-in installation's recorder, by
    // 0-based channel: every one differs so that a search shows each case.
    static QHash<int, RecordPlan> builtInRecorderPlans();

    // "records" of a device in the installation file: a list of objects with
    // a 1-based "channel" and one of "always": true, "none": true,
    // "daily": ["hh:mm-hh:mm", ...] (with "days": "all", "even" or "odd"),
    // "segments": [["yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd hh:mm:ss"], ...].
    static bool read(const QJsonValue &records, int channels, QHash<int, RecordPlan> *plans,
                     QString *error);

private:
    QList<Span> spans(qint64 from, qint64 to) const;
};
