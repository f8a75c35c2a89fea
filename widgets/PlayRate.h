#pragma once

#include <QString>

// The speed a playback rate shows, as a multiple of normal speed, for every
// control bar that plays a recording.
class PlayRate
{
public:
    // "1x" for normal (and for no rate), "3x" for 75, "1/2x" for 12.
    static QString text(int rate);
};
