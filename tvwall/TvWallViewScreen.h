#pragma once

#include "PLAYDATA.h"
#include "PlanViewDBInfo.h"

#include <QList>
#include <QWidget>

struct DecoderWndBindInfo;

// The TV-wall scene page of live page 1. For now it keeps what the live-view
// page body hands it (the selected plan view, the workspace state, the
// channels played and the plan-view rollings asked for) and a binding record
// for its selected window; the virtual screens, the tool bar and the decoder
// conversation come with the TV-wall operation.
class TvWallViewScreen : public QWidget
{
    Q_OBJECT
public:
    explicit TvWallViewScreen(QWidget *parent = nullptr);
    ~TvWallViewScreen() override;

    void setWorkspaceState(int state);
    int workspaceState() const { return m_workspaceState; }
    void setCurrentSelectPlanviewId(int id) { m_selectedPlanViewId = id; }
    int currentSelectPlanviewId() const { return m_selectedPlanViewId; }
    // Starts (on) or stops the polling of the plan view on the selected
    // virtual screen's decoders.
    void startNvdViewPlanRolling(const PlanViewDBInfo &planView, bool on);
    // Copies the binding of the selected window; out unchanged without one.
    void getSelectedScreenBind(DecoderWndBindInfo *out) const;
    // The binding record getSelectedScreenBind copies from now on.
    void setSelectedScreenBind(const DecoderWndBindInfo &bind);

    struct Rolling
    {
        PlanViewDBInfo planView;
        bool on = false;
    };
    QList<Rolling> rollings() const { return m_rollings; }
    QList<PLAYDATA> playedChannels() const { return m_played; }
    int tvWallRefreshCount() const { return m_refreshCount; }

signals:
    void pollingSignal(bool on);
    void signalBack();
    void signalSyncListTable();
    void signalSwitchDetail(bool show);

public slots:
    // Refills the page's TV-wall choice.
    void onSlotRefreshTvWallStatusFunc();
    // Plays the channel on the selected virtual screen.
    void onSlotDoubleClickedPlayVideoFunc(PLAYDATA data);

private:
    int m_workspaceState = 1;
    int m_selectedPlanViewId = 0;
    int m_refreshCount = 0;
    QList<Rolling> m_rollings;
    QList<PLAYDATA> m_played;
    DecoderWndBindInfo *m_selectedBind = nullptr;
};
