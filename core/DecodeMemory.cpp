#include "DecodeMemory.h"

#include "CpuBudget.h"

#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

#include <algorithm>
#include <atomic>
#include <deque>

namespace {

QMutex g_lock;
QWaitCondition g_freed;
// Changed under g_lock; read without it by reserved().
std::atomic<qint64> g_reserved{0};
// The waits in the order they are served: those an operator waits for,
// then the rest, each in the order they began.
std::deque<quint64> g_waited;
std::deque<quint64> g_cards;
quint64 g_tickets = 0;

// How often a wait looks whether its decode was stopped.
constexpr unsigned long kStopCheckMs = 50;

quint64 firstInLine()
{
    if (!g_waited.empty())
        return g_waited.front();
    return g_cards.empty() ? 0 : g_cards.front();
}

void leaveLine(quint64 ticket)
{
    for (std::deque<quint64> *line : {&g_waited, &g_cards}) {
        const auto at = std::find(line->begin(), line->end(), ticket);
        if (at != line->end()) {
            line->erase(at);
            return;
        }
    }
}

} // namespace

DecodeMemory::DecodeMemory(bool waitedFor, const CpuBudget *budget)
    : m_waitedFor(waitedFor)
    , m_budget(budget)
{
}

DecodeMemory::~DecodeMemory()
{
    if (m_bytes == 0)
        return;
    QMutexLocker lock(&g_lock);
    g_reserved -= m_bytes;
    g_freed.wakeAll();
}

bool DecodeMemory::reserve(qint64 bytes)
{
    Q_ASSERT(m_bytes == 0);
    if (bytes > kBoundBytes)
        return false;
    bytes = qMax<qint64>(bytes, 0);
    QMutexLocker lock(&g_lock);
    const quint64 ticket = ++g_tickets;
    (m_waitedFor ? g_waited : g_cards).push_back(ticket);
    while (firstInLine() != ticket || g_reserved + bytes > kBoundBytes) {
        if (m_budget && m_budget->stopped()) {
            leaveLine(ticket);
            g_freed.wakeAll();
            return false;
        }
        g_freed.wait(&g_lock, kStopCheckMs);
    }
    leaveLine(ticket);
    g_reserved += bytes;
    m_bytes = bytes;
    // The next in line may fit beside this one.
    g_freed.wakeAll();
    return true;
}

int DecodeMemory::waiting()
{
    QMutexLocker lock(&g_lock);
    return int(g_waited.size() + g_cards.size());
}

qint64 DecodeMemory::reserved()
{
    return g_reserved.load(std::memory_order_relaxed);
}
