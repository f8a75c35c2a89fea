/*
 * Holds search results in two maps: heap-allocated segments filed under a text key of device,
 * channel and window, and per-window bindings that carry such a key and the state of the window's
 * search. Added segments are appended to their key, and the day queries pick them by start time
 * into lists per window that borrow the stored pointers. A window's count goes through its binding
 * to the key. The mutex covers the segments and not the bindings.
 */
#include "PlaybackResults.h"

#include "RecordAttribute.h"

#include <QDateTime>
#include <QStringList>

namespace {

// The first second of a day, local time.
qint64 dayStart(const QDate &day)
{
    return QDateTime(day, QTime(0, 0)).toSecsSinceEpoch();
}

} // namespace

PlaybackResults::~PlaybackResults()
{
    clearSegments();
}

QString PlaybackResults::recordKey(int devId, int channel, int window)
{
    return QStringLiteral("%1,%2,%3").arg(devId).arg(channel).arg(window);
}

bool PlaybackResults::parseRecordKey(const QString &key, int *devId, int *channel, int *window)
{
    const QStringList parts = key.split(QLatin1Char(','));
    if (parts.size() != 3)
        return false;
    bool ok[3] = {};
    const int values[3] = {parts[0].toInt(&ok[0]), parts[1].toInt(&ok[1]), parts[2].toInt(&ok[2])};
    if (!ok[0] || !ok[1] || !ok[2])
        return false;
    // Outputs are written only once all three parts have parsed, so a failed call leaves the
    // caller's variables as they were.
    if (devId)
        *devId = values[0];
    if (channel)
        *channel = values[1];
    if (window)
        *window = values[2];
    return true;
}

void PlaybackResults::bind(const WindowBindInfo &binding)
{
    m_bindings.insert(binding.nWindow, binding);
}

int PlaybackResults::waitingWindow(int devId, int channel) const
{
    for (const WindowBindInfo &b : m_bindings) {
        if (!b.nSearchDone && b.nDevId == devId && b.nChannel == channel)
            return b.nWindow;
    }
    return 0;
}

void PlaybackResults::setSearchDone(int window)
{
    // Looked up with find because operator[] would create an empty binding for a window that has
    // none.
    auto it = m_bindings.find(window);
    if (it != m_bindings.end())
        it->nSearchDone = 1;
}

void PlaybackResults::touch(int window, qint64 nowMs)
{
    auto it = m_bindings.find(window);
    if (it != m_bindings.end())
        it->lastAnswerMs = nowMs;
}

QList<int> PlaybackResults::overdueWindows(qint64 nowMs, qint64 timeoutMs) const
{
    QList<int> overdue;
    for (const WindowBindInfo &b : m_bindings) {
        if (!b.nSearchDone && nowMs - b.lastAnswerMs >= timeoutMs)
            overdue << b.nWindow;
    }
    return overdue;
}

void PlaybackResults::setStreamFlags(int flag)
{
    for (WindowBindInfo &b : m_bindings)
        b.nStreamFlag = flag;
}

void PlaybackResults::addSegments(const QString &key, const RecordAttribute *items, int count,
                                  qint64 notBefore)
{
    QList<RecordAttribute *> added;
    for (int i = 0; i < count; ++i) {
        auto *segment = new RecordAttribute(items[i]);
        // With notBefore at midnight, a segment begun at 23:50 the evening before counts to the
        // new day, because the day queries look at the start alone.
        if (segment->llStartTime < notBefore)
            segment->llStartTime = notBefore;
        added << segment;
    }
    QMutexLocker lock(&m_mutex);
    // Operator[] creates the key even when count is 0, so a search without results still shows up
    // in keys() and as an empty list in dayLists.
    m_results[key] += added;
}

int PlaybackResults::segmentCount(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    return m_results.value(key).size();
}

int PlaybackResults::windowRecordCount(int window) const
{
    const auto it = m_bindings.constFind(window);
    return it == m_bindings.constEnd() ? 0 : segmentCount(it->strKey);
}

PlaybackResults::Lists PlaybackResults::lists(const QDate &day, bool onlyWithSegments) const
{
    // The day as a span of seconds: a segment belongs to it when it starts
    // within, compared without making a date of every segment.
    const qint64 from = dayStart(day);
    // Taken from the calendar rather than by adding 86400, since a day on which the clocks change
    // can have 23 or 25 hours.
    const qint64 to = dayStart(day.addDays(1));
    Lists out;
    QMutexLocker lock(&m_mutex);
    for (auto it = m_results.constBegin(); it != m_results.constEnd(); ++it) {
        int window = 0;
        parseRecordKey(it.key(), nullptr, nullptr, &window);
        QList<RecordAttribute *> onDay;
        for (RecordAttribute *segment : it.value()) {
            if (segment->llStartTime >= from && segment->llStartTime < to)
                onDay << segment;
        }
        // Keys that share a window run together into one list.
        if (!onDay.isEmpty() || !onlyWithSegments)
            out[window] += onDay;
    }
    return out;
}

PlaybackResults::Lists PlaybackResults::dayLists(const QDate &day) const
{
    return lists(day, false);
}

PlaybackResults::Lists PlaybackResults::dayListsWithSegments(const QDate &day) const
{
    return lists(day, true);
}

QDate PlaybackResults::firstDayWithSegments(const QDate &first, const QDate &last, Lists *found) const
{
    // One pass over the segments, whatever the span of the search, comparing
    // seconds: only the earliest start becomes a date.
    const qint64 from = dayStart(first);
    const qint64 to = dayStart(last.addDays(1));
    // The exclusive end doubles as the mark for nothing found, as a match is less than it.
    qint64 earliest = to;
    {
        // The lock ends with this block because dayLists below takes the same mutex, which is not
        // recursive and would deadlock.
        QMutexLocker lock(&m_mutex);
        for (const QList<RecordAttribute *> &segments : m_results) {
            for (const RecordAttribute *segment : segments) {
                if (segment->llStartTime >= from && segment->llStartTime < earliest)
                    earliest = segment->llStartTime;
            }
        }
    }
    const QDate day = earliest < to ? QDateTime::fromSecsSinceEpoch(earliest).date() : QDate();
    if (found)
        *found = dayLists(day.isValid() ? day : last);
    return day;
}

QStringList PlaybackResults::keys() const
{
    QMutexLocker lock(&m_mutex);
    return m_results.keys();
}

void PlaybackResults::removeKey(const QString &key)
{
    QMutexLocker lock(&m_mutex);
    // An unknown key yields an empty list and nothing is deleted; otherwise pointers handed out
    // earlier for this key dangle from here on.
    qDeleteAll(m_results.take(key));
}

void PlaybackResults::clearSegments()
{
    QMutexLocker lock(&m_mutex);
    for (QList<RecordAttribute *> &list : m_results)
        qDeleteAll(list);
    m_results.clear();
}
