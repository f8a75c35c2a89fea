#pragma once

#include "ILivePage.h"
#include "RealTimeMonitor.h"

#include <QPoint>
#include <QString>
#include <QWidget>

// A live page: its page body with the video grid and control bar, and the
// page's polling state. The main window hides a closed page and marks it
// closed.
//
// This is the least the core's live-stream registry and plan-view polling
// and the main window need; the live view replaces it.
class RealMonitorWidget : public QWidget, public ILivePage
{
    Q_OBJECT
public:
    explicit RealMonitorWidget(QWidget *parent = nullptr);

    RealTimeMonitor *getRealTimeMonitor() const override { return m_monitor; }

    bool isClosed() const override { return m_bClosed; }
    void setClosed(bool closed) { m_bClosed = closed; }

    // Page number 1..4; the grid registers its windows under it.
    void setMonitorId(int id);
    int monitorId() const { return m_monitorId; }
    void setPageIndex(int index);
    void setTitleText(const QString &text) { m_title = text; }
    QString titleText() const { return m_title; }
    void setScreenNum(int count);
    int getScreenNum() const;
    void setSelectedWnd(int window) { m_monitor->setSelectedWnd(window); }
    int selectedWnd() const { return m_monitor->getSelectedWnd(); }
    void showTitleBar() { m_titleBarShown = true; }
    void hideTitleBar() { m_titleBarShown = false; }
    bool isTitleBarShown() const { return m_titleBarShown; }

    // The polling state is the grid's: it holds windows out of the tour.
    bool isPolling() const { return m_monitor->isPolling(); }
    void setPolling(bool polling) { m_monitor->setPolling(polling); }
    // 0 when none.
    int getPollingPlanViewId() const { return m_monitor->getPollingPlanViewId(); }
    void setPollingPlanViewId(int id) { m_monitor->setPollingPlanViewId(id); }
    // Below 1: nothing selected in the page's plan-view list.
    int getCurrentSelectPlanviewId() const { return m_monitor->getCurrentSelectPlanviewId(); }
    void setCurrentSelectPlanviewId(int id) { m_monitor->setCurrentSelectPlanviewId(id); }
    // What the control bar's polling button shows: running or stopped.
    void setPollingStatus(bool running) { m_monitor->setPollingStatus(running); }
    bool pollingStatus() const { return m_monitor->pollingStatus(); }

    // Stops every window of the grid and selects window 1.
    void closeAllVideo();
    // A "Drag-text" dropped at a global position plays in the window there.
    void dropTextAtPos(const QString &text, const QPoint &globalPos);
    // The picture-scale setting again for every window.
    void reapplyAspectMode();
    // Applies the stored custom split customSplitId of the plan view to the
    // grid; a split of zeros when the store has none.
    void applyCustomSplit(int planviewId, int customSplitId);

signals:
    void planviewDoubleClicked(QString name);
    void pollingSignal(bool on);
    void returnToWidget();
    void closeWindow();

private:
    RealTimeMonitor *m_monitor = nullptr;
    QString m_title;
    bool m_bClosed = false;
    bool m_titleBarShown = false;
    int m_monitorId = 0;
};
