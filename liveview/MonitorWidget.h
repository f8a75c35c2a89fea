#pragma once

#include "PLAYDATA.h"
#include "WndSplit.h"

#include <QPoint>
#include <QString>
#include <QWidget>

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
// requests up to the page frame.
class MonitorWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kToolWidth = 210;

    explicit MonitorWidget(QWidget *parent = nullptr);
    ~MonitorWidget() override;

    RealTimeMonitor *monitor() const { return m_monitor; }
    RealVideoWidget *devicePanel() const { return m_devicePanel; }
    PtzOperateWidget *ptzPanel() const { return m_ptzPanel; }
    TabWidget *tabWidget() const { return m_tabs; }
    QSplitter *splitter() const { return m_splitter; }
    RightToolWidget *toolColumn() const { return m_toolColumn; }

    // The grid treats text as dropped on the window under the screen point.
    void dropTextAtPos(const QString &text, const QPoint &globalPos);
    void setSelectedWnd(int window);
    void setScreenNum(int count);
    void applyAspectMode();

signals:
    void planviewDoubleClicked(QString text);
    void pollingSignal(bool on);

public slots:
    void setCurrentSelectPlanviewIdSlot(int id);
    void onSlotDoubleClickedRunPlanviewFunc(int id);

private:
    QVBoxLayout *m_layout;
    QSplitter *m_splitter;
    RealTimeMonitor *m_monitor;
    RightToolWidget *m_toolColumn;
    TabWidget *m_tabs;
    QHBoxLayout *m_toolLayout;
    RealVideoWidget *m_devicePanel;
    PtzOperateWidget *m_ptzPanel;
};
