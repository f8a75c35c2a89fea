#pragma once

#include "EventDBInfo.h"
#include "HeldPicture.h"
#include "RecordAttribute.h"

#include <QPixmap>
#include <QWidget>

#include <cstdint>

class PlayCtrlBar;
class QLabel;
class QSlider;
class QTimer;

// The recording around an event's alarm time, from 5 seconds before to 10
// seconds after it ("Record" of the handling dialog; page 1 of the video
// pop-up), with the dark control bar in its short form. A device that keeps
// alarm video plays the module's alarm video, any other device a device
// playback. The page keeps no play state of its own: it asks the module for
// the window's state before every action. A watch checks the play time once a
// second and stops a playback that stands still or has run its course.
class EventRecordvideoWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWatchMs = 1000;
    static constexpr int kStallTicks = 5;
    static constexpr qint64 kLongestSecs = 30;
    static constexpr int kSecsBefore = 5;
    static constexpr int kSecsAfter = 10;

    explicit EventRecordvideoWidget(QWidget *parent = nullptr);
    ~EventRecordvideoWidget() override;

    // Stops what plays, then copies the record; null changes nothing.
    void setEventInfo(const EventDBInfo *info);
    const EventDBInfo &eventInfo() const { return m_event; }
    // A zeroed segment from 5 seconds before to 10 seconds after the alarm time.
    static RecordAttribute eventSegment(const EventDBInfo &event);

    QWidget *videoArea() const { return m_video; }
    PlayCtrlBar *controlBar() const { return m_bar; }
    QLabel *recordMark() const { return m_recordMark; }
    QSlider *seekSlider() const { return m_seekSlider; }
    int videoHandle() const;
    bool isSaving() const { return m_saving; }
    const QPixmap &heldPicture() const { return m_heldPicture.pixmap(); }
    bool isWatching() const;

signals:
    void freshPlaybackButtonStatus(long hwnd);
    void signalClosePlayingOk();

public slots:
    void onClickedPlay();
    void onClickedStop();
    void onClickedPause();
    void onClickedPrev();
    void onClickedBack();
    void onClickedSpeedAdd();
    void onClickedSpeedSub();
    void onClickedSaveAs();
    void onClickedZoom();
    void onSliderValueChanged(int value);
    void onSlotFreshPlaybackButtonStatus(long hwnd);
    void onSlotUpdatePlayStatus();

private slots:
    void onSlotReceiveNotify(void *pMsg);
    void playTimeSlot();
    void onSlotSeekPlayingFunc(int value);
    void onSlotPlayPosTimerFunc();
    void onSlotRefreshPlayScreenFunc();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // The first five outputs of the module's window state.
    struct WindowState
    {
        int open = 0;
        int paused = 0;
        int offSpeed = 0;
        int speed = 0;
        int sound = 0;
    };
    // kind 1 a device playback, 3 the module's alarm video.
    WindowState windowState(int kind) const;
    bool keepsAlarmVideo() const;
    bool channelKnown() const;
    QString devIdText() const;
    void startWatch();
    void stopWatch();
    void grabVideo();
    void greyHeldPicture();
    void stepFrame(int back);
    void changeSpeed(bool faster);

    EventDBInfo m_event;
    QWidget *m_video = nullptr;
    PlayCtrlBar *m_bar = nullptr;
    QLabel *m_recordMark = nullptr;
    QSlider *m_seekSlider = nullptr;
    HeldPicture m_heldPicture;
    bool m_saving = false;
    QTimer *m_watch = nullptr;
    qint64 m_firstPlayTime = 0;
    int m_samples = 0;
    int32_t m_lastElapsed = 0;
    int m_stallCount = 0;
};
