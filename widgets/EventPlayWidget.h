#pragma once

#include "EventDBInfo.h"
#include "OutsidePicture.h"
#include "RecordAttribute.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdint>

class IrRegularButton;
class OutsidePictureLoader;
class PushButton;
class QLabel;
class QTimer;

// An event's alarm picture, and in its place on request the recording around
// the alarm: a device playback from 7 seconds before to 10 seconds after it,
// or the alarm video the module keeps for the device (5 before to 10 after).
// Also a snapshot of what plays and a download of two minutes around the
// alarm. It keeps no play state of its own beyond its flags: it asks the
// module for the window's state before each action, and a watch checks the
// play time once a second.
class EventPlayWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWatchMs = 1000;
    static constexpr int kStallTicks = 5;
    static constexpr int kMostTicks = 20;
    static constexpr qint64 kLongestSecs = 30;
    static constexpr int kDownloadSettleMs = 200;
    static constexpr int kFlashMs = 300;
    static constexpr int kRepaintDelayMs = 50;

    explicit EventPlayWidget(QWidget *parent = nullptr);
    ~EventPlayWidget() override;

    // id 0 empties the widget, stopping what plays and downloads; another
    // event stops them first, with the identity of the event they belong to.
    void setEventInfo(const EventDBInfo &info);
    void setAutoPlay();

    // The blocks of the three time windows around the alarm time.
    enum class Span { DevicePlayback, AlarmVideo, Download };
    static RecordAttribute spanOf(const EventDBInfo &info, Span span);
    // Video is offered for ordinary alarms (below 50), types from 300 on, and
    // known faces (subtype 153).
    static bool offersVideo(const EventDBInfo &info);

    const EventDBInfo &eventInfo() const { return m_event; }
    int videoHandle() const;
    QLabel *videoLabel() const { return m_video; }
    PushButton *playButton() const { return m_playButton; }
    PushButton *closeButton() const { return m_closeButton; }
    PushButton *captureButton() const { return m_captureButton; }
    PushButton *downloadButton() const { return m_downloadButton; }
    QLabel *recordMark() const { return m_recordMark; }
    IrRegularButton *captureFlash() const { return m_flash; }
    QTimer *playWatch() const { return m_watch; }
    // The placeholder's when the event has no picture, while it is read,
    // and when it is refused.
    QString picturePath() const { return m_picturePath; }
    QImage picture() const { return m_picture; }
    bool isPlaying() const { return m_playing; }
    bool isDownloading() const { return m_downloading; }
    bool isVideoOffered() const { return m_videoOffered; }
    int tickCount() const { return m_ticks; }

public slots:
    void onSlotClickedButton();
    void onSlotDrawUpdateEnable(bool isOn);
    void onSlotTimerOut();
    void playTimeCalcSlot();
    void onSlotReceiveMessage(void *p);
    void onSlotHandleDisconnect(int devId);
    void captureShotFlash();
    // The buttons follow the user's video-download right.
    void refreshRights();
    void play();
    void stop();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct WindowState
    {
        int playing = 0, paused = 0, offSpeed = 0, rate = 0, sound = 0, stream = 0;
        bool open() const { return playing > 0 || paused > 0 || offSpeed > 0; }
    };
    WindowState windowState() const;
    bool keepsAlarmVideo() const;
    void resetView();
    // Reads the event's picture on a picture worker, no larger than the
    // screen shows it; the placeholder meanwhile and when it is refused.
    void loadPicture(const QString &path);
    void pictureLoaded(const QString &path, OutsidePicture::Check check, const QImage &image);
    void showPicture();
    void placeOverlays();
    void failPlay();
    void startDownload();
    void sendDownload(int request);
    void stopDownload();
    void capture();
    // A download answer about this event's clip: same device, channel and span.
    bool isOwnDownload(const void *notice) const;

    EventDBInfo m_event;
    QString m_picturePath;
    QImage m_picture;
    bool m_playing = false;
    bool m_downloading = false;
    bool m_videoOffered = true;
    bool m_autoPlay = false;
    // Counts download starts and stops: a start waiting to be sent goes only
    // while no later request came.
    int m_downloadRequest = 0;
    int m_stopsUnanswered = 0;
    // Stops of a playback or an alarm video whose 505 has not come yet.
    int m_playStopsUnanswered = 0;

    OutsidePictureLoader *m_loader;
    QTimer *m_watch;
    int m_ticks = 0;
    bool m_started = false;
    qint64 m_firstPlayTime = 0;
    int32_t m_lastElapsed = 0;
    int m_stallCount = 0;

    QLabel *m_video;
    PushButton *m_captureButton;
    PushButton *m_downloadButton;
    PushButton *m_playButton;
    PushButton *m_closeButton;
    QLabel *m_recordMark;
    IrRegularButton *m_flash;
};
