#pragma once

#include "WindowSplitWidget.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

// The strip of controls under a video grid. Live: the split buttons (1 to 64
// windows and the custom split), the workspace choice, the picture scale of
// the selected window, "Save Viewer", polling and full screen. Playback: stop,
// play/pause, frame step, synchronous play, speed with its label, the split
// chooser and "Stop All". Every button only changes the bar's look and asks
// the page (a signal); the page tells the bar which state to show.
class RealCtrlBar : public QWidget
{
    Q_OBJECT
public:
    explicit RealCtrlBar(QWidget *parent = nullptr);
    ~RealCtrlBar() override;

    // Selects the picture-scale entry; a change emits changeImgScal.
    void setImageScalIndex(int index);
    int imageScalIndex() const;
    void setImageScalEnabled(bool enabled);
    bool isImageScalEnabled() const;
    // Only live page 1 offers the video wall.
    void removeVideoWallEntry();
    void enterFullScreen();
    void exitFullScreen();
    bool isFullScreen() const { return m_fullScreen; }
    // Plan-view editing: only the split buttons stay.
    void hideLiveTools();
    void setPlaybackMode();
    bool isPlaybackBar() const { return m_playbackBar; }
    void setPlaybackState(bool playing, bool paused, bool stepping);
    void markPlayStateReported();
    // 0 shows the playback controls, 1 hides them; other values are only kept.
    void setPlaybackCtrlHidden(int state);
    void showDeviceRecordButtons();
    void showLocalFileButtons();
    bool isPolling() const { return m_polling; }
    bool isPlaying() const { return m_playing; }
    bool isPaused() const { return m_paused; }
    bool isStepping() const { return m_stepping; }
    bool isStateReported() const { return m_stateReported; }
    int localFiles() const { return m_localFiles; }

    // The scale code of a picture-scale entry: "01:01", "00:00", "16:09",
    // "04:03"; empty for any other index.
    static QString scaleCode(int index);
    // The speed a playback rate shows, as a multiple of normal speed: "1x"
    // for normal (and for no rate), "3x" for 75, "1/2x" for 12.
    static QString rateText(int rate);

    // The children, for the page and for tests.
    QList<QPushButton *> splitButtons() const { return m_splitButtons; }
    QPushButton *customSplitButton() const { return m_customBtn; }
    QComboBox *workspaceBox() const { return m_workspace; }
    QComboBox *scaleBox() const { return m_scale; }
    QPushButton *saveViewButton() const { return m_saveBtn; }
    QPushButton *pollingButton() const { return m_pollingBtn; }
    QPushButton *fullScreenButton() const { return m_fullBtn; }
    QLabel *splitPanel() const { return m_splitPanel; }
    QLabel *playbackPanel() const { return m_playbackPanel; }
    QLabel *speedPanel() const { return m_speedPanel; }
    QLabel *speedLabel() const { return m_speedLabel; }
    QPushButton *stopButton() const { return m_stopBtn; }
    QPushButton *pauseButton() const { return m_pauseBtn; }
    QPushButton *playButton() const { return m_playBtn; }
    QPushButton *frameBackButton() const { return m_backBtn; }
    QPushButton *frameForwardButton() const { return m_forwardBtn; }
    QPushButton *synchButton() const { return m_synchBtn; }
    QPushButton *decelerateButton() const { return m_slowBtn; }
    QPushButton *accelerateButton() const { return m_fastBtn; }
    QPushButton *playbackSplitButton() const { return m_playbackSplitBtn; }
    QPushButton *stopAllButton() const { return m_stopAllBtn; }
    WindowSplitWidget *splitChooser() const { return m_chooser; }

signals:
    void signalCustomSplit();
    void splitScreenSignal(int count);
    void fullScreenClicked();
    void pollingClicked(bool on);
    void scalClicked(QString code);
    void changeImgScal(QString code);
    void addView();
    void signalAreaSwitch(int area);
    void synchroPlayback();
    void startPlayback();
    void stopPlayback();
    void pausePlayback();
    void playbackNormal();
    void prevPlayback();
    void backPlayback();
    void speedAdd();
    void speedSub();
    void volumeChanged(int volume);
    void stopAllPlayback();

public slots:
    void onSlotRateChanged(int rate);
    void setPollingStatus(bool flag);
    // A window of the grid was selected: the split chooser goes away.
    void setSelectWnd(int index);

protected slots:
    void monitBt1_clicked();
    void monitBt4_clicked();
    void monitBt6_clicked();
    void monitBt8_clicked();
    void monitBt9_clicked();
    void monitBt16_clicked();
    void monitBt25_clicked();
    void monitBt36_clicked();
    void monitBt64_clicked();
    void monitCustomBt_clicked();
    void fullScreenBt_clicked();
    void addNewViewSlot();
    void pollingBt_Clicked();
    void onBtnPlayback_Clicked();
    void imagScalSetSlot(int index);
    void onSlotSplitScreen(int num);
    void slotSwitch(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPushButton *pictureButton(const QString &toolTip, const QString &normal, const QString &hover,
                               const QString &pressed, const QSize &size);
    void setPictures(QPushButton *button, const QString &normal, const QString &hover, const QString &pressed);
    void showFullScreenLook(bool fullScreen);
    void showPollingLook(bool on);
    void layOut();
    void placeChooser();
    void installMainWindowFilter();

    bool m_fullScreen = false;
    bool m_polling = false;
    bool m_playbackBar = false;
    int m_localFiles = 0;
    int m_playbackCtrlState = 0;
    bool m_playing = false;
    bool m_stepping = false;
    bool m_paused = false;
    bool m_stateReported = false;
    QRectF m_dockedGeometry;

    QLabel *m_splitPanel = nullptr;
    QList<QPushButton *> m_splitButtons;
    QPushButton *m_customBtn = nullptr;
    QComboBox *m_workspace = nullptr;
    QComboBox *m_scale = nullptr;
    QPushButton *m_saveBtn = nullptr;
    QPushButton *m_pollingBtn = nullptr;
    QPushButton *m_fullBtn = nullptr;
    QLabel *m_playbackPanel = nullptr;
    QPushButton *m_stopBtn = nullptr;
    QPushButton *m_pauseBtn = nullptr;
    QPushButton *m_playBtn = nullptr;
    QPushButton *m_backBtn = nullptr;
    QPushButton *m_forwardBtn = nullptr;
    QPushButton *m_synchBtn = nullptr;
    QLabel *m_speedPanel = nullptr;
    QPushButton *m_slowBtn = nullptr;
    QLabel *m_speedLabel = nullptr;
    QPushButton *m_fastBtn = nullptr;
    QPushButton *m_playbackSplitBtn = nullptr;
    QPushButton *m_stopAllBtn = nullptr;
    // Lives beside the bar (its parent is the bar's parent) but is the bar's.
    QPointer<WindowSplitWidget> m_chooser;
    QPointer<QWidget> m_filteredMainWindow;
};
