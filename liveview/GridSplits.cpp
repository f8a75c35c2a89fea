/*
 * Rounds a window count up to an entry of one fixed table; the three public methods share a single
 * search and differ in whether 49 may be the answer and in what becomes of counts outside 1..64.
 */
#include "GridSplits.h"

namespace {

struct Split
{
    int windows;
    bool chosen; // a count is raised to it (49 is only laid out)
};

// Keep this ascending: the search returns the first entry that fits, so 37 gives 49 for a layout
// but 64 for a chosen count.
constexpr Split kSplits[] = {{1, true},  {4, true},  {6, true},  {8, true},  {9, true},
                             {16, true}, {25, true}, {36, true}, {49, false}, {64, true}};
constexpr int kMaxWindows = 64;

int smallestHolding(int count, bool chosenOnly)
{
    for (const Split &split : kSplits) {
        if (split.windows >= count && (split.chosen || !chosenOnly))
            return split.windows;
    }
    return kMaxWindows;
}

} // namespace

int GridSplits::layoutFor(int count)
{
    return smallestHolding(count, false);
}

int GridSplits::roundedUp(int n)
{
    if (n < 1 || n > kMaxWindows)
        return n;
    return smallestHolding(n, true);
}

int GridSplits::forGroup(int needed)
{
    return smallestHolding(needed, true);
}
