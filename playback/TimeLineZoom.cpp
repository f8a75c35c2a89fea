#include "TimeLineZoom.h"

double TimeLineZoom::growth(int level)
{
    if (level == 20)
        return 0.9;
    if (level == 40 || level == 60)
        return 0.8;
    return level < 20 ? 0.05 : 0.02;
}

int TimeLineZoom::divisionsFor(int level)
{
    if (level < 20)
        return 24;
    if (level < 40)
        return 48;
    if (level < 60)
        return 288;
    return 1440;
}

TimeLineZoom::Step TimeLineZoom::step(int direction, int currentWidth, int areaWidth)
{
    Step s;
    const int level = m_level + (direction > 0 ? 1 : -1);
    if (level < 0 || level > kMaxLevel)
        return s;
    m_level = level;
    s.changed = true;
    s.divisions = divisionsFor(level);
    if (direction > 0) {
        s.width = int(currentWidth * (1 + growth(level)));
        m_widths.insert(level, s.width);
    } else {
        // A level without a recorded width (never reached by zooming in since
        // the last reset) falls back to the area's width.
        s.width = level == 0 ? areaWidth : m_widths.value(level, areaWidth);
    }
    return s;
}

void TimeLineZoom::reset()
{
    m_level = 0;
    m_widths.clear();
}
