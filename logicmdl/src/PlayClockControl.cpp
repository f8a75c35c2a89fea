// Test control of the play clock.

#include "LogicMdlTestControl.h"

#include "PlayClock.h"

namespace LogicMdlTest {

void setPlayClockFrozen(bool frozen)
{
    PlayClock::setFrozen(frozen);
}

bool advancePlayClock(double seconds, int timeoutMs)
{
    // Without an instance no tick would ever take the seconds up.
    if (!hasInstance())
        return false;
    return PlayClock::advance(seconds, qMax(1, timeoutMs));
}

void resetPlayClock()
{
    PlayClock::reset();
}

} // namespace LogicMdlTest
