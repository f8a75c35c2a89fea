#pragma once

#include "PLAYDATA.h"

#include <QWidget>

// One window of a video grid. The logic module renders into its native
// surface, named by getWinId().
//
// This is the least the core's live-stream registry needs; the grids of the
// live view replace it.
class SingleScreen : public QWidget
{
    Q_OBJECT
public:
    explicit SingleScreen(QWidget *parent = nullptr);

    // The native handle of the video surface; 0 while the surface does not exist.
    int getWinId() const;
    // The window plays live video or a recording, or is opening one.
    bool isPlaying() const { return m_nPlayState != 0; }
    bool isLivePlaying() const { return m_bLivePlaying; }
    // 0 idle, 1 opening, 2 playing.
    void setPlayState(int state) { m_nPlayState = state; }
    int playState() const { return m_nPlayState; }
    void setLivePlaying(bool playing);
    // Keeps stream type, channel, device and group of data, with the window's
    // own number and surface handle.
    void setPlayData(const PLAYDATA &data);
    void getPlayData(PLAYDATA &out) const;
    void setWindowIndex(int index) { m_nWndIndex = index; }

private:
    int m_nPlayState = 0;
    bool m_bLivePlaying = false;
    int m_nWndIndex = 0;
    PLAYDATA m_playData;
};
