#pragma once

#include "AddViewWidget.h"
#include "CDevManager.h"
#include "IVideoGrid.h"
#include "PLAYDATA.h"
#include "PlanViewDatabase.h"
#include "RealTimeScreen.h"
#include "SingleScreen.h"
#include "WndSplit.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

class CustomSplitWidget;
class PlayControlSlider;
class QStackedWidget;
class QVBoxLayout;
class RealCtrlBar;
class TvWallSourceBindTable;
class TvWallViewScreen;

// The live-view page body: the video grid, the play progress slider, the
// control bar and, on live page 1, the TV-wall scene page with its source
// bind table. Four kinds of host build it and fix its mode right after:
// the live pages (setPageIndex, setMonitorId), the plan-view editor
// (setPlanViewEditMode), the playback page (setPlaybackMode) and the alarm
// pop-up (setSimpleMode). It relays its parts' signals, routes play requests,
// coordinates full screen, saves the grid as a plan view and switches
// polling.
class RealTimeMonitor : public QWidget, public IVideoGrid
{
    Q_OBJECT
public:
    static constexpr int kMaxWindows = RealTimeScreen::kMaxWindows;

    explicit RealTimeMonitor(QWidget *parent = nullptr);
    ~RealTimeMonitor() override;

    RealTimeScreen *getRealTimeScreen() const { return m_screen; }
    RealCtrlBar *ctrlBar() const { return m_bar; }
    PlayControlSlider *progressSlider() const { return m_slider; }
    TvWallViewScreen *tvWallView() const { return m_tvWall; }
    // The TV-wall binding table under the bar, built when first needed.
    TvWallSourceBindTable *bindTable();
    QStackedWidget *stack() const { return m_stack; }
    // The dialogs the bar's buttons opened; null when closed.
    CustomSplitWidget *customSplitDialog() const { return m_customSplit; }
    AddViewWidget *addViewDialog() const { return m_addViewDialog; }
    // The name dialog of the TV-wall page's "save view".
    AddViewWidget *tvWallViewDialog() const { return m_tvWallViewDialog; }

    // The grid window numbered n (RealTimeScreen::getSingleScreen).
    SingleScreen *getSingleScreen(int windowNumber) const override;
    SingleScreen *getSingleScreenByHwnd(int handle) const;
    // Window n, or the selected window when n <= 0.
    SingleScreen *getScreenOrSelected(int n) const;
    int getScreenNum() const override;
    void setScreenNum(int count);
    int getSelectedWnd() const;
    int getWndHwnd(int n) const;
    // 0 while window n has no native window yet (it has never played).
    int existingWndHwnd(int n) const;
    int getWndIndexByHwnd(int handle) const;
    // Owner id: 1..4 a live page, 99 the face page, 10000 + plan-view id the
    // plan-view editor. Windows created from then on register with the
    // live-stream registry under it.
    void setMonitorId(int id);
    int monitorId() const { return m_monitorId; }
    // The live page 1..4 (6 in the plan-view editor); page 1 hosts the
    // TV-wall scene page, the others lose the "Video-wall" choice.
    void setPageIndex(int index);
    int pageIndex() const { return m_pageIndex; }
    bool isTvWallViewVisible() const;
    // For the alarm pop-up: no context menu, no per-window bar, no control bar.
    void setSimpleMode();
    bool isSimpleMode() const { return m_simpleMode; }
    // Plan-view editing: drops bind channels to windows.
    void setPlanViewEditMode();
    // The playback page's grid and bar.
    void setPlaybackMode(int playbackMode);
    void setPlaybackBtnState(bool playing, bool paused, bool stepping);
    // 0 device records, 1 local files.
    void setPlaybackSource(int source);
    void setPlaybackCtrlVisible(bool show, int slider);
    void setWndPlaybackInfo(int n, int devId, int wayNum, int streamFlag);
    void showWndNotice(int n, int kind, bool show);
    void setProgressValue(int value);
    // Seconds shown as hh:mm:ss.
    void setPlayTimeText(int seconds);
    void setTotalTimeText(int seconds);
    static QString timeText(int seconds);
    void clearWndBackground();
    void updatePlayWidget() {}
    void setWndBindMap(const QMap<int, QList<PLAYDATA>> &map);
    void filterWndBindByTvScreen(int screenKey);
    bool isTalkbackOn() const;
    void setCurrentSelectPlanviewId(int id);
    int getCurrentSelectPlanviewId() const { return m_currentPlanViewId; }
    bool isPolling() const;
    void setPolling(bool polling);
    int getPollingPlanViewId() const;
    void setPollingPlanViewId(int id);
    // What the polling button shows: running or stopped.
    void setPollingStatus(bool running);
    bool pollingStatus() const;
    // A drag text dropped at a global screen position.
    void dropTextAtPos(const QString &text, int x, int y);
    // Reads the picture-scale setting again and gives it to every window.
    void applyAspectMode();

