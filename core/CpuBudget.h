#pragma once

#include <QtGlobal>

// The time the decoding thread has used since the decode began: a loaded
// machine makes a decode wait longer, not cost more.
class CpuBudget
{
public:
    CpuBudget(qint64 beganNs, int ms);
    bool spent() const;

private:
    qint64 m_end;
};
