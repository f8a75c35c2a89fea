#pragma once

// The fixed splits of the video grid and how a window count rounds to one.
class GridSplits
{
public:
    // The split laid out for count windows: the smallest that holds them.
    static int layoutFor(int count);
    // The split a requested window count of 1..64 is raised to; other counts
    // stay as they are. Counts above 36 are raised to 64: 49 is laid out but
    // never chosen.
    static int roundedUp(int n);
    // The split a group of needed channels grows the grid to; 64 at most.
    static int forGroup(int needed);
};
