#pragma once

class IVideoGrid;

// A live page as the core reaches it: its video grid, and whether the main
// window closed it (a closed page's windows are not restarted).
class ILivePage
{
public:
    virtual bool isClosed() const = 0;
    virtual IVideoGrid *getRealTimeMonitor() const = 0;

protected:
    ~ILivePage() = default;
};
