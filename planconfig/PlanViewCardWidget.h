#pragma once

#include "PlanViewDBInfo.h"
#include "PlanViewDatabase.h"
#include "WndSplit.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class FlowLayoutWidget;
class PlanViewIcon;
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
    // The plan-view cards built so far, in display order. The first screenful
    // is built at once; once it is painted the rest follows a batch per turn
    // of the event loop. Every card has its place in the flow, but only those
    // on screen or within a screen of it are shown: the others are hidden, so
    // that a page of thousands of plan views shows, paints and scrolls what
    // the operator can see, not every card.
    QList<PlanViewIcon *> cards();
    // The cards shown now, which lie within a screen of the visible part.
    int shownCardCount();
    bool isBuilding() const { return !m_pending.isEmpty(); }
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
    // Builds the next batch of the cards still waiting.
    void buildPendingCards();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    PlanViewIcon *makeCard(const PlanViewDBInfo &view);
    // Builds up to count waiting cards. The first screenful goes into the
    // flow at once; the cards of later batches wait, hidden, until the last
    // batch is built and then go into the flow together, so that the cards
    // already shown are laid out and repainted once, not once per batch.
    void buildCards(int count, bool placeNow);
    int cardCount() const;
    // As many cards as fill the visible part of the page.
    int visibleCardCount() const;
    void showSplit(PlanViewIcon *card, const PlanViewDBInfo &view);
    // Reads the custom splits of the next count waiting cards at once, as
    // the batch that builds them begins.
    void readSplits(int count);
    void fitFlowToCards();
    // Shows the placed cards that lie within a screen of the visible part of
    // the page and hides the others.
    void showCardsInView();
    // Cards only show plan views to a user without the plan-configuration right.
    void applyRights();

    QScrollArea *m_scroll;
    FlowLayoutWidget *m_flow;
    PlanViewIcon *m_addCard;
    QList<QPointer<PlanViewIcon>> m_cards;
    // Cached plan views whose cards are still to be built, in display order.
    QList<PlanViewDBInfo> m_pending;
    // Cards built but not yet in the flow, in display order.
    QList<QPointer<PlanViewIcon>> m_unplaced;
    // The cards shown by the last look at the view.
    QList<QPointer<PlanViewIcon>> m_shown;
    // The custom split each card of the batch being built shows, by plan
    // view, as read when the batch began (empty when none is stored). A plan
    // view changed since reads its own when its card is made.
    QHash<int, WndSplit> m_splits;
    // The waiting cards the last read of splits covered and not built yet.
    int m_splitsAhead = 0;
    QTimer *m_buildTimer;
    bool m_painted = false;
    QMutex m_mutex;
    PlanViewDatabase m_database;
};
