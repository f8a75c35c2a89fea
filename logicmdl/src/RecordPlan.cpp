/*
 * Turns a channel's recording pattern into concrete time spans. The factories and the JSON reader
 * set the pattern; spans() expands it into candidates near a range, and segments() and
 * recordedAt() filter those candidates exactly. Because of that split, spans() may return more
 * than was asked for, and its callers must do their own overlap check. Daily patterns are laid out
 * from local midnight, while the hourly cuts fall on multiples of 3600 seconds since 1970.
 */
#include "RecordPlan.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>

namespace {

constexpr qint64 kHour = 3600;
constexpr int kDay = 86400;

qint64 dayStart(const QDate &day)
{
    return QDateTime(day, QTime(0, 0)).toSecsSinceEpoch();
}

bool parseTimeOfDay(const QString &text, int *seconds)
{
    // QTime has no 24:00, so the end of the day is accepted here as 86400; without this a range
    // could not reach midnight.
    if (text == QLatin1String("24:00")) {
        *seconds = kDay;
        return true;
    }
    const QTime t = QTime::fromString(text, QStringLiteral("hh:mm"));
    if (!t.isValid())
        return false;
    *seconds = t.msecsSinceStartOfDay() / 1000;
    return true;
}

} // namespace

RecordPlan RecordPlan::never()
{
    RecordPlan p;
    p.kind = Never;
    return p;
}

RecordPlan RecordPlan::dailyRanges(const QList<QPair<int, int>> &ranges, DayFilter days)
{
    RecordPlan p;
    p.kind = Daily;
    p.daily = ranges;
    p.days = days;
    return p;
}

RecordPlan RecordPlan::fixedSegments(const QList<Span> &segments)
{
    RecordPlan p;
    p.kind = Fixed;
    p.fixed = segments;
    // Pairs compare by start, then by end, so the list is in time order whatever order the caller
    // used.
    std::sort(p.fixed.begin(), p.fixed.end());
    return p;
}

QList<RecordPlan::Span> RecordPlan::spans(qint64 from, qint64 to) const
{
    QList<Span> out;
    switch (kind) {
    case Never:
        break;
    case Always:
        // Whole hours around the range; the cut below keeps the overlapping ones.
        out << Span((from / kHour) * kHour, (to / kHour + 1) * kHour);
        break;
    case Fixed:
        // All fixed spans go out, whatever the range; both callers test each one.
        out = fixed;
        break;
    case Daily: {
        // Starts a day early because a day's spans can run into the next: on a 23-hour day, local
        // midnight plus 86400 seconds is already 01:00 of the following day.
        const QDate first = QDateTime::fromSecsSinceEpoch(from).date().addDays(-1);
        const QDate last = QDateTime::fromSecsSinceEpoch(to).date();
        for (QDate day = first; day <= last; day = day.addDays(1)) {
            // The Julian day number rises by one each day, so even and odd days alternate across
            // month ends too, where the 31st and the 1st are both odd dates.
            const bool even = day.toJulianDay() % 2 == 0;
            if ((days == EvenDays && !even) || (days == OddDays && even))
                continue;
            const qint64 base = dayStart(day);
            for (const auto &range : daily)
                out << Span(base + range.first, base + range.second);
        }
        break;
    }
    }
    return out;
}

QList<RecordPlan::Span> RecordPlan::segments(qint64 from, qint64 to, int cap) const
{
    QList<Span> out;
    if (to <= from)
        return out;
    for (const Span &span : spans(from, to)) {
        // Ends are exclusive, so a span that merely touches the range is dropped, as is an empty
        // or reversed one.
        if (span.second <= from || span.first >= to || span.second <= span.first)
            continue;
        if (kind == Fixed) {
            out << span;
            continue;
        }
        // Cuts the span at each full hour. In a UTC zone, 12:30 to 13:15 is 45000 to 47700 seconds
        // of the day: the first piece ends at (12 + 1) * 3600 = 46800, the second at 47700. Pieces
        // are not clipped to the range, so a search from 1800 to 5400 in a continuous plan returns
        // 0 to 3600 and 3600 to 7200.
        for (qint64 t = span.first; t < span.second;) {
            const qint64 end = qMin(span.second, (t / kHour + 1) * kHour);
            if (end > from && t < to)
                out << Span(t, end);
            t = end;
        }
    }
    // Sorting has to come before the cap, so that the earliest segments are the ones kept; daily
    // ranges may be listed in any order.
    std::sort(out.begin(), out.end());
    if (out.size() > cap)
        out.erase(out.begin() + cap, out.end());
    return out;
}

