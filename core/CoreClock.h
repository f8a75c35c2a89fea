#pragma once

#include <QtGlobal>

#include <functional>

// Wall-clock seconds since 1970 for notice ages; tests replace it.
class CoreClock
{
public:
    static qint64 nowSecs();
    static void setOverride(std::function<qint64()> clock);
    static void clearOverride();
};
