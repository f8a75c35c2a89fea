#pragma once

#include <QLabel>
#include <QWidget>

class PushButton;
class QSlider;
class QStackedWidget;

// The dark control bar under a single playback window: stop, play/pause,
// frame step, slower and faster with a speed label, volume with a pop-up
// slider, and save-as. It decides nothing: it emits a signal per control and
// shows the state its owner gives it. Mode 1 hides the speed and volume panels.
class PlayCtrlBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 45;

    explicit PlayCtrlBar(QWidget *parent = nullptr);

    void setBarMode(int mode);
    int barMode() const { return m_mode; }
    // Playing shows the pause button; stopped shows play, normal speed, a
    // closed sound and no slider.
    void setPlayState(bool playing);
    // The speed value of the logic module as the speed it means ("3x").
    static QString speedLabelText(int speedValue);

    QLabel *speedLabel() const { return m_speedLabel; }
    QSlider *volumeSlider() const { return m_volumeSlider; }
    PushButton *stopButton() const { return m_stop; }
    PushButton *playButton() const { return m_play; }
    PushButton *pauseButton() const { return m_pause; }
    PushButton *stepButton() const { return m_prev; }
    PushButton *stepBackButton() const { return m_back; }
    PushButton *slowerButton() const { return m_speedSub; }
    PushButton *fasterButton() const { return m_speedAdd; }
    PushButton *volumeButton() const { return m_volume; }
    PushButton *saveAsButton() const { return m_saveAs; }
    QWidget *speedPanel() const { return m_panel2; }
    QWidget *volumePanel() const { return m_panel3; }
    // True while the pause button is the one shown.
    bool showsPause() const;

signals:
    void onSignalStop();
    void onSignalStart();
    void onSignalPause();
    void onSignalBack();
    void onSignalPrev();
    void onSignalSpeedAdd();
    void onSignalSpeedSub();
    void onSignalSaveAs();
    void onSignalZoom();
    void volumeChanged(int value);

public slots:
    void onSlotClickedButton();
    void setSoundMuteFlag(bool isMute);
    void setSoundMuteFlag();
    void onSlotShowVolumeSlider();
    void onSlotVolumeChanged(int value);
    void onSlotChangeVolume(int delta);
    void onSlotHideVolumeSlider();
    void onSlotSpeedValue(int value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    PushButton *button(const QString &picture, const QString &tip, QWidget *parent);
    QLabel *panel(int width, int spacing, QWidget *parent);
    void resetSlider();

    int m_mode = 2;
    bool m_emitVolume = true;
    QLabel *m_panel1 = nullptr;
    QLabel *m_panel2 = nullptr;
    QLabel *m_panel3 = nullptr;
    PushButton *m_stop = nullptr;
    QStackedWidget *m_playPause = nullptr;
    PushButton *m_play = nullptr;
    PushButton *m_pause = nullptr;
    PushButton *m_prev = nullptr;
    PushButton *m_back = nullptr;
    PushButton *m_speedSub = nullptr;
    QLabel *m_speedLabel = nullptr;
    PushButton *m_speedAdd = nullptr;
    PushButton *m_volume = nullptr;
    PushButton *m_saveAs = nullptr;
    QSlider *m_volumeSlider = nullptr;
};