bool RecordPlan::recordedAt(qint64 t) const
{
    // A one-second range is enough to make spans() produce the candidates around t.
    for (const Span &span : spans(t, t + 1)) {
        if (span.first <= t && t < span.second)
            return true;
    }
    return false;
}

QHash<int, RecordPlan> RecordPlan::builtInRecorderPlans()
{
    auto hours = [](double from, double to) {
        return qMakePair(int(from * kHour), int(to * kHour));
    };
    QList<QPair<int, int>> motion;
    // Eight clips of 20 minutes, one every three hours; h = 3 gives 10800 to 12000.
    for (int h = 0; h < 24; h += 3)
        motion << qMakePair(h * int(kHour), h * int(kHour) + 20 * 60);
    QHash<int, RecordPlan> plans;
    plans.insert(0, always());
    plans.insert(1, dailyRanges({hours(8, 18)}));
    plans.insert(2, dailyRanges({hours(0, 6), hours(12.5, 13.25), hours(20, 24)}));
    plans.insert(3, dailyRanges(motion));
    plans.insert(4, dailyRanges({hours(0, 24)}, EvenDays));
    plans.insert(5, dailyRanges({hours(9, 17)}, OddDays));
    plans.insert(6, dailyRanges({hours(6, 22)}));
    plans.insert(7, never());
    return plans;
}

// Absent or null records leave the plans as they are and succeed. Entries are stored as they are
// parsed, so after a failure the plans hold those that came before the bad one.
bool RecordPlan::read(const QJsonValue &records, int channels, QHash<int, RecordPlan> *plans,
                      QString *error)
{
    if (records.isUndefined() || records.isNull())
        return true;
    if (!records.isArray()) {
        *error = QStringLiteral("\"records\" is no list");
        return false;
    }
    const QString timeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    for (const QJsonValue &v : records.toArray()) {
        const QJsonObject o = v.toObject();
        const int channel = o.value(QStringLiteral("channel")).toInt(0);
        // A missing or non-numeric channel reads as 0 and is refused here with the out-of-range
        // ones.
        if (channel < 1 || channel > channels) {
            *error = QStringLiteral("records of channel %1, which the device lacks").arg(channel);
            return false;
        }
        // Starts as Always, which remains when none of the keys below applies. If several are
        // present, "none": true wins over "daily", and "daily" over "segments".
        RecordPlan plan;
        if (o.value(QStringLiteral("none")).toBool(false)) {
            plan = never();
        } else if (o.contains(QStringLiteral("daily"))) {
            QList<QPair<int, int>> ranges;
            for (const QJsonValue &r : o.value(QStringLiteral("daily")).toArray()) {
                const QStringList ends = r.toString().split(QLatin1Char('-'));
                int from = 0;
                int to = 0;
                // The count is tested first, so ends[0] and ends[1] exist when they are read.
                // "08:00-18:00" gives 28800 and 64800; "22:00-06:00" is refused, so a range over
                // midnight has to be written as two.
                if (ends.size() != 2 || !parseTimeOfDay(ends[0], &from) || !parseTimeOfDay(ends[1], &to)
                    || to <= from) {
                    *error = QStringLiteral("channel %1: daily range \"%2\"").arg(channel).arg(r.toString());
                    return false;
                }
                ranges << qMakePair(from, to);
            }
            const QString days = o.value(QStringLiteral("days")).toString(QStringLiteral("all"));
            DayFilter filter = EveryDay;
            if (days == QLatin1String("even"))
                filter = EvenDays;
            else if (days == QLatin1String("odd"))
                filter = OddDays;
            else if (days != QLatin1String("all")) {
                *error = QStringLiteral("channel %1: days \"%2\"").arg(channel).arg(days);
                return false;
            }
            plan = dailyRanges(ranges, filter);
        } else if (o.contains(QStringLiteral("segments"))) {
            QList<Span> list;
            for (const QJsonValue &s : o.value(QStringLiteral("segments")).toArray()) {
                const QJsonArray pair = s.toArray();
                const QDateTime start = QDateTime::fromString(pair.at(0).toString(), timeFormat);
                const QDateTime end = QDateTime::fromString(pair.at(1).toString(), timeFormat);
                if (pair.size() != 2 || !start.isValid() || !end.isValid() || end <= start) {
                    *error = QStringLiteral("channel %1: a segment is not two times in order").arg(channel);
                    return false;
                }
                list << Span(start.toSecsSinceEpoch(), end.toSecsSinceEpoch());
            }
            plan = fixedSegments(list);
        }
        // Plans are keyed 0-based, the file counts from 1; a later entry for the same channel
        // replaces the earlier one.
        plans->insert(channel - 1, plan);
    }
    return true;
}
