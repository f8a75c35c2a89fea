#pragma once

#include <QString>

// The look of the text tabs that switch a page's parts: the chosen tab white
// with a green mark on top, the others pale. Every tab keeps a thin frame so
// that it reads as something to click, and its text is dark enough to read
// on its face (the skin's light green gave 2.7:1 on white).
class TabLook
{
public:
    static QString chosen();
    static QString other();
    // Tabs stacked down the side of a page: the mark on the left.
    static QString chosenSide();
    static QString otherSide();
};
