#pragma once

#include "RecordPlan.h"
#include "SimDevice.h"

#include <QHash>
#include <QMutex>
#include <QString>

// The recordings the simulated devices hold: the installation's plan of each
// channel, unless a test put its own segments in place. Also the record
// searches a test asked to lose the last answer of. Process-wide and
// thread-safe; kept across instances.
class RecordIndex
{
public:
    // At most so many segments travel in one search answer.
    static constexpr int kSegmentsPerAnswer = 16;
    static constexpr int kMaxSegments = 500;

    static RecordIndex &instance();

    // The plan of a channel (0-based) of the device.
    RecordPlan plan(const SimDevice &device, int channel) const;
    QList<RecordPlan::Span> segments(const SimDevice &device, int channel, qint64 from, qint64 to) const;
    bool recordedAt(const SimDevice &device, int channel, qint64 t) const;

    void setSegments(const QString &address, int port, int channel, const QList<RecordPlan::Span> &segments);
    void loseSearchEnd(const QString &devId, int times);
    // True (and counted down) when the next search of the client id loses its end.
    bool takeLostEnd(const QString &devId);
    void reset();

private:
    RecordIndex() = default;
    static QString key(const QString &address, int port, int channel);

    mutable QMutex m_mutex;
    QHash<QString, RecordPlan> m_overrides;
    QHash<QString, int> m_lostEnds;
};
