#pragma once

#include "CDevManager.h"
#include "IVideoGrid.h"
#include "PLAYDATA.h"
#include "SingleScreen.h"
#include "WndSplit.h"

#include <QList>
#include <QMap>
#include <QPoint>
#include <QWidget>

#include <memory>

class GridMenus;
class GridOverlays;
class GridPlayback;
class GridWindowSet;
class IrRegularButton;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class SingleCtrlBar;
class VolumeSlider;

// The video grid: up to 64 windows laid out as a fixed split (1, 4, 6, 8, 9,
// 16, 25, 36, 49 or 64) or a custom split of merged cells, with one window
// maximised, full screen, selection and swapping by drag. It chooses the
// window and the stream for every play request, opens and closes streams
// through CCommon and follows the device notices, matched to a window by the
// native handle of its video surface.
//
// It delegates to collaborators with their own state: GridWindowSet (the
// windows and where they sit), GridPlayback (what they play, tour holds,
// talkback, bindings), GridOverlays (what shows over the window under the
// pointer), GridMenus (the context menus) and GridNotices (the device
// notices). The operations on one window and saving the grid as a plan view
// are in RealTimeScreenOps.cpp.
class RealTimeScreen : public QWidget, public IVideoGrid
{
    Q_OBJECT
public:
    static constexpr int kMaxWindows = 64;
    // Owner id of the face page's grid.
    static constexpr int kFacePage = 99;
    static constexpr int kArrowDelayMs = 300;
    // Above this many windows new streams open as sub streams.
    static constexpr int kMainStreamWindows = 4;

    explicit RealTimeScreen(QWidget *parent = nullptr);
    ~RealTimeScreen() override;

    // --- windows and splits ---
    // The window numbered n; for n outside 1..64 the first window when none
    // has that number; null when none has a number inside 1..64.
    SingleScreen *getSingleScreen(int n) const override;
    int getScreenNum() const override;
    // Every window created so far, in layout order.
    QList<SingleScreen *> windows() const;
    // The surface handle of window n, or of the selected window for n outside
    // 1..count; 0 without a window.
    int getWndHwnd(int n) const;
    // The same handle when the window already has a native window, else 0:
    // asks without making one.
    int existingWndHwnd(int n) const;
    // 0 when the handle is <= 0 or names no window among 1..count.
    int getWndIndexByHwnd(int handle) const;
    int getSelectedWnd() const { return m_selectedWnd; }
    void selectWnd(int n);
    // 1..64, raised to a split that exists; restores a maximised window first.
    void setScreenNum(int n);
    void createWindows(int n);
    void layoutWindows();

    void setMonitorId(int id);
    int monitorId() const { return m_monitorId; }
    // The live page (1..4) handed to PTZ speed and tour holds.
    void setPageNumber(int page);
    int pageNumber() const;
    void setAspectMode(int mode) { m_aspectMode = mode; }
    int aspectMode() const { return m_aspectMode; }
    void setCtrlBarEnabled(bool on);
    bool isCtrlBarEnabled() const;
    void setContextMenuEnabled(bool on) { m_contextMenuEnabled = on; }
    bool isContextMenuEnabled() const { return m_contextMenuEnabled; }
    void setBindMode(bool on) { m_bindMode = on; }
    bool isBindMode() const { return m_bindMode; }
    // The grid serves playback from then on, whatever the argument; the
    // windows take the argument.
    void setPlaybackGrid(bool on);
    bool isPlaybackGrid() const { return m_playbackGrid == 1; }
    void setPolling(bool on);
    bool isPolling() const;
    void setPollingPlanViewId(int id);
    int getPollingPlanViewId() const;
    bool isTalkbackOn() const;
    bool isCustomSplitApplied() const;
    WndSplit customSplit() const;
    int barWindow() const;
    SingleCtrlBar *ctrlBar() const;
    QLabel *fluxLabel() const;
    QPushButton *closeButton() const;
    QPushButton *maxButton() const;
    QList<IrRegularButton *> ptzArrows() const;
    VolumeSlider *volumeSlider() const;
    int barStreamKind() const;
    bool isVolumeArmed() const;

    void enterFullScreen();
    void quitFullScreen();
    bool isGridFullScreen() const { return m_fullScreen; }

    // --- playing channels ---
    // The stream type opened for a request of type requested in window w:
    // the sub stream above four windows unless w is maximised.
    int streamFor(const SingleScreen *w, int requested) const;
    // Opens a live stream in the window; CCommon::StartRealPlay's result (0
    // when the start waits for a stream the window gave up to be answered).
    int startWnd(SingleScreen *window, const PLAYDATA &data);
    // Closes what plays in window n with everything only it used.
    void stopWnd(int n, bool keepRegistered);
    // An alarm linkage: plays r in the window it names unless it already
    // shows it, and with record starts a local recording.
    void playLinkedChannel(PLAYDATA r, bool record);
    void stopDeviceWnds(int devId, bool keepRegistered);
    // For every window that shows the channel: its state by group id.
    void getPlayState(int devId, int wayNum, QMap<int, E_CHANNEL_STATE> &states) const;
    void setWndPlaybackInfo(int n, int devId, int wayNum, int streamFlag);
    void showWndNotice(int n, int kind, bool show);

