#pragma once

#include "CUS_RECT.h"
#include "ChannelBindDBInfo.h"
#include "ILiveWindow.h"
#include "PLAYDATA.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QWidget>

#include <functional>

class IrRegularButton;
class PlayVideoWidget;
class QLabel;
class QTimer;

// One cell of the video grid. It carries the native video surface the module
// draws into (its handle names the window in every command and notice), what
// the window shows (play data and flags), its bound channels and its own
// plan-view tour. It emits play requests and asks the grid for its overlays;
// the grid opens and closes the streams. Three watchdogs run here: a live
// stream without data is closed, an instant replay ends, the tour steps.
class SingleScreen : public QWidget, public ILiveWindow
{
    Q_OBJECT
public:
    // Play states.
    enum { Idle = 0, Opening = 1, Playing = 2 };
    // Hover states of the per-window bar.
    enum { HoverNone = 0, HoverShowPending = 1, HoverHidden = 2 };

    static constexpr int kHoverTickMs = 100;
    static constexpr int kHoverTicksToShow = 5;
    static constexpr int kWatchTickMs = 1000;
    // A live stream with no data after this many ticks is closed.
    static constexpr int kNoDataTicks = 10;
    // An instant replay ends this many seconds past its first time...
    static constexpr int kReplaySeconds = 30;
    // ...or when its time has not moved for this many ticks.
    static constexpr int kStuckReplayTicks = 5;
    static constexpr int kTourIntervalMs = 1000;
    static constexpr int kFlashMs = 300;
    static constexpr qint64 kStartAnswerMs = 30000;

    explicit SingleScreen(QWidget *parent = nullptr);
    ~SingleScreen() override;

    // 1..4 a live page, 99 the face page, 10000 + plan-view id the editor.
    void setOwnerId(int id) { m_ownerId = id; }
    int ownerId() const { return m_ownerId; }
    void setWndIndex(int n) { m_wndIndex = n; }
    int getWndIndex() const { return m_wndIndex; }

    // Keeps stream type, way, device and group; the handle and window number
    // are always the window's own (the handle 0 while the surface has none).
    void setPlayData(const PLAYDATA &data) override;
    void getPlayData(PLAYDATA &out) const override;
    PLAYDATA getPlayData() const;
    // The surface's native handle, made when first asked for; 0 without a surface.
    int getWinId() const override;
    bool hasWinId(int handle) const override;
    // The surface's handle when it has a native window, else 0.
    int existingWinId() const;

    // 0 idle (forgets what was shown), 1 opening, 2 playing (a live stream's
    // no-data watchdog starts).
    void setPlayState(int state) override;
    int getPlayState() const { return m_playState; }
    int playState() const { return m_playState; }
    void setLivePlaying(bool playing) override;
    bool isLivePlaying() const override { return m_live; }

    // Live starts sent into the window and not answered yet, oldest first.
    // The one sent last is what the window waits for while it opens; the
    // others were given up (the window was closed meanwhile) and their
    // streams are stopped when their answers come. A start unanswered for
    // kStartAnswerMs no longer counts.
    void noteStartSent(const PLAYDATA &data) override;
    // Gives up every start still unanswered and any start held back.
    void abandonStarts();
    bool hasStartsInFlight() const;
    // Takes the oldest unanswered start of the device and 1-based channel;
    // wanted tells whether the window still waits for it.
    bool takeStartAnswer(int devId, int channel, PLAYDATA *start, bool *wanted);
    // A start held back until the given-up starts are answered.
    void deferStart(const PLAYDATA &data);
    bool takeDeferredStart(PLAYDATA *data);
    void setPlaybackPlaying(bool playing);
    bool isPlaybackPlaying() const { return m_playback; }
    // Live video or a recording.
    bool isPlaying() const override { return m_live || m_playback; }

    void setPtzOn(bool on) { m_ptz = on; }
    bool isPtzOn() const { return m_ptz; }
    void setRecording(bool on) { m_recording = on; }
    bool isRecording() const { return m_recording; }
    void setTalking(bool on) { m_talking = on; }
    bool isTalking() const { return m_talking; }
    void setAudioOn(bool on) { m_audio = on; }
    bool isAudioOn() const { return m_audio; }
    void setMaximised(bool on) { m_maximised = on; }
    bool isMaximised() const { return m_maximised; }
    // Off cancels the zoom on the device when something plays.
    void setElectronicZoom(bool on);
    bool isElectronicZoom() const { return m_electronicZoom; }
    CUS_RECT zoomRect() const { return m_zoomRect; }
    void setPlaybackMode(bool on) { m_playbackMode = on ? 1 : 0; }
    int playbackMode() const { return m_playbackMode; }
    void setHoverState(int state) { m_hoverState = state; }
    int hoverState() const { return m_hoverState; }

    void select();
    void unselect();
    bool isSelected() const { return m_selected; }

    // "01:01" fill, "00:00" source size, "16:09", "04:03".
    void setImgScal(const QString &text) { m_aspectText = text; }
    QString getImgScal() const { return m_aspectText; }
    // Sizes the surface for the proportion w:h (0:0 the source size, asked
    // from the module; unknown yet: nothing changes) and centres it.
    void applyImgScal(int w, int h);
    void layoutVideoSurface();
    void startScaleTimer();
    void stopScaleTimer();
    bool isScaleTimerActive() const;

    // Tells the operator that a snapshot or recording folder does not fit
    // the command (CCommon::kPathTooLong): nothing was taken.
    static void showFolderTooLong(const QString &folder);

