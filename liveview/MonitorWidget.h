#pragma once

#include "PLAYDATA.h"
#include "WndSplit.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <optional>

class LazyPage;
class PtzOperateWidget;
class QHBoxLayout;
class QSplitter;
class QVBoxLayout;
class RealTimeMonitor;
class RealVideoWidget;
class RightToolWidget;
class TabWidget;

// The body of a live page: the grid monitor on the left and, in a tool
// column of fixed width on the right, the "Video" panel and the PTZ panel.
// It wires the parts to each other and passes the plan-view and polling
// requests up to the page frame. The pages are made hidden at start-up while
// only their grids work then: the two panels are built on the page's first
// showing (the PTZ panel on its tab's), or when asked for, and take over what
// the grid last reported.
class MonitorWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kToolWidth = 210;

    explicit MonitorWidget(QWidget *parent = nullptr);
    ~MonitorWidget() override;

    RealTimeMonitor *monitor() const { return m_monitor; }
    // Each of these builds the panels when they are not built yet.
    RealVideoWidget *devicePanel();
    PtzOperateWidget *ptzPanel();
    TabWidget *tabWidget();
    bool panelsBuilt() const;
    bool ptzPanelBuilt() const;
    QSplitter *splitter() const { return m_splitter; }
    RightToolWidget *toolColumn() const { return m_toolColumn; }

    // The grid treats text as dropped on the window under the screen point.
    void dropTextAtPos(const QString &text, const QPoint &globalPos);
    void setSelectedWnd(int window);
    void setPageIndex(int index);
    void setScreenNum(int count);
    void applyAspectMode();

signals:
    void planviewDoubleClicked(QString text);
    void pollingSignal(bool on);

public slots:
    void setCurrentSelectPlanviewIdSlot(int id);
    void onSlotDoubleClickedRunPlanviewFunc(int id);

private:
    // The tool column's content, made by the column's first showing.
    QWidget *buildPanels(QWidget *parent);
    // The PTZ tab's content, made by the tab's first showing.
    QWidget *buildPtzPanel(QWidget *parent);

    QVBoxLayout *m_layout;
    QSplitter *m_splitter;
    RealTimeMonitor *m_monitor;
    RightToolWidget *m_toolColumn;
    QHBoxLayout *m_toolLayout;
    LazyPage *m_tools;
    TabWidget *m_tabs = nullptr;
    RealVideoWidget *m_devicePanel = nullptr;
    LazyPage *m_ptzTab = nullptr;
    PtzOperateWidget *m_ptzPanel = nullptr;
    int m_pageIndex = -1;
    // What the grid reported for the panels before they were built.
    std::optional<PLAYDATA> m_lastPlaying;
    std::optional<int> m_lastPresetChannel;
};
