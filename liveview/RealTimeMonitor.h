#pragma once

#include "IVideoGrid.h"
#include "PLAYDATA.h"
#include "SingleScreen.h"
#include "WndSplit.h"

#include <QVector>
#include <QWidget>

class QGridLayout;

// A video grid of 1 to 64 windows, numbered from 1. Play requests of its
// windows (drops, tour steps) close what the window shows and open the
// requested channel through CCommon.
//
// This is the least the core's plan-view polling and preview tour need; the
// live view replaces it.
class RealTimeMonitor : public QWidget, public IVideoGrid
{
    Q_OBJECT
public:
    static constexpr int kMaxWindows = 64;

    explicit RealTimeMonitor(QWidget *parent = nullptr);

    // Window 1..64, null for any other number.
    SingleScreen *getSingleScreen(int windowNumber) const override;
    int getScreenNum() const override { return m_screenNum; }
    // Shows the first count windows (1..64).
    void setScreenNum(int count);
    void resetSplitWnd(int count) { setScreenNum(count); }
    // Embedded use: no window menu, no control bars.
    void setSimpleMode() { m_simpleMode = true; }
    bool isSimpleMode() const { return m_simpleMode; }
    // Owner id: 1..4 a live page, 99 the single-window view, 10000 + plan-view
    // id the plan-view editor. The first call registers the windows with the
    // live-stream registry under that kind.
    void setMonitorId(int id);
    int monitorId() const { return m_monitorId; }
    void setPageIndex(int index) { m_pageIndex = index; }
    int pageIndex() const { return m_pageIndex; }
    bool isTvWallViewVisible() const { return false; }

    // Opens a live stream in the window: its play data, state opening, then
    // CCommon::StartRealPlay; the start's result (0 or -1).
    int startWnd(SingleScreen *window, const PLAYDATA &data);
    // Closes the live stream of window n and returns it to idle.
    void stopWnd(int n, bool keepRegistered);
    void closeAllVideo();

    // The custom split last applied (all 0 and no cells when none).
    WndSplit customSplit() const { return m_customSplit; }

signals:
    // Plays the request's channel in the window of its window index; a window
    // that already plays that channel and stream is left alone. record asks
    // for a recording as well.
    void signalPvplay(PLAYDATA data, bool record);

public slots:
    void onSlotPlaydata(PLAYDATA data, bool fromDrop);
    // Keeps a copy of the split and shows one window per window of it.
    void onSlotApplyCustomWndSplitFunc(const WndSplit &split);

private:
    void layOut();
    void onPvplay(const PLAYDATA &data);

    QVector<SingleScreen *> m_windows;
    QGridLayout *m_layout = nullptr;
    int m_screenNum = 0;
    int m_monitorId = 0;
    int m_pageIndex = 0;
    bool m_registered = false;
    bool m_simpleMode = false;
    WndSplit m_customSplit;
};
