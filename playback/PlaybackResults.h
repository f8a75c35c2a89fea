#pragma once

#include "WindowBindInfo.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>

struct RecordAttribute;

// What a device search of the playback page found: the segments of each
// result key, owned here, and the binding of each grid window to the channel
// it searched. The lists it hands out point at the segments it owns; they
// stay valid until the key is reset. GUI thread; a mutex guards the segments
// all the same.
class PlaybackResults
{
public:
    using Lists = QMap<int, QList<RecordAttribute *>>;

    PlaybackResults() = default;
    ~PlaybackResults();
    PlaybackResults(const PlaybackResults &) = delete;
    PlaybackResults &operator=(const PlaybackResults &) = delete;

    static QString recordKey(int devId, int channel, int window);
    // Device, channel and window of a key; false when it is not three numbers.
    static bool parseRecordKey(const QString &key, int *devId, int *channel, int *window = nullptr);

    // --- bindings ---
    void bind(const WindowBindInfo &binding);
    bool hasBinding(int window) const { return m_bindings.contains(window); }
    WindowBindInfo binding(int window) const { return m_bindings.value(window); }
    const QMap<int, WindowBindInfo> &bindings() const { return m_bindings; }
    // The window of the first binding, in window order, that still waits for
    // answers of that device and channel; 0 when none does.
    int waitingWindow(int devId, int channel) const;
    void setSearchDone(int window);
    void touch(int window, qint64 nowMs);
    // The windows whose search waited timeoutMs or more since it was sent or
    // last answered, in window order.
    QList<int> overdueWindows(qint64 nowMs, qint64 timeoutMs) const;
    void setStreamFlags(int flag);
    void clearBindings() { m_bindings.clear(); }

    // --- segments ---
    // Copies count segments under the key; a start before notBefore (seconds
    // since 1970) is raised to it.
    void addSegments(const QString &key, const RecordAttribute *items, int count, qint64 notBefore);
    int segmentCount(const QString &key) const;
    int windowRecordCount(int window) const;
    // Every key's segments that start on day, one list per key's window (a
    // key without any gets an empty list), keys in key order.
    Lists dayLists(const QDate &day) const;
    // Only the windows with segments starting on day.
    Lists dayListsWithSegments(const QDate &day) const;
    // The first day from first to last on which any key has a segment, with
    // its lists; an invalid day and the lists of last when there is none.
    QDate firstDayWithSegments(const QDate &first, const QDate &last, Lists *lists) const;
    QStringList keys() const;
    // Deletes the segments of a key and the key.
    void removeKey(const QString &key);
    // Deletes every segment and key.
    void clearSegments();

private:
    Lists lists(const QDate &day, bool onlyWithSegments) const;

    mutable QMutex m_mutex;
    QMap<QString, QList<RecordAttribute *>> m_results;
    QMap<int, WindowBindInfo> m_bindings;
};