    // Kind 1: "No record found!"; other kinds an empty text.
    void showNotice(int kind, bool show);
    QLabel *noticeLabel() const { return m_noticeLabel; }
    void setBackgroundPicture(const QString &path);
    void showCaptureFlash(bool show);
    bool isCaptureFlashShown() const;

    void clearBindList();
    void getBindList(QList<PLAYDATA> &out) const;
    bool hasBinds() const { return !m_binds.isEmpty(); }
    // False when an entry of the same handle, way, device and window is there.
    bool addBind(const PLAYDATA &data);
    // Copies with this window's handle; the list is not cleared first.
    void appendBinds(const QList<PLAYDATA> &list);
    void setBindStreamType(int streamType);

    void setPollingList(const QList<ChannelBindDBInfo> &binds) override;
    QList<ChannelBindDBInfo> pollingList() const override { return m_pollingList; }
    void startPolling() override;
    // Also empties the tour list.
    void stopPolling() override;
    bool isPollingActive() const;
    void repaintWindow() override { update(); }

    void startPlaybackWatch();
    // Ends the replay watchdog and forgets the handle's play time.
    void StopPlayBackTimer();
    bool isPlaybackWatchActive() const;
    bool isStreamWatchActive() const;
    int streamTicks() const { return m_streamTicks; }

    // A dropped "Drag-text": a channel asks to be played here, a group to be
    // spread from here; anything else is ignored.
    void playDragText(const QString &text);

    // The stream type the grid opens for a request of the given type in this
    // window; the tour compares with it. Unset: the request's own type.
    void setStreamRule(std::function<int(int requested)> rule) { m_streamRule = std::move(rule); }

    PlayVideoWidget *videoSurface() const { return m_surface; }
    QSizeF surfaceSize() const { return QSizeF(m_surfaceWidth, m_surfaceHeight); }

    // Cleared while the operator works the window: its tour then stays put.
    bool tourEnabled = true;

signals:
    void showSingleCtrlBar(int n);
    void hideSingleCtrlBar();
    void mouseEnterSignal(int n);
    void mouseLeaverSignal();
    void showCloseAndMaxButtonSignal(int n);
    void hideCloseAndMaxButtonSignal();
    // true for an operator's drop, false for a tour step.
    void playdataSignal(PLAYDATA data, bool fromDrop);
    void playGroupVideo(int n, int groupId);
    void wasSelected(int index);
    void presetPointMsg(int channelId);
    // The video surface got its native window (its handle was first asked for).
    void surfaceMadeNative();
    void bind(int index, int channelId);
    void singleScreenDoubleClicked(int index);
    void isPlayingMsg(PLAYDATA data);
    void closePlaybackSignal(int n);
    void signalShowFlux(int show);
    void signalDragPlayPlanView(int ownerId, QString text);

public slots:
    void onSlotPauseScreenShot(bool capture);
    void onSlotEnablePtz3dSit(bool on);
    // Timer slots, also driven by tests instead of waiting.
    void sendShowSignalCtrlBarSlot();
    void captureShotFlash();
    void screenShortSlot(int n);
    void playbackTimeSlot();
    void fluxTimeSlot();
    // One tour step: when the head binding's dwell time has passed since the
    // last switch and its channel does not already play here, asks the grid to
    // play it; the head then moves to the end of the list.
    void RunPlanView();
    void onSlotPtz3dSitFunc(int channel, QPoint offset, int ratio);
    void RectMsgSlot(CUS_RECT rect);
    void onSlotTimeoutScal();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void refreshPlayData();
    int requestedStream(int type) const;

    int m_ownerId = 0;
    IrRegularButton *m_captureFlash = nullptr;
    QLabel *m_noticeLabel = nullptr;
    PlayVideoWidget *m_surface = nullptr;
    QTimer *m_tourTimer = nullptr;
    QTimer *m_playbackTimer = nullptr;
    QTimer *m_hoverTimer = nullptr;
    QTimer *m_streamTimer = nullptr;
    int m_streamTicks = 0;
    QList<PLAYDATA> m_binds;
    double m_surfaceWidth = 0;
    double m_surfaceHeight = 0;
    int m_aspectWidth = 1;
    int m_aspectHeight = 1;
    QString m_aspectText;
    CUS_RECT m_zoomRect;
    bool m_live = false;
    bool m_ptz = false;
    bool m_recording = false;
    bool m_playback = false;
    bool m_electronicZoom = false;
    bool m_talking = false;
    bool m_audio = false;
    PLAYDATA m_playData;
    struct StartInFlight
    {
        PLAYDATA data;
        bool wanted = true;
        qint64 sentMs = 0;
    };
    QList<StartInFlight> m_startsInFlight;
    bool m_hasDeferredStart = false;
    PLAYDATA m_deferredStart;
    int m_wndIndex = 0;
    bool m_selected = false;
    bool m_maximised = false;
    bool m_pressed = false;
    int m_playbackMode = 0;
    int m_playState = Idle;
    qint64 m_playbackStart = 0;
    int m_lastPlaybackTime = 0;
    int m_unchangedPlaybackTicks = 0;
    int m_hoverState = HoverNone;
    int m_hoverTicks = 0;
    QList<ChannelBindDBInfo> m_pollingList;
    qint64 m_lastTourSwitch = 0;
    mutable QMutex m_mutex;
    QTimer *m_aspectTimer = nullptr;
    std::function<int(int)> m_streamRule;
};
