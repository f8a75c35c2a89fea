#include "CpuBudget.h"

#include "ThreadCpuTime.h"

CpuBudget::CpuBudget(qint64 beganNs, int ms)
    : m_end(beganNs + qint64(ms) * 1000 * 1000)
{
}

bool CpuBudget::spent() const
{
    return threadCpuNanoseconds() > m_end;
}
