#pragma once

#include <QtGlobal>

// The clock that moves every playback, alarm video and local file the module
// plays. It follows the report thread's ticks unless a test freezes it; a test
// can also move it on by a scripted number of seconds, which the next tick
// applies in one step. Process-wide and thread-safe.
class PlayClock
{
public:
    // One report tick: how far the played media move during it. Ending the
    // tick (the object's end) releases a waiting advance().
    class Tick
    {
    public:
        explicit Tick(double realSeconds);
        ~Tick();
        Tick(const Tick &) = delete;
        Tick &operator=(const Tick &) = delete;

        double seconds() const { return m_seconds; }

    private:
        double m_seconds = 0;
        quint64 m_ticket = 0;
    };

    static void setFrozen(bool frozen);
    static bool frozen();
    // Queues seconds for the next tick. With waitMs above 0, waits that long
    // at most for a tick to apply them and to deliver what they produced;
    // true when it did (or when no wait was asked for).
    static bool advance(double seconds, int waitMs);
    // Thawed, nothing queued.
    static void reset();
};
