#pragma once

#include <QString>

// Style sheets shared by the trees and the group tables.
class TreeStyle
{
public:
    // The dotted lines between a tree's branches.
    static QString branchLines();
    // The open and closed marks of a branch with children.
    static QString branchMarks();
    // Hovered and selected rows: light backgrounds under the trees' dark text
    // (the palette's white text of a selected row does not show on them).
    static QString itemStates();
    // The whole look of the device tree: items, branches, check marks and
    // both scroll bars.
    static QString deviceTree();
    // The thin vertical scroll bar: 10 pixels, a black handle at 25 % (50 %
    // hovered) on a transparent groove.
    static QString thinVerticalScrollBar();
    static QString thinHorizontalScrollBar();
};
