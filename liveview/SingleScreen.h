#pragma once

#include "ChannelBindDBInfo.h"
#include "ILiveWindow.h"
#include "PLAYDATA.h"

#include <QList>
#include <QWidget>

class QTimer;

// One window of a video grid. The logic module renders into its native
// surface, named by getWinId(). While a plan view polls on its page, the
// window runs its own tour over its list of bound channels.
//
// This is the least the core's live-stream registry and plan-view polling
// need; the grids of the live view replace it.
class SingleScreen : public QWidget, public ILiveWindow
{
    Q_OBJECT
public:
    explicit SingleScreen(QWidget *parent = nullptr);

    // The native handle of the video surface; 0 while the surface does not exist.
    int getWinId() const override;
    // The window plays live video or a recording, or is opening one.
    bool isPlaying() const override { return m_nPlayState != 0; }
    bool isLivePlaying() const override { return m_bLivePlaying; }
    // 0 idle, 1 opening, 2 playing. Idle forgets what the window showed.
    void setPlayState(int state) override;
    int playState() const { return m_nPlayState; }
    int getPlayState() const { return m_nPlayState; }
    void setLivePlaying(bool playing) override;
    // Keeps stream type, channel, device and group of data, with the window's
    // own number and surface handle.
    void setPlayData(const PLAYDATA &data) override;
    void getPlayData(PLAYDATA &out) const override;
    void setWindowIndex(int index) { m_nWndIndex = index; }
    int getWndIndex() const { return m_nWndIndex; }

    // The tour list: copies of the page's bindings of this window.
    void setPollingList(const QList<ChannelBindDBInfo> &binds) override;
    QList<ChannelBindDBInfo> pollingList() const override { return m_pollingList; }
    // Runs the tour once a second; stopping also empties the list.
    void startPolling() override;
    void stopPolling() override;
    void repaintWindow() override { update(); }
    bool isPollingActive() const;

    // Cleared while the operator works the window: its tour then stays put.
    bool tourEnabled = true;

    static constexpr int kTourIntervalMs = 1000;

public slots:
    // One tour step: when the head binding's dwell time has passed since the
    // last switch and its channel does not already play here, asks the grid to
    // play it; the head then moves to the end of the list.
    void RunPlanView();

signals:
    // A play request for this window: true for an operator's drop, false for
    // a tour step.
    void playdataSignal(PLAYDATA data, bool fromDrop);

private:
    int m_nPlayState = 0;
    bool m_bLivePlaying = false;
    int m_nWndIndex = 0;
    PLAYDATA m_playData;
    QList<ChannelBindDBInfo> m_pollingList;
    qint64 m_lastTourSwitch = 0;
    QTimer *m_tourTimer = nullptr;
};
