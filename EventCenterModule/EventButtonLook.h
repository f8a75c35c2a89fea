#pragma once

#include <QString>

// The text buttons of the event pages (a card's "Handle", "Mark", "Ignore",
// the detail's "Favorite" and its actions): a white face with a frame and
// dark text. The platform's button over a transparent background drew a
// black box under the dark text.
class EventButtonLook
{
public:
    static QString framed();
};
