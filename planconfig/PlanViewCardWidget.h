#pragma once

#include "PlanViewDatabase.h"

#include <QList>
#include <QMutex>
#include <QPointer>
#include <QWidget>

class FlowLayoutWidget;
class PlanViewIcon;
struct PlanViewDBInfo;
class QScrollArea;

// The plan-view page of the plan configuration window: the add card, then one
// card per cached plan view. Deleting a plan view happens here.
class PlanViewCardWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PlanViewCardWidget(QWidget *parent = nullptr);

    void addPlanViewCard(int planviewId);
    void refreshPlanViewCard(int planviewId);

    PlanViewIcon *addCard() const { return m_addCard; }
    // The plan-view cards in display order.
    QList<PlanViewIcon *> cards();
    FlowLayoutWidget *flowWidget() const { return m_flow; }
    QScrollArea *scrollArea() const { return m_scroll; }

signals:
    void addNewPlanView();
    void modifyPlanViewSignal(int planviewId);
    void delPlanViewSignal(int planviewId);

public slots:
    void clickedSlot();
    void delPlanViewSlot(int planviewId);
    void modifyPlanViewSlot(int planviewId);
    // Rebuilds every plan-view card from the cache; the add card stays first.
    void init();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    PlanViewIcon *makeCard(const PlanViewDBInfo &view);
    void showSplit(PlanViewIcon *card, const PlanViewDBInfo &view);
    void fitFlowToCards();
    // Cards only show plan views to a user without the plan-configuration right.
    void applyRights();

    QScrollArea *m_scroll;
    FlowLayoutWidget *m_flow;
    PlanViewIcon *m_addCard;
    QList<QPointer<PlanViewIcon>> m_cards;
    QMutex m_mutex;
    PlanViewDatabase m_database;
};
