#pragma once

#include "DetachablePage.h"

class GateGuardQuery;
class GateGuardRealtime;
class LazyPage;
class QVBoxLayout;
class TabWidget;

// The "Gate Guard" window: real-time pass records and the pass-record query
// in two tabs. It runs docked in the main window's page stack or dragged out
// as a window of its own; the main window decides and calls setDragout().
// Without the gate-guard right its pages are disabled.
class GateGuardWidget : public DetachablePage
{
    Q_OBJECT
public:
    explicit GateGuardWidget(QWidget *parent = nullptr);
    ~GateGuardWidget() override;

    bool isFullScreenMode() const { return isFullScreenShown(); }

    GateGuardRealtime *realtimePage() const { return m_realtime; }
    // Made when the tab is first shown, or here when asked for earlier.
    GateGuardQuery *queryPage();
    TabWidget *tabs() const { return m_tabs; }

signals:
    void minAndMaxWindow();

public slots:
    void changedSkinSlot(bool bDefault);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    GateGuardRealtime *m_realtime;
    LazyPage *m_query;
    TabWidget *m_tabs;
    QVBoxLayout *m_layout;
};
