#include "DecodeMemory.h"

#include "CpuBudget.h"

#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

#include <algorithm>
#include <atomic>
#include <deque>

namespace {

// The waits of one kind in the order they are served: those an operator
// waits for, then the rest, each in the order they began.
class Line
{
public:
    void join(quint64 ticket, bool waitedFor) { (waitedFor ? m_waited : m_cards).push_back(ticket); }

    quint64 first() const
    {
        if (!m_waited.empty())
            return m_waited.front();
        return m_cards.empty() ? 0 : m_cards.front();
    }

    void leave(quint64 ticket)
    {
        for (std::deque<quint64> *line : {&m_waited, &m_cards}) {
            const auto at = std::find(line->begin(), line->end(), ticket);
            if (at != line->end()) {
                line->erase(at);
                return;
            }
        }
    }

    bool empty() const { return m_waited.empty() && m_cards.empty(); }
    int size() const { return int(m_waited.size() + m_cards.size()); }

private:
    std::deque<quint64> m_waited;
    std::deque<quint64> m_cards;
};

QMutex g_lock;
QWaitCondition g_freed;
qint64 g_heavyHeld = 0;
qint64 g_lightHeld = 0;
// Both together: changed under g_lock, read without it by reserved().
std::atomic<qint64> g_reserved{0};
Line g_heavyLine;
Line g_lightLine;
quint64 g_tickets = 0;

// How often a wait looks whether its decode was stopped.
constexpr unsigned long kStopCheckMs = 50;

// Heavy decodes never take the light ones' share. A light one takes memory
// past its share only while no heavy one waits, so that what a waiting heavy
// decode needs is not taken from it again and again.
bool fits(bool heavy, qint64 bytes)
{
    if (g_heavyHeld + g_lightHeld + bytes > DecodeMemory::kBoundBytes + DecodeMemory::kLightShareBytes)
        return false;
    if (heavy)
        return g_heavyHeld + bytes <= DecodeMemory::kBoundBytes;
    return g_lightHeld + bytes <= DecodeMemory::kLightShareBytes || g_heavyLine.empty();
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
    (m_heavy ? g_heavyHeld : g_lightHeld) -= m_bytes;
    g_reserved -= m_bytes;
    g_freed.wakeAll();
}

void DecodeMemory::declare(qint64 pixels, std::function<bool(const CpuBudget *)> heavyTurn)
{
    m_pixels = pixels;
    m_heavyTurn = std::move(heavyTurn);
}

bool DecodeMemory::isHeavy(qint64 bytes, qint64 pixels)
{
    return bytes > kLightBytes || pixels > kLightPixels;
}

bool DecodeMemory::reserve(qint64 bytes)
{
    Q_ASSERT(m_bytes == 0);
    if (bytes > kBoundBytes)
        return false;
    bytes = qMax<qint64>(bytes, 0);
    m_heavy = isHeavy(bytes, m_pixels);
    // Its worker first: a heavy decode holds no memory while it waits for
    // one.
    if (m_heavy && m_heavyTurn && !m_heavyTurn(m_budget))
        return false;
    QMutexLocker lock(&g_lock);
    Line &line = m_heavy ? g_heavyLine : g_lightLine;
    const quint64 ticket = ++g_tickets;
    line.join(ticket, m_waitedFor);
    while (line.first() != ticket || !fits(m_heavy, bytes)) {
        if (m_budget && m_budget->stopped()) {
            line.leave(ticket);
            g_freed.wakeAll();
            return false;
        }
        g_freed.wait(&g_lock, kStopCheckMs);
    }
    line.leave(ticket);
    (m_heavy ? g_heavyHeld : g_lightHeld) += bytes;
    g_reserved += bytes;
    m_bytes = bytes;
    // The next in line may fit beside this one, and light ones may take
    // more once no heavy one waits.
    g_freed.wakeAll();
    return true;
}

int DecodeMemory::waiting()
{
    QMutexLocker lock(&g_lock);
    return g_heavyLine.size() + g_lightLine.size();
}

qint64 DecodeMemory::reserved()
{
    return g_reserved.load(std::memory_order_relaxed);
}
