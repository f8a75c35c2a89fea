#pragma once

class ILiveWindow;

// A video grid of 1 to 64 windows, numbered from 1, as the core's polling and
// preview tour reach it.
class IVideoGrid
{
public:
    // Null for a number the grid does not have.
    virtual ILiveWindow *getSingleScreen(int windowNumber) const = 0;
    virtual int getScreenNum() const = 0;

protected:
    ~IVideoGrid() = default;
};
