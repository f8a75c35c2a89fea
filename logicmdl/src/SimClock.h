#pragma once

#include <QtGlobal>

// The wall clock of the simulated devices, in seconds since 1970. Tests move
// it forward to give recordings a length without waiting for it.
class SimClock
{
public:
    static qint64 now();
    static void advance(qint64 seconds);
};
