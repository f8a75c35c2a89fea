#pragma once

#include <QMap>
#include <QPair>
#include <QPointer>
#include <QWidget>

// The playback page. For now only what the time line asks of it: which
// channel each window of its grid plays. The page's own issue replaces it.
class PlaybackWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PlaybackWidget(QWidget *parent = nullptr);
    ~PlaybackWidget() override;

    // Device id and 1-based channel of window (1-based); both 0 when the
    // window has none or there is no playback page.
    static void getWindowChannel(int window, int &devId, int &channel);
    void setWindowChannel(int window, int devId, int channel);

private:
    static QPointer<PlaybackWidget> s_page;
    QMap<int, QPair<int, int>> m_windowChannels;
};
