#pragma once

#include "ChannelBindDBInfo.h"
#include "DecoderRect.h"
#include "DecodingDBInfo.h"
#include "DeviceDBInfo.h"
#include "FreeOpenWidget.h"
#include "PLAYDATA.h"

#include <QList>
#include <QMutex>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

class DEVICENOTICE;
class QAction;
class QLabel;
class QMenu;
class QMimeData;
class TvwallWndManager;
struct DecoderPollingPlan;
struct DecoderScenePlan;
struct DecoderScreenLayout;
struct DecoderWndBindInfo;
struct TreeNodeData;

// One virtual screen of a TV wall: the grid of its decoder's windows and the
// free windows over it, the decoder commands its windows need and the
// reactions to the decoder's answers addressed to it.
//
// Channels, groups and plan views dropped on it (or double-clicked in the
// device tree) play on the decoder's windows; free windows are drawn with the
// mouse while the drawing mode is on; the context menu stops playing.
class VirtualScreen : public QWidget
{
    Q_OBJECT
public:
    // Codes of the delayed failure messages.
    enum PendingMessage { OpenFailed = 1, CloseFailed = 3, MoveFailed = 5, StartPlanFailed = 7 };
    static constexpr int kFetchTimeoutMs = 10000;
    static constexpr int kMessageDelayMs = 200;
    static constexpr int kResyncDelayMs = 1000;
    static constexpr int kMinFreeWindowSide = 50;

    explicit VirtualScreen(QWidget *parent = nullptr);
    ~VirtualScreen() override;

    void setScreenNumber(int number) { m_screenNumber = number; }
    int screenNumber() const { return m_screenNumber; }
    void bindDecoding(const DecodingDBInfo &decoding);
    void unbindDecoder();
    void setMasterDecoderId(int id) { m_masterId = id; }
    int masterDecoderId() const { return m_masterId; }
    void setDecoderScreen(int tvSN, const QString &screenId, int left, int top, int right, int bottom);
    void applyScene(const DecoderScreenLayout &layout);
    void clearScene();
    void rebuildFreeWindows(const DecoderScreenLayout &layout);
    void setWindowCount(int count);
    void setGrid(int rows, int columns);
    void addWindowSource(const DecoderWndBindInfo &one);
    DecodingDBInfo getDecodingInfo() const { return m_decoding; }
    DeviceDBInfo getDecoderDevice() const { return m_device; }
    QString screenId() const { return m_screenId; }
    void getScreenLayout(DecoderScreenLayout *out) const;
    int layoutWindowCount() const;
    void getSelectedWindowBind(DecoderWndBindInfo *out) const;
    // Null until a scene was first prepared; read as an empty plan.
    DecoderScenePlan *scenePlanBlock() const { return m_scenePlan; }
    void prepareScenePlan(bool fill);
    void setPollingData(const DecoderScreenLayout &layout);
    void setPollingDataEx(const DecoderPollingPlan &plan);
    void setPollingState(bool on);
    void clearPollingPause(bool keepTimer);
    bool isPollingPaused() const { return m_pollingPaused; }
    void setSplitting(bool splitting) { m_splitting = splitting; }
    bool isSplitting() const { return m_splitting; }
    void setSelected(bool selected);
    void toggleFreeOpenMode();
    bool isFreeOpenMode() const { return m_drawing; }
    // What a drop at pos does (dropEvent hands its data here).
    void dropMime(const QMimeData *mime, const QPoint &pos);
    QMenu *contextMenu() const { return m_menu; }
    QAction *stopAllAction() const { return m_stopAll; }
    QAction *stopCurrentAction() const { return m_stopCurrent; }
    // The windows of a plan view of wndNum windows on a TV-wall master's
    // screen of that area, ids 0 up, sources empty.
    static void buildPlanLayout(int wndNum, const DecoderRect &area, DecoderScreenLayout &out);
    QList<ChannelBindDBInfo> planViewBinds() const { return m_planBinds; }
    int planViewWindowCount() const { return m_planViewWndNum; }

    // The decoder of the screen's decoding record, the wall's master decoder,
    // the wall, the screen's ID text and its rectangle in decoder units.
    void setDecoderTarget(int decodingDeviceId, int masterId, int tvSN, const QString &screenId,
                          const DecoderRect &area);
    // Asks a stand-alone decoder for its scene and waits for it (10 s).
    void startFetch();
    bool isFetching() const { return m_fetching; }
    QString statusText() const { return m_statusText; }
    int pendingMessage() const { return m_pendingMessage; }
    TvwallWndManager *grid() const { return m_grid; }
    QList<FreeOpenWidget *> freeWindows();
    FreeOpenWidget *currentFreeWindow() const { return m_current; }

