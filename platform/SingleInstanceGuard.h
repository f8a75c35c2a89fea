#pragma once

#include <QSharedMemory>
#include <QString>

#include <functional>

// One client per machine: the instances agree through a 3-byte shared-memory
// segment holding "AAA" while an instance runs and "BBB" while it logs out to
// be restarted.
class SingleInstanceGuard
{
public:
    enum class Outcome {
        Acquired,      // this instance runs; the segment stays attached
        RivalRunning,  // another instance runs: tell the operator and end
        Refused,       // the segment exists but is not ours: end silently
    };

    // "tavrex", or the environment variable TAVREX_INSTANCE_KEY when it is set
    // and not empty: tests and benchmarks that start the real client give it a
    // segment of its own, so a client running elsewhere cannot fail them.
    static QString defaultKey();

    explicit SingleInstanceGuard(const QString &key = defaultKey());
    ~SingleInstanceGuard();

    // The segment of an instance that wrote "BBB" is waited for: its process
    // may have ended a moment before the kernel lets go of its attachment
    // (anything still holding the process's memory delays that), and its
    // successor must not be refused meanwhile. Past the wait it is Refused.
    Outcome acquire();

    static constexpr int kLeaverWaitMs = 5000;
    // How long acquire() waits for a leaving instance, and what it does
    // between two looks (a short sleep when empty).
    void setLeaverWait(int boundMs, std::function<void()> pause = {});

    // After Acquired: the segment stays held until the process has ended, not
    // only while this guard lives, so that no start gets through during the
    // teardown that follows. The segment left behind is no rival to the next
    // start, as after a crash.
    void holdUntilProcessEnd();

    // Writes "BBB" into a running instance's segment; false when none exists.
    static bool markLoggingOut(const QString &key = defaultKey());

    // The message shown when RivalRunning.
    static QString rivalRunningText();

private:
    bool waitForLeaver();

    QSharedMemory m_segment;
    int m_leaverWaitMs = kLeaverWaitMs;
    std::function<void()> m_pause;
};
