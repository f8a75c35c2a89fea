#pragma once

#include "DropShadowWidget.h"

class DetachTitleBar;
class GateGuardQuery;
class GateGuardRealtime;
class PushButton;
class QVBoxLayout;
class TabWidget;

// The "Gate Guard" window: real-time pass records and the pass-record query
// in two tabs. It runs docked in the main window's page stack or dragged out
// as a window of its own; the main window decides and calls setDragout().
// Without the gate-guard right its pages are disabled.
class GateGuardWidget : public DropShadowWidget
{
    Q_OBJECT
public:
    explicit GateGuardWidget(QWidget *parent = nullptr);
    ~GateGuardWidget() override;

    bool isDragout() const;
    void setDragout(bool dragout);
    bool isFullScreenMode() const;

    GateGuardRealtime *realtimePage() const { return m_realtime; }
    GateGuardQuery *queryPage() const { return m_query; }
    TabWidget *tabs() const { return m_tabs; }
    PushButton *closeButton() const;
    PushButton *maxButton() const;
    PushButton *returnButton() const;

signals:
    void closeWindow();
    void returnToWidget();
    void minAndMaxWindow();

public slots:
    void closeClicked();
    void minAndMaxClicked();
    void returnToParentSlot();
    void changedSkinSlot(bool bDefault);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    GateGuardRealtime *m_realtime;
    GateGuardQuery *m_query;
    TabWidget *m_tabs;
    QVBoxLayout *m_layout;
    DetachTitleBar *m_titleBar;
};
