/*
 * Tells a decode when to stop, by comparing the thread's CPU clock with a fixed end time; a
 * caller's flag or the program-wide quit flag ends it sooner.
 */
#include "CpuBudget.h"

#include "ThreadCpuTime.h"

namespace {

std::atomic<bool> g_quitting{false};
std::atomic<qint64> g_usedForTests{0};

} // namespace

// The stop flag is kept as a pointer, so it must outlive the budget.
CpuBudget::CpuBudget(qint64 beganNs, int ms, const std::atomic<bool> *stop)
    : m_end(beganNs + qint64(ms) * 1000 * 1000)
    , m_stop(stop)
{
}

bool CpuBudget::spent() const
{
    if (stopped() || m_spent)
        return true;
    // The counter starts at 15, so the first check reads the clock and the next 15 skip it.
    if (++m_checks < kChecksPerClockRead)
        return false;
    m_checks = 0;
    return spentNow();
}

bool CpuBudget::spentNow() const
{
    if (stopped())
        return true;
    // Once m_spent is set, the clock is not read again.
    m_spent = m_spent || threadCpuNanoseconds() + g_usedForTests.load(std::memory_order_relaxed) > m_end;
    return m_spent;
}

bool CpuBudget::stopped() const
{
    return g_quitting.load(std::memory_order_relaxed) || (m_stop && m_stop->load(std::memory_order_relaxed));
}

void CpuBudget::setQuitting(bool quitting)
{
    g_quitting.store(quitting);
}

bool CpuBudget::quitting()
{
    return g_quitting.load();
}

void CpuBudget::setUsedForTests(qint64 ns)
{
    g_usedForTests.store(ns);
}