    int startWnd(SingleScreen *window, const PLAYDATA &data) { return m_screen->startWnd(window, data); }
    void stopWnd(int n, bool keepRegistered) { m_screen->stopWnd(n, keepRegistered); }
    // Stops every window and selects window 1.
    void closeAllVideo();

    // The custom split last applied (all 0 and no cells when none).
    WndSplit customSplit() const { return m_screen->customSplit(); }

signals:
    void rightKeyPlay(PLAYDATA data);
    void play(PLAYDATA data);
    // Alarm linkage: plays the channel in the window it names, with true also
    // records it.
    void signalPvplay(PLAYDATA data, bool record);
    void closeWndVideo(long hwnd);
    void signalGetPlayState(int nDevId, int nWayNum, QMap<int, E_CHANNEL_STATE> &mapState);
    void wasSelected(int index);
    void signalScreenNumChanged(int count);
    void presetPointMsg(int channelId);
    void liveChannelOpened(int channelId);
    void startPlayback();
    void stopPlayback();
    void pausePlayback();
    void playbackNormal();
    void prevPlayback();
    void backPlayback();
    void speedAdd();
    void speedSub();
    void volumeChanged(int volume);
    void synchroPlayback();
    void stopAllPlayback();
    void progressSliderMoved(int value);
    void dragPlaySignal(PLAYDATA data);
    void doublePlaySignal(PLAYDATA data);
    void cancelBindSignal(int n);
    void isPlayingMsg(PLAYDATA data);
    void signalRateChanged(int rate);
    void apertureValueChanged(int value);
    void zoomValueChanged(int value);
    void focusValueChanged(int value);
    void showPTZ(bool on);
    void selectChannel(int groupId, int devId, int wayNum, int *streamOut);
    void pollingSignal(bool on);

public slots:
    void onSlotSetPlayRate(int rate);
    void onSlotPauseScreenShot(int index, bool capture);
    void onSlotPauseScreenShot(int index);
    void onSlotDealwithPollingSignalFunc(bool on);
    void onSlotPlaydata(PLAYDATA data, bool fromDrop);
    // Plays it in the selected window as a double click in a tree does.
    void playVedio(PLAYDATA data);
    // Changes the split and selects the selected window again.
    void resetSplitWnd(int count);
    // Grows the split first when n exceeds it.
    void setSelectedWnd(int index);
    void onSlotApplyCustomWndSplitFunc(const WndSplit &split);

private slots:
    void reciveDeviceNoticeSlot(void *p);
    void onSlotCustomSplitScreenFunc();
    void onSlotDoubleClickedTreeToPlayFunc(PLAYDATA data);
    void showRealCtrlBarSlot();
    void hideRealCtrlBarSlot();
    void monitorFullScreeSet();
    void setImageScal(int n);
    void escScreeSlot();
    void onSlotGetPlayState(int nDevId, int nWayNum, QMap<int, E_CHANNEL_STATE> &mapState);
    void addViewSlot();
    void addNewPlanViewSlot(QString planName);
    void onSlotSynchronizeVideoBind();
    void askTvWallViewName(const QString &proposedName);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void switchArea(int area);
    void returnFromTvWall();
    QWidget *pageBehind() const;

    bool m_simpleMode = false;
    QVBoxLayout *m_layout = nullptr;
    QStackedWidget *m_stack = nullptr;
    RealTimeScreen *m_screen = nullptr;
    TvWallViewScreen *m_tvWall = nullptr;
    PlayControlSlider *m_slider = nullptr;
    RealCtrlBar *m_bar = nullptr;
    TvWallSourceBindTable *m_bindTable = nullptr;
    int m_aspectMode = 0;
    PlanViewDatabase m_planViewDb;
    int m_pageIndex = 0;
    CustomSplitWidget *m_customSplit = nullptr;
    int m_currentPlanViewId = 0;
    int m_monitorId = 0;
    QPointer<AddViewWidget> m_addViewDialog;
    QPointer<AddViewWidget> m_tvWallViewDialog;
};
