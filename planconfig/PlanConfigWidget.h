#pragma once

#include "DropShadowWidget.h"

#include <QList>

struct ChannelBindDBInfo;
struct PlanViewDBInfo;
class AlarmSubscribeUI;
class Label;
class PlanConfigCtrlBar;
class PlanConfigTable;
class PlanEventWidget;
class PlanViewCardWidget;
class PlanViewSetWidget;
class PushButton;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

// The plan configuration window: plan views, event plans, TV-wall tasks and
// alarm subscriptions behind one tab bar, with the event-plan wizard while a
// plan is created or modified. It runs docked in the main window's page stack
// or as a window of its own; the main window decides and calls the two mode
// operations.
class PlanConfigWidget : public DropShadowWidget
{
    Q_OBJECT
public:
    explicit PlanConfigWidget(QWidget *parent = nullptr);

    bool isDragout() const { return m_standAlone; }
    bool isFullScreenMode() const { return m_fullScreen; }
    void setWindowMode();
    void setEmbeddedMode();
    void resetPlanViewEditor();
    void refreshCurrentPage();

    PlanConfigCtrlBar *ctrlBar() const { return m_bar; }
    QStackedWidget *stack() const { return m_stack; }
    PlanConfigTable *planTable() const { return m_planTable; }
    PlanViewCardWidget *cardPage() const { return m_cards; }
    PlanViewSetWidget *planViewEditor() const { return m_planViewEditor; }
    AlarmSubscribeUI *alarmSubPage() const { return m_alarmSub; }
    // Made the first time its tab is chosen, or asked for.
    QWidget *tvwallTaskPage();
    bool tvwallTaskPageMade() const { return m_tvwallTask != nullptr; }
    PlanEventWidget *wizardPage() const { return m_wizard; }
    PushButton *closeButton() const { return m_close; }
    PushButton *maxButton() const { return m_max; }
    PushButton *returnButton() const { return m_return; }

signals:
    void closeWindow();
    void returnToWidget();
    void signalDoneNavigation();

public slots:
    void showPlanView();
    void showPlanEvent();
    void showTvwallTask();
    void showAlarmSub();
    void delAllPlanSlot();
    void addNewPlanSlot();
    void addNewViewSuccessSlot(int planviewId);
    void cancelPlanViewSlot();
    void finishNavigationSlot();
    void cancelNavigationSlot();
    void addNewPlanViewSlot();
    void minAndMaxClicked();
    void closeClicked();
    void returnToParentSlot();
    void showModifyPlanViewSlot(int planviewId);
    void modifyPlanviewSuccessSlot(int planviewId);
    void ReceiveNoticeSlot(void *p);
    void onSlotChangedSkin(bool isDefault);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static constexpr int kMaxPlanViewWindows = 64;
    static constexpr int kDefaultPlanViewWindows = 4;
    static void checkStoredWindows(PlanViewDBInfo &view, QList<ChannelBindDBInfo> &rows);
    void relayout();
    void leaveEventPlanEditing();
    void dropWizard();
    void resetMaxButton();
    // Detaching or returning the window rebuilds its native windows, which
    // the preview grid plays into: an open plan-view editor is closed first.
    void leavePlanViewEditing();
    // Every way to a page (a tab, the banner's link, the wizard's end) leads
    // here: the bar marks the tab of the page shown.
    void markShownTab();

    PlanConfigCtrlBar *m_bar;
    QStackedWidget *m_stack;
    QVBoxLayout *m_layout;
    PlanViewSetWidget *m_planViewEditor;
    PlanConfigTable *m_planTable;
    PlanViewCardWidget *m_cards;
    AlarmSubscribeUI *m_alarmSub;
    QWidget *m_tvwallTask = nullptr;
    PlanEventWidget *m_wizard = nullptr;
    QLabel *m_icon;
    QLabel *m_title;
    PushButton *m_close;
    PushButton *m_max;
    PushButton *m_return;
    bool m_standAlone = false;
    bool m_fullScreen = false;
};
