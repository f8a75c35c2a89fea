#pragma once

#include "HeldPicture.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

class DownloadProgressDialog;
class PlayCtrlBar;

// The local file page of the video pop-up: plays one recording file from the
// disk into its video area through the module, with the control bar for
// play, pause, frame step, speed, volume and a save-as copy. The page keeps
// no play state of its own: it asks the module for the window's state before
// every action.
class PlayFileVideoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PlayFileVideoWidget(QWidget *parent = nullptr);
    ~PlayFileVideoWidget() override;

    // Stores the path and reads the file's type and channel from it.
    void setFilePath(const QString &path);
    QString filePath() const { return m_path; }
    int fileType() const { return m_fileType; }
    int deviceId() const { return m_devId; }
    int channel() const { return m_channel; }

    QWidget *videoArea() const { return m_video; }
    PlayCtrlBar *controlBar() const { return m_bar; }
    DownloadProgressDialog *copyDialog() const { return m_copy; }
    const QPixmap &heldPicture() const { return m_held.pixmap(); }
    int videoHandle() const;

signals:
    void signalUpdateList();
    void signalClosePlayingOk();

public slots:
    void onClickedPlay();
    void onClickedPause();
    void onClickedStop();
    void onClickedPrev();
    void onClickedBack();
    void onClickedSpeedAdd();
    void onClickedSpeedSub();
    void onClickedSaveAs();
    void onClickedZoom();
    void onSliderValueChanged(int value);

private slots:
    void onSlotReceiveNotify(void *p);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // The first five outputs of the module's state of the video area.
    struct WindowState
    {
        int open = 0;
        int paused = 0;
        int offSpeed = 0;
        int speed = 0;
        int sound = 0;
    };
    WindowState windowState() const;
    bool fileReadable() const;
    void stepFrame(int back);
    void changeSpeed(bool faster);

    QWidget *m_video;
    PlayCtrlBar *m_bar;
    DownloadProgressDialog *m_copy;
    HeldPicture m_held;
    QString m_path;
    int m_fileType = 0;
    int m_devId = 0;
    int m_channel = 0;
};
