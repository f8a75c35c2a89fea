#pragma once

// A card in a FlowLayout that the layout unselects when another card of it
// is clicked (the event centre's event cards).
class ISelectableCard
{
public:
    virtual void unselect() = 0;

protected:
    ~ISelectableCard() = default;
};
