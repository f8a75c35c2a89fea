#pragma once

#include <QWidget>

class QHBoxLayout;
class QPushButton;
class QTimer;
class QVBoxLayout;

// The row of seven picture buttons the grid shows over the bottom of the
// window under the pointer. A click only flips the button's flag and asks the
// grid (a signal with the new flag and the window number); the pictures show
// what the grid reports back once the operation has its result.
class SingleCtrlBar : public QWidget
{
    Q_OBJECT
public:
    explicit SingleCtrlBar(QWidget *parent = nullptr);
    ~SingleCtrlBar() override;

    void setWndIndex(int n) { m_wndIndex = n; }
    int getWndIndex() const { return m_wndIndex; }

    void setPtzOn(bool on);
    bool isPtzOn() const { return m_ptzOn; }
    void setRecordOn(bool on);
    bool isRecordOn() const { return m_recordOn; }
    void setReplayOn(bool on);
    bool isReplayOn() const { return m_replayOn; }
    void setZoomOn(bool on);
    bool isZoomOn() const { return m_zoomOn; }
    void setTalkOn(bool on);
    bool isTalkOn() const { return m_talkOn; }
    // Changes the picture only when the value differs.
    void setSoundOn(bool on);
    bool isSoundOn() const { return m_soundOn; }
    // The volume slider was opened from the sound button; no picture.
    void setVolumeHover(bool on) { m_volumeHover = on; }
    bool isVolumeHover() const { return m_volumeHover; }
    // true: only capture, replay and zoom; false shows PTZ, record, sound and
    // talk again and leaves the other three as they are.
    void setPlaybackLayout(bool playback);
    // Every flag off with its picture, as for a window that stopped.
    void resetButtons();
    // Gives the buttons native windows, to stay above native video surfaces.
    void makeNative();

    QPushButton *ptzButton() const { return m_ptzBtn; }
    QPushButton *recordButton() const { return m_recordBtn; }
    QPushButton *captureButton() const { return m_captureBtn; }
    QPushButton *replayButton() const { return m_replayBtn; }
    QPushButton *zoomButton() const { return m_zoomBtn; }
    QPushButton *talkButton() const { return m_talkBtn; }
    QPushButton *soundButton() const { return m_soundBtn; }

    // One tick of the replay lockout is 100 ms; ten of them end it.
    static constexpr int kLockoutTickMs = 100;
    static constexpr int kLockoutTicks = 10;

signals:
    void cloudTerraceSignal(bool on, int n);
    void recordSignal(bool on, int n);
    void screenShort(int n);
    void playbackSignal(bool on, int n);
    void magnifySignal(bool on, int n);
    void talkBackSignal(bool on, int n);
    void volumeCtrlSignal(bool on, int n);
    void buttonClicked();

public slots:
    void slotPtz();
    void record();
    void screenShortSlot();
    void playBack();
    void videoLocalAmplify();
    void talkBack();
    void volumeCtrl();
    void timerSlot();

protected:
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *makeButton(const QString &toolTip);

    QPushButton *m_ptzBtn = nullptr;
    QPushButton *m_recordBtn = nullptr;
    QPushButton *m_captureBtn = nullptr;
    QPushButton *m_replayBtn = nullptr;
    QPushButton *m_zoomBtn = nullptr;
    QPushButton *m_talkBtn = nullptr;
    QPushButton *m_soundBtn = nullptr;
    QTimer *m_lockoutTimer = nullptr;
    bool m_ptzOn = false;
    bool m_recordOn = false;
    bool m_replayOn = false;
    bool m_zoomOn = false;
    bool m_talkOn = false;
    bool m_volumeHover = false;
    bool m_soundOn = false;
    int m_lockoutTicks = 0;
    QHBoxLayout *m_buttonRow = nullptr;
    QVBoxLayout *m_barLayout = nullptr;
    int m_wndIndex = 0;
};
