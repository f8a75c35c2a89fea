#include "CpuBudget.h"

#include "ThreadCpuTime.h"

namespace {

std::atomic<bool> g_quitting{false};
std::atomic<qint64> g_usedForTests{0};

} // namespace

CpuBudget::CpuBudget(qint64 beganNs, int ms, const std::atomic<bool> *stop)
    : m_end(beganNs + qint64(ms) * 1000 * 1000)
    , m_stop(stop)
{
}

bool CpuBudget::spent() const
{
    return stopped() || threadCpuNanoseconds() + g_usedForTests.load(std::memory_order_relaxed) > m_end;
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
