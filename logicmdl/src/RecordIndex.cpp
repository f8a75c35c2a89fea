/*
 * Resolves what a simulated channel has recorded: an override stored under address, port and
 * channel wins, and the device's own plan is the fallback. The LogicMdlTest functions below fill
 * and clear the overrides and the counters of lost search ends, or query a device found by address
 * and port. One mutex guards both tables and is held only while they are accessed; the spans are
 * computed afterwards on a copied plan.
 */
#include "RecordIndex.h"

#include "LogicMdlTestControl.h"
#include "LogicMdlImpl.h"
#include "TestControl.h"

RecordIndex &RecordIndex::instance()
{
    static RecordIndex index;
    return index;
}

QString RecordIndex::key(const QString &address, int port, int channel)
{
    return QStringLiteral("%1:%2/%3").arg(address, QString::number(port), QString::number(channel));
}

RecordPlan RecordIndex::plan(const SimDevice &device, int channel) const
{
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_overrides.constFind(key(device.address, device.port, channel));
        if (it != m_overrides.constEnd())
            return it.value();
    }
    // A channel without an entry of its own counts as recorded around the clock.
    return device.recordPlans.value(channel, RecordPlan::always());
}

QList<RecordPlan::Span> RecordIndex::segments(const SimDevice &device, int channel, qint64 from,
                                              qint64 to) const
{
    return plan(device, channel).segments(from, to, kMaxSegments);
}

bool RecordIndex::recordedAt(const SimDevice &device, int channel, qint64 t) const
{
    return plan(device, channel).recordedAt(t);
}

void RecordIndex::setSegments(const QString &address, int port, int channel,
                              const QList<RecordPlan::Span> &segments)
{
    QMutexLocker lock(&m_mutex);
    // Replaces an earlier override. An empty list still counts as one: the channel then has no
    // recordings instead of falling back to the device's plan.
    m_overrides.insert(key(address, port, channel), RecordPlan::fixedSegments(segments));
}

void RecordIndex::loseSearchEnd(const QString &devId, int times)
{
    QMutexLocker lock(&m_mutex);
    if (times > 0)
        m_lostEnds.insert(devId, times);
    else
        m_lostEnds.remove(devId);
}

bool RecordIndex::takeLostEnd(const QString &devId)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_lostEnds.find(devId);
    if (it == m_lostEnds.end())
        return false;
    // With a count of 2, the first call leaves 1, the second reaches 0 and drops the entry; both
    // return true and the third returns false.
    if (--it.value() <= 0)
        m_lostEnds.erase(it);
    return true;
}

void RecordIndex::reset()
{
    QMutexLocker lock(&m_mutex);
    m_overrides.clear();
    m_lostEnds.clear();
}

namespace LogicMdlTest {

void setRecordSegments(const QString &address, int port, int channel,
                       const QList<QPair<qint64, qint64>> &segments)
{
    RecordIndex::instance().setSegments(address, port, channel, segments);
}

void resetRecordIndex()
{
    RecordIndex::instance().reset();
}

QList<QPair<qint64, qint64>> recordedSegments(const QString &address, int port, int channel,
                                              qint64 from, qint64 to)
{
    QList<QPair<qint64, qint64>> found;
    TestControl::instance().withInstance([&](LogicMdlImpl &mdl) {
        for (const SimDevice &d : mdl.installation().devices()) {
            if (d.address == address && d.port == port) {
                found = RecordIndex::instance().segments(d, channel, from, to);
                return true;
            }
        }
        return false;
    });
    return found;
}

void loseRecordSearchEnd(const QString &devId, int times)
{
    RecordIndex::instance().loseSearchEnd(devId, times);
}

} // namespace LogicMdlTest
