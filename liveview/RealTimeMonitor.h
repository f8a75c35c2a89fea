#pragma once

#include "IVideoGrid.h"
#include "PLAYDATA.h"
#include "RealTimeScreen.h"
#include "SingleScreen.h"
#include "WndSplit.h"

#include <QWidget>

// The live-view page body around the video grid. For now it hosts the grid
// and hands its hosts' calls to it; the page body's own bars and panels come
// with the live view's next issue.
class RealTimeMonitor : public QWidget, public IVideoGrid
{
    Q_OBJECT
public:
    static constexpr int kMaxWindows = RealTimeScreen::kMaxWindows;

    explicit RealTimeMonitor(QWidget *parent = nullptr);

    RealTimeScreen *getRealTimeScreen() const { return m_screen; }

    // The grid window numbered n (RealTimeScreen::getSingleScreen).
    SingleScreen *getSingleScreen(int windowNumber) const override;
    int getScreenNum() const override;
    void setScreenNum(int count);
    // Changes the split and selects the selected window again.
    void resetSplitWnd(int count);
    int getSelectedWnd() const;
    int getWndHwnd(int n) const;
    int getWndIndexByHwnd(int handle) const;
    // Owner id: 1..4 a live page, 99 the single-window view, 10000 + plan-view
    // id the plan-view editor. Windows created from then on register with the
    // live-stream registry under it.
    void setMonitorId(int id);
    int monitorId() const { return m_monitorId; }
    // The live page 1..4; the grid hands it to PTZ speeds and tour holds.
    void setPageIndex(int index);
    int pageIndex() const { return m_pageIndex; }
    bool isTvWallViewVisible() const { return false; }
    // For the alarm pop-up: no context menu and no per-window bar.
    void setSimpleMode();

    int startWnd(SingleScreen *window, const PLAYDATA &data) { return m_screen->startWnd(window, data); }
    void stopWnd(int n, bool keepRegistered) { m_screen->stopWnd(n, keepRegistered); }
    // Stops every window and selects window 1.
    void closeAllVideo();

    // The custom split last applied (all 0 and no cells when none).
    WndSplit customSplit() const { return m_screen->customSplit(); }

signals:
    // Alarm linkage: plays the channel in the window it names, with true also
    // records it.
    void signalPvplay(PLAYDATA data, bool record);

public slots:
    void onSlotPlaydata(PLAYDATA data, bool fromDrop);
    // Plays it in the selected window as a double click in a tree does.
    void playVedio(PLAYDATA data);
    void onSlotApplyCustomWndSplitFunc(const WndSplit &split);

private:
    RealTimeScreen *m_screen = nullptr;
    int m_monitorId = 0;
    int m_pageIndex = 0;
};
