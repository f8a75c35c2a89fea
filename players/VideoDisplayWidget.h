#pragma once

#include <QWidget>

class EventRealvideoWidget;
class EventRecordvideoWidget;
class PlayFileVideoWidget;
class QPushButton;
class QStackedWidget;

// The video pop-up: a frameless modal window with a close button over three
// pages, a channel's live video (0), an event's recording (1) and a local
// file (2). Its users choose the page, start it, then place and show it.
class VideoDisplayWidget : public QWidget
{
    Q_OBJECT
public:
    enum Page { LivePage = 0, RecordPage = 1, FilePage = 2 };

    explicit VideoDisplayWidget(QWidget *parent = nullptr);
    ~VideoDisplayWidget() override;

    // 1 the recording page, 2 the file page, any other value the live page.
    void setDisplayType(int type);
    void playLocalFile(const QString &path);
    void previewChannel(int devId, int channel);

    bool isPlaying() const { return m_playing; }
    int currentPage() const;
    EventRealvideoWidget *livePage() const { return m_live; }
    EventRecordvideoWidget *recordPage() const { return m_record; }
    PlayFileVideoWidget *filePage() const { return m_file; }
    QPushButton *closeButton() const { return m_close; }

signals:
    void signalUpdateList();

public slots:
    void onSlotExitDialog();
    void onSlotUpdatePlayingStatus();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *m_close;
    QStackedWidget *m_stack;
    EventRealvideoWidget *m_live;
    EventRecordvideoWidget *m_record;
    PlayFileVideoWidget *m_file;
    bool m_playing = false;
};
