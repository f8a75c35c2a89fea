#pragma once

#include "GridItemDBInfo.h"
#include "PLAYDATA.h"
#include "PlanViewDBInfo.h"
#include "TvWallDBInfo.h"

#include <QList>
#include <QMutex>
#include <QRect>
#include <QTimer>
#include <QWidget>

class DEVICENOTICE;
class PoorCtrBar;
class QGridLayout;
class QVBoxLayout;
class VirtualScreen;
struct ChannelBindDBInfo;
struct DecoderScreenLayout;
struct DecoderWndBindInfo;

// The TV-wall scene page of live page 1: one TV wall (or a sub-station) laid
// out as a grid of virtual screens like the wall itself, with the tool bar
// below. The operator selects a screen, splits it, opens free windows on
// it, syncs and clears scenes, runs plan-view polling on its decoder and
// saves the wall's windows as plan views.
//
// The page talks to the decoders through CCommon: it keeps its virtual
// screens in step with the decoders' scenes and checks the wall's stored
// structure against what the master decoder reports.
class TvWallViewScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kBarHeight = 44;
    static constexpr int kSplittingMessageMs = 3000;
    static constexpr int kDelayedSyncMs = 1000;
    static constexpr int kPopMessageMs = 200;
    // Ids above this are sub-stations.
    static constexpr int kLastTvWallId = 9999;

    explicit TvWallViewScreen(QWidget *parent = nullptr);
    ~TvWallViewScreen() override;

    // 1 while the page is the workspace of its live page: it then shows the
    // wall of the tool bar's first row.
    void setWorkspaceState(int state);
    int workspaceState() const { return m_workspaceState; }
    void setCurrentSelectPlanviewId(int id) { m_selectedPlanViewId = id; }
    int currentSelectPlanviewId() const { return m_selectedPlanViewId; }
    // Starts (on) or stops the plan view's polling on the selected screen's
    // decoder; an empty record (planviewId -1) when no plan view is chosen.
    void startNvdViewPlanRolling(const PlanViewDBInfo &planView, bool on);
    // Copies the source list of the selected window of the selected screen;
    // out unchanged without one.
    void getSelectedScreenBind(DecoderWndBindInfo *out) const;
    // Shows polling on the tool bar; off from the page itself also ends the
    // selected screen's polling pause.
    void setPollingState(bool polling, bool fromScreen);

    PoorCtrBar *toolBar() const { return m_bar; }
    QGridLayout *screenGrid() const { return m_screenGrid; }
    QList<VirtualScreen *> screens();
    // The selected screen, null when the selected number names none.
    VirtualScreen *selectedScreen() const;
    int selectedNumber() const { return m_selected; }
    QRect selectionFrame() const { return m_selectionFrame; }
    TvWallDBInfo currentTvWall() const { return m_wall; }
    int shownCount() const { return m_shownCount; }
    int splitResult() const { return m_splitResult; }

signals:
    void signalBack();
    void pollingSignal(bool on);
    void signalSyncListTable();
    void signalSwitchDetail(bool show);
    // The host asks the operator for a plan view's name ("Add view:") and
    // hands it to onSlotAddPlanViewFunc.
    void signalAskViewName(const QString &proposedName);

public slots:
    void onSlotReceiveNoticeFunc(void *notice);
    void onSlotSwitchToTvwallFunc(int id);
    void onSlotSelectedMeFunc();
    void onSlotClearSceneDataFunc();
    void onSlotSplitWindowNumFunc(int rows, int cols);
    void onSlotEnableFreeWindowFunc();
    void onSlotSendToDeviceFunc();
    void onSlotDoubleClickedPlayVideoFunc(PLAYDATA data);
    void onSlotPollingActionFunc(bool on);
    void onSlotRecyncSceneFunc();
    void onSlotPopMessageFunc();
    void onSlotDelayRecyncSceneFunc();
    // Stores the windows of every bound screen as plan views named name_1,
    // name_2 and so on.
    void onSlotAddPlanViewFunc(const QString &name);
    void onSlotRefreshTvWallStatusFunc();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void resetData(int deviceid, int state);
    void onSlotSyncButtonFunc();
    void onSlotSaveViewFunc();

private:
    // The name of the k-th screen's plan view when the wall is saved as name.
    static QString viewNameOf(const QString &name, int k);
    VirtualScreen *newScreen(int number);
    void dropScreen(VirtualScreen *screen);
    void showEmptyPage();
    void layOutWall(const TvWallDBInfo &wall);
    void selectScreen(VirtualScreen *screen);
    // True (after telling the operator) while the screen's split runs.
    bool refusedWhileSplitting(VirtualScreen *screen);
    void queryPollingState(VirtualScreen *screen, const QString &decoder, int sendFlag);
    void askScreenWindows(const QString &screenId);
    void onLayoutAnswer(DEVICENOTICE *notice);
    void clearScreenOnDecoder(VirtualScreen *screen, bool selected);
    void startStandAlonePolling(VirtualScreen *screen, const PlanViewDBInfo &view,
                                const QList<ChannelBindDBInfo> &binds);
    void replaySavedScene(VirtualScreen *screen, bool limited);
    int tag();
    // Screen layouts travel with the window queries and come back with their
    // answers: a zeroed block, spare or new, and the way back, wiped.
    DecoderScreenLayout *layoutBlock();
    void returnLayoutBlock(DecoderScreenLayout *block);

    QVBoxLayout *m_mainLayout;
    QGridLayout *m_screenGrid;
    QList<VirtualScreen *> m_screens;
    QMutex m_screensMutex;
    int m_shownCount = 1;
    int m_rows = 0;
    int m_cols = 0;
    TvWallDBInfo m_wall;
    QList<GridItemDBInfo> m_gridItems;
    PoorCtrBar *m_bar;
    int m_workspaceState = 1;
    int m_selected = 1;
    QRect m_selectionFrame{0, 0, -1, -1};
    int m_selectedPlanViewId = 0;
    int m_splitResult = -1;
    QTimer m_delayedSync;
    QList<DecoderScreenLayout *> m_spareLayouts;
};
