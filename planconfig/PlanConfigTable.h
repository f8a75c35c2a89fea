#pragma once

#include "EventPlanDBInfo.h"

#include <QList>
#include <QTableWidget>

class CheckBox;
class OperatorGroupButton;
class SwitchButton;
class ZHeaderView;

// The stored event plans, one row each: a selection box, name, level, an
// on/off switch that takes effect at once, and Delete and Modify. It keeps no
// plans of its own and is refilled from the event-plan manager whenever it is
// shown and after every deletion.
class PlanConfigTable : public QTableWidget
{
    Q_OBJECT
public:
    enum Column { SelectColumn, NameColumn, LevelColumn, SwitchColumn, OperateColumn, DescriptionColumn };

    explicit PlanConfigTable(QWidget *parent = nullptr);
    ~PlanConfigTable() override;

    void refreshPlans();
    // The tab bar's "Delete Selected".
    void deleteCheckedPlans();

    const QList<EventPlanDBInfo> &planList() const { return m_plans; }
    const QList<CheckBox *> &checkBoxes() const { return m_checkBoxes; }
    const QList<OperatorGroupButton *> &operateButtons() const { return m_buttons; }
    ZHeaderView *checkHeader() const { return m_header; }
    bool allSelected() const { return m_allSelected; }

    static QString levelText(int level);

signals:
    void signalModify(int planId);
    void signalAllUnchecked();
    void signalChecked();

public slots:
    void init();
    void deleteSelectRow(int epSN);
    void modifySelectRow(int planId);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void headerCheckChanged(Qt::CheckState state, int column);
    void rowCheckChanged();
    void setRowActive(int row, bool active, SwitchButton *onOff);
    // Deletes the plan and logs it under its stored name.
    void deletePlanLogged(int planId);

    bool m_allSelected = false;
    QList<EventPlanDBInfo> m_plans;
    QList<CheckBox *> m_checkBoxes;
    QList<OperatorGroupButton *> m_buttons;
    ZHeaderView *m_header = nullptr;
};
