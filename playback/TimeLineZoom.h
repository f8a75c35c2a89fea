#pragma once

#include <QMap>

// The zoom of one time-line pane (the ruler or the record bars): a level from
// 0 to 80 with the division count it shows, and the width the pane had at
// each level reached by zooming in, so that zooming out returns to it.
class TimeLineZoom
{
public:
    static constexpr int kMaxLevel = 80;

    struct Step
    {
        bool changed = false;   // false at either end of the range
        int width = 0;
        int divisions = 24;
    };

    // One step in (direction above 0) or out. currentWidth is the pane's
    // width now, areaWidth its scroll area's, which level 0 takes.
    Step step(int direction, int currentWidth, int areaWidth);
    // Level 0, memory cleared.
    void reset();

    int level() const { return m_level; }
    static double growth(int level);
    static int divisionsFor(int level);

private:
    int m_level = 0;
    QMap<int, int> m_widths;
};
