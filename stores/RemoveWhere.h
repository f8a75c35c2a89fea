#pragma once

#include <algorithm>

// Removes every element of a list for which pred holds, keeping the order of
// the others.
template <class List, class Pred>
void removeWhere(List &rows, Pred pred)
{
    rows.erase(std::remove_if(rows.begin(), rows.end(), pred), rows.end());
}
