#pragma once

#include <QtGlobal>

#include <atomic>

// The time the decoding thread has used since the decode began: a loaded
// machine makes a decode wait longer, not cost more. A decode whose caller
// is gone, or that runs while the program quits, counts as spent at its
// next check, so no one waits for it. One decode's budget, used on its own
// thread only.
class CpuBudget
{
public:
    // The thread's clock is a system call: a check made as the work goes
    // reads it once in this many, so a decode goes at most that many rows or
    // reads past its time.
    static constexpr int kChecksPerClockRead = 16;

    CpuBudget(qint64 beganNs, int ms, const std::atomic<bool> *stop = nullptr);
    // A check as the work goes (a row, a read): whether it was stopped, and
    // every kChecksPerClockRead checks whether its time is used. Once spent,
    // spent for good.
    bool spent() const;
    // The clock read now: a decode's last word on its time.
    bool spentNow() const;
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
    // The first check reads the clock.
    mutable int m_checks = kChecksPerClockRead - 1;
    mutable bool m_spent = false;
};
