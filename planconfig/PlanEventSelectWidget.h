/*
 * Declares a wizard page that keeps its own widgets in step through private slots and tells its
 * owner only that the user moves on or gives up. The accessors hand out the child widgets, which
 * the page still owns.
 */
#pragma once

#include "TreeNodeData.h"

#include <QWidget>

class CSearchTree;
class HaveChosenPointTable;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

// The first page of the event-plan wizard: the one alarm type the plan
// answers and its source channels, picked in a checkable device tree.
class PlanEventSelectWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PlanEventSelectWidget(QWidget *parent = nullptr);

    QComboBox *categoryBox() const { return m_category; }
    QComboBox *typeBox() const { return m_type; }
    CSearchTree *tree() const { return m_tree; }
    HaveChosenPointTable *panel() const { return m_panel; }
    QLabel *promptLabel() const { return m_prompt; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    // Emitted only after the panel has saved its choice into the edit plan.
    void nextStep();
    void cancel();

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void nextStepSlot();
    void cancelSlot();
    void treeItemCheckedSlot(QList<TreeNodeData> nodes);
    void tableItemAddDelSlot(int key, int state);
    void switchSubAlarmSlot(int index);

private:
    void typeChosen(int index);
    void showChoice(bool choosing);

    QComboBox *m_category;
    QComboBox *m_type;
    CSearchTree *m_tree;
    HaveChosenPointTable *m_panel;
    QLabel *m_prompt;
    QPushButton *m_cancel;
    QPushButton *m_next;
    // Holds either the prompt or the tree with the panel; showChoice swaps them.
    QHBoxLayout *m_middle;
};