    // --- window operations ---
    // Builds the context menu a right-click opens for the bar window, with
    // its texts and enabling: the bind menu in bind mode, else the normal
    // one; null when no menu is offered (switched off, the playback grid).
    QMenu *prepareContextMenu();
    QMenu *contextMenu() const;
    QMenu *bindMenu() const;
    // The per-window bar: only capture, zoom (unless hidden) and sound.
    void setBarPlaybackLayout(bool hideCaptureAndZoom);
    // Plan-view editing: the channels bound to each window.
    void setBindMap(const QMap<int, QList<PLAYDATA>> &map);
    void getBindMap(QMap<int, QList<PLAYDATA>> &map) const;
    // Each window keeps only its entries of the TV screen (the sixth int).
    void filterWndBindByTvScreen(int screenKey);
    void clearAllBinds();
    // Stores the grid as a new plan view of that name: its window count, the
    // channels that play with their windows and streams, and the custom split.
    // The new plan-view id; -1 when the stores refused it, and then nothing
    // of it is stored or cached.
    int addNewPlanView(const QString &name);
    bool isAnyPlaying() const;
    // A "Drag-text" dropped at a global position: the window there plays it.
    void playDragTextAt(const QString &text, const QPoint &globalPos);
    // Re-applies the aspect mode to every window (live pages only).
    void applyAspectMode();

signals:
    void showRealCtrlBar();
    void hideRealCtrlBar();
    void isPlayingMsg(PLAYDATA data);
    void escScreen();
    void wasSelected(int index);
    void closeVolume();
    void closeWndVideo(long hwnd);
    void presetPointMsg(int channelId);
    // A live channel began to open in a window, whichever window is selected.
    void liveChannelOpened(int channelId);
    void fullScreenSignal();
    void addNewViewSuccessSignal(int planviewId);
    void dragPlaySignal(PLAYDATA data);
    void doublePlaySignal(PLAYDATA data);
    void cancelBindSignal(int n);
    void signalUpdatePollingStatus(bool on);
    void signalScreenNumChanged(int n);

public slots:
    void onSlotReciveDeviceNoticeFunc(void *pMsg);
    void wasSelectSlot(int n);
    void showPTZCtrlButtonTimeSlot();
    // The pointer entered window n: the overlays now belong to it.
    void BindScreenCtrlBar(int n);
    void doubleClickPlaySlot(PLAYDATA r);
    void rightKeyPlaySlot(PLAYDATA r);
    void onSlotPlaydata(PLAYDATA r, bool fromDrop);
    void dragGroupPlaySlot(int n, int groupId);
    void stopCurVideoSlot();
    void closeAllVideoSlot();
    void showSingleMaxBnSlot();
    void showSingleMaxSlot(int n);
    void PTZCtrlButtonSet(int n);
    void selectChannelSlot(int groupId, int devId, int wayNum, int *streamOut);
    void fullScreenSlot();
    void closePlaybackTimeSlot(int n);
    int getCustomSplitId();
    void onSlotApplyCustomWndSplitFunc(WndSplit split);
    void customSplitWndFunc(WndSplit split);

    // Overlays on the window under the pointer.
    void showCloseAndMaxButtonSlot(int n);
    void hideCloseAndMaxButtonSlot();
    void showBarSet(int n);
    void hideBarSet();
    void onSlotShowFlux(int show);
    void customContextMenuRequestedSlot(QPoint pos);
    // The per-window bar's buttons.
    void cloudTerraceSlot(bool on, int n);
    void recordSlot(bool on, int n);
    void talkBackSlot(bool on, int n);
    void playbackSlot(bool on, int n);
    void magnifySlot(bool on, int n);
    void screenShortSlot(int n);
    void volumeCtrlSlot(bool on, int n);
    void sliderChangedSlot(int value);
    // The PTZ arrows: 0 on press, 1 on release.
    void leftupCtrlSlot(int on);
    void leftCtrlSlot(int on);
    void leftdownCtrlSlot(int on);
    void rightupCtrlSlot(int on);
    void rightCtrlSlot(int on);
    void rightdownCtrlSlot(int on);
    void upCtrlSlot(int on);
    void downCtrlSlot(int on);
    // The PTZ panel switches PTZ of the selected window.
    void showPTZSlot(bool on);
    // "16:09", "04:03", "01:01" (fill) or "00:00" (source size) for the
    // selected window.
    void changeImgScalSlot(QString code);
    // The context menus.
    void switchStreamSlot();
    void captureSlot();
    void recordSlot();
    void cloudSlot();
    void playbackSlot();
    void ditigalSlot();
    void talkbackSlot();
    void cancelCurWndBind();
    void cancelAllWndBin();
    void onSlotPauseScreenShot(int index, bool capture);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool anyMaximised() const;
    void swapByDrag(const QPoint &release);
    bool saveCustomSplitOfPlanView(int planviewId);
    void snapshot(SingleScreen *window);
    void startRecord(SingleScreen *window);
    void stopRecord(SingleScreen *window);
    void instantReplay(SingleScreen *window);
    void ptzMove(int direction, int on);

    std::unique_ptr<GridWindowSet> m_set;
    std::unique_ptr<GridOverlays> m_overlays;
    std::unique_ptr<GridPlayback> m_playback;
    std::unique_ptr<GridMenus> m_menus;
    bool m_fullScreen = false;
    bool m_contextMenuEnabled = true;
    int m_normalWidth = 780;
    int m_normalHeight = 570;
    int m_normalX = 0;
    int m_normalY = 0;
    int m_selectedWnd = 0;
    QPoint m_pressPos;
    int m_aspectMode = 0;
    bool m_bindMode = false;
    int m_playbackGrid = 0;
    int m_monitorId = 0;
};
