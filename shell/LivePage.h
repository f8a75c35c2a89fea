#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include "RealMonitorWidget.h"

// The main window's handle on one live page: the page's number, its grid
// layout, its title bar, its tour state and its signals, passed on to the
// page. The page's signals are passed on as this object's.
class LivePage : public QObject
{
    Q_OBJECT
public:
    explicit LivePage(RealMonitorWidget *page, QObject *parent = nullptr);

    RealMonitorWidget *widget() const { return m_page; }

    void setMonitorId(int id);
    int monitorId() const;
    void setPageIndex(int index);
    void setTitleText(const QString &text);
    QString titleText() const;

    void setScreenNum(int count);
    int getScreenNum() const;
    void setSelectedWnd(int window);
    int selectedWnd() const;
    void applyCustomSplit(int planViewId, int customSplitId);
    // The custom split applied last; 0 after setScreenNum.
    int customSplitId() const { return m_customSplitId; }
    void reapplyAspectMode();

    void showTitleBar();
    void hideTitleBar();
    bool isTitleBarShown() const;

    void setClosed(bool closed);
    bool isClosed() const;

    bool isPolling() const;
    void setPolling(bool polling);
    int getPollingPlanViewId() const;
    void setPollingPlanViewId(int id);
    int getCurrentSelectPlanviewId() const;
    void setCurrentSelectPlanviewId(int id);
    void setPollingStatus(bool on);
    bool pollingStatus() const;

    void closeAllVideo();

    void dropTextAtPos(const QString &text, const QPoint &globalPos);

    bool isTvWallViewVisible() const;
    // Shows the page's TV-wall scene as visible whatever the grid says.
    void setTvWallViewVisible(bool visible);
    void onSlotDoubleClickedRunPlanviewFunc(int planViewId);
    // The plan view last handed to the page's TV-wall side.
    int tvWallPlanViewId() const { return m_tvWallPlanViewId; }

    // SingleScreen::tourEnabled of grid window 1-64.
    void setWindowTourEnabled(int window, bool enabled);
    bool windowTourEnabled(int window) const;

signals:
    void planviewDoubleClicked(const QString &text);
    void pollingSignal(bool on);
    void returnToWidget();
    void closeWindow();

private:
    QPointer<RealMonitorWidget> m_page;
    int m_customSplitId = 0;
    bool m_tvWallVisible = false;
    int m_tvWallPlanViewId = 0;
};
