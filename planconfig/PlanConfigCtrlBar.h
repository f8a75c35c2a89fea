#pragma once

#include <QWidget>

class QPushButton;

// The tab bar of the plan configuration window: four page tabs and, on the
// event-plan tab only, "Delete Selected" and "New Plan".
class PlanConfigCtrlBar : public QWidget
{
    Q_OBJECT
public:
    explicit PlanConfigCtrlBar(QWidget *parent = nullptr);

    QPushButton *planViewButton() const { return m_planView; }
    QPushButton *planEventButton() const { return m_planEvent; }
    QPushButton *tvwallTaskButton() const { return m_tvwallTask; }
    QPushButton *alarmSubButton() const { return m_alarmSub; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *newPlanButton() const { return m_newPlan; }

    enum Tab { PlanViewTab, PlanEventTab, AlarmSubscribeTab, TvWallTaskTab };

    // Makes "View Plan" the active tab and hides the action buttons, without
    // emitting anything.
    void activatePlanViewTab();
    // Marks the tab of the page shown, without emitting anything.
    void markTab(Tab tab);
    // "Delete Selected" and "New Plan", enabled by the right to change plans.
    void setActionsShown(bool shown);

    static QString activeStyle();
    static QString inactiveStyle();

signals:
    void planViewClicked();
    void planEventClicked();
    void tvwallTaskClicked();
    void alarmSubClicked();
    void delAllPlan();
    void addNewPlan();

public slots:
    void planViewSlot();
    void planEventSlot();
    void tvwallTaskSlot();
    void alarmSubscribeSlot();
    void delAllPlanSlot();
    void addNewPlanSlot();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void activate(QPushButton *tab, bool actionsShown);

    QPushButton *m_planView;
    QPushButton *m_planEvent;
    QPushButton *m_tvwallTask;
    QPushButton *m_alarmSub;
    QPushButton *m_delete;
    QPushButton *m_newPlan;
};