    // Opens a free window over that pixel rectangle: the decoder is asked
    // for it and the window waits for its id. Null for a rectangle smaller
    // than 50 x 50 pixels or a screen without ID.
    FreeOpenWidget *openFreeWindow(const QRect &pixels);

signals:
    void signalSelectedMe();
    void signalUpdateBindTable();
    // The page should read the decoders' scenes again.
    void signalSyncVirtualScene();
    // The page shows plan-view polling as on or off (fromScreen: the screen
    // itself changed it).
    void signalPollingState(bool on, bool fromScreen);

public slots:
    void onSlotReceiveNoticeFunc(void *notice);
    void onSlotMenuStopAllPlayingFunc();
    void onSlotMenuStopCurrPlayingFunc();
    void onSlotMenuSetAsAlarmWindFunc();
    void playVideo(PLAYDATA data);
    void onSlotResumePollingFunc();
    void onSlotSyncPollingBarStatus(bool on);
    void onSlotSyncVirtualSceneFunc();
    void onSlotSyncDecodeSceneFunc();
    void resetFreeWindowSelStatus();
    void onSlotPopMessageBoxFunc();
    // The new plan view's id, 0 when there was nothing to store, -1 when
    // the store refused it.
    int addNewPlanViewSlot(const QString &name);
    void onSlotRecoverNotice();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onSlotSelectedWindow();
    void onSlotFullScreenWindow();
    void onSlotNormalScreenWindow();
    void onSlotDeleteWindow();
    void onSlotMoveWindow();
    void onSlotSyncSceneDataFunc();
    void onSlotFetchTimeout();
    void onSlotOpenTimedOut();

private:
    bool isTvWallMaster() const;
    bool isStandAlone() const;
    void showGrid();
    void showLabel();
    void deleteFreeWindows();
    void dropPlanView(const QMimeData *mime);
    void dropPlanViewOnMaster(int wndNum);
    void dropPlanViewOnStandAlone(int wndNum);
    void dropDevice(const TreeNodeData &node);
    bool sourceOf(int deviceId, int wayNum, bool single, DecoderWndBindInfo &one, int windowNumber);
    void sendTileSources(int number, bool keepStream);
    void setStatus(const QString &text);
    void stopFetch();
    void popLater(int code, int delayMs);
    void resyncLater();
    void connectFreeWindow(FreeOpenWidget *window);
    void removeFreeWindows(const std::function<bool(FreeOpenWidget *)> &match);
    void sendWindowControl(int windowId, const QString &master, const QString &screen);
    void sendGeometry(FreeOpenWidget *window);
    // Asks the decoder to open the window over its geometry; the window
    // waits for its id.
    void requestOpen(FreeOpenWidget *window);
    // Deletes the free window being drawn, if any.
    void dropDrawnWindow();
    void onFreeWindowAnswer(DEVICENOTICE *notice);
    void onLayoutAnswer(DEVICENOTICE *notice);
    void onSceneAnswer(DEVICENOTICE *notice);
    int tag();

    TvwallWndManager *m_grid;
    QLabel *m_status;
    QString m_statusText;
    bool m_fetching = false;
    QTimer m_fetchTimeout;
    int m_decodingDeviceId = 0;
    int m_masterId = 0;
    int m_tvSN = 0;
    QString m_screenId;
    DecoderRect m_area{0, 0, 8191, 8191};
    int m_sequence = 0;
    QPointer<FreeOpenWidget> m_current;
    // The free window being drawn, from the press to the release.
    QPointer<FreeOpenWidget> m_drawn;
    QList<FreeOpenWidget *> m_freeWindows;
    QMutex m_freeMutex;
    int m_pendingMessage = 0;

    int m_screenNumber = -1;
    int m_planViewWndNum = -1;
    bool m_splitting = false;
    QList<ChannelBindDBInfo> m_planBinds;
    DecodingDBInfo m_decoding;
    DeviceDBInfo m_device;
    // Some 18 MB a screen together: made the first time a scene or a polling
    // run needs them, not for every screen the page starts with.
    DecoderScenePlan *m_scenePlan = nullptr;
    DecoderScreenLayout *m_pollingLayout = nullptr;
    DecoderPollingPlan *m_pollingPlan = nullptr;
    QTimer m_resumeTimer;
    bool m_pollingPaused = false;
    QMenu *m_menu;
    QAction *m_stopAll;
    QAction *m_stopCurrent;
    QAction *m_setAlarm;
    // Null while the grid is the selected window.
    QPointer<FreeOpenWidget> m_selectedFree;
    bool m_drawing = false;
    QPointF m_drawStart;
    QPointF m_drawCurrent;
};
