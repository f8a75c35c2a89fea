#pragma once

#include <QtGlobal>

#include <atomic>

// The time the decoding thread has used since the decode began: a loaded
// machine makes a decode wait longer, not cost more. A decode whose caller
// is gone, or that runs while the program quits, counts as spent at its
// next check, so no one waits for it.
class CpuBudget
{
public:
    CpuBudget(qint64 beganNs, int ms, const std::atomic<bool> *stop = nullptr);
    bool spent() const;
    // Whether the caller is gone or the program quits: the decode ends at
    // its next check, whatever time it has left.
    bool stopped() const;

    // Every decode, running or waiting, ends at its next check while the
    // program quits.
    static void setQuitting(bool quitting);
    static bool quitting();
    // Tests: every decode counts this much thread time as used already, so
    // that which bound a decode is given shows on any machine.
    static void setUsedForTests(qint64 ns);

private:
    qint64 m_end;
    const std::atomic<bool> *m_stop;
};
