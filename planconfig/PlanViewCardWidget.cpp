#include "PlanViewCardWidget.h"

#include "CCommon.h"
#include "FlowLayout.h"
#include "FlowLayoutWidget.h"
#include "PlanConfigOperationLog.h"
#include "PlanViewDBInfo.h"
#include "PlanViewIcon.h"
#include "SqlSplitDatabase.h"
#include "TvWallManage.h"
#include "UserRights.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QMutexLocker>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace {

constexpr int kCardWidth = 180;
constexpr int kCardHeight = 190;
constexpr int kRowHeight = 200;
// Cards built per turn of the event loop once the first screenful is there:
// few enough that the page keeps painting and answering meanwhile.
constexpr int kCardsPerTurn = 20;
// The custom splits of this many waiting cards are read at once: one read
// costs less than a batch's cards, and ten reads less than one of them.
constexpr int kSplitsPerRead = 10 * kCardsPerTurn;
// At least this many come at once, which covers most installations whole.
constexpr int kFirstCards = 40;

} // namespace

PlanViewCardWidget::PlanViewCardWidget(QWidget *parent)
    : QWidget(parent)
    , m_scroll(new QScrollArea(this))
    , m_flow(new FlowLayoutWidget)
    , m_addCard(new PlanViewIcon(m_flow, 0, tr("View name")))
    , m_buildTimer(new QTimer(this))
{
    m_buildTimer->setSingleShot(true);
    m_buildTimer->setInterval(0);
    connect(m_buildTimer, &QTimer::timeout, this, &PlanViewCardWidget::buildPendingCards);
    resize(1024, 500);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    m_flow->setMinimumHeight(600);
    m_flow->setCardPageStyle();
    m_addCard->setWindowNumber(-1);
    m_flow->addCard(m_addCard);
    m_scroll->setWidget(m_flow);

    connect(m_flow, &FlowLayoutWidget::cardsPlaced, this, &PlanViewCardWidget::showCardsInView);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &PlanViewCardWidget::showCardsInView);
    connect(m_addCard, &PlanViewIcon::clicked, this, &PlanViewCardWidget::clickedSlot);
    connect(this, &PlanViewCardWidget::delPlanViewSignal, CCommon::instance(), &CCommon::delPlanViewSignal);
    connect(CCommon::instance(), &CCommon::signalTvWallEnable, this, &PlanViewCardWidget::init);
    init();
}

QList<PlanViewIcon *> PlanViewCardWidget::cards()
{
    QMutexLocker locker(&m_mutex);
    QList<PlanViewIcon *> out;
    for (const QPointer<PlanViewIcon> &card : qAsConst(m_cards)) {
        if (card)
            out.append(card);
    }
    return out;
}

void PlanViewCardWidget::showSplit(PlanViewIcon *card, const PlanViewDBInfo &view)
{
    const auto read = m_splits.constFind(view.planviewId);
    if (view.cuspid <= 0)
        card->setWindowNumber(view.wndNum);
    else if (read != m_splits.constEnd())
        card->setCustomSplit(view.cuspid, read.value());
    else
        card->setCustomSplit(view.cuspid);
    if (read != m_splits.constEnd())
        m_splits.erase(read);
}

void PlanViewCardWidget::readSplits(int count)
{
    m_splits.clear();
    QHash<int, int> wanted; // plan view -> its custom split
    int first = 0;
    int last = 0;
    for (const PlanViewDBInfo &view : m_pending.mid(0, count)) {
        if (view.cuspid <= 0)
            continue;
        wanted.insert(view.planviewId, view.cuspid);
        first = wanted.size() == 1 ? view.planviewId : qMin(first, view.planviewId);
        last = qMax(last, view.planviewId);
    }
    // The read covers every plan view between the first and the last: where
    // the batch's plan views lie far apart, each card looks its own split up,
    // which keeps the turn as short as the batch.
    const bool dense = qint64(last) - first < 4 * qint64(qMax(count, 1));
    SqlSplitDatabase *store = wanted.isEmpty() || !dense ? nullptr : SqlSplitDatabase::instance();
    if (!store)
        return;
    bool read = false;
    const QList<WndSplit> splits = store->selectSplitsOfPages(SqlSplitDatabase::planViewPage(first),
                                                              SqlSplitDatabase::planViewPage(last), &read);
    // Unread, each card looks its own split up.
    if (!read)
        return;
    for (const WndSplit &split : splits) {
        const int planviewId = split.page - SqlSplitDatabase::planViewPage(0);
        // The first stored split of the plan view's pid, as a card's own lookup finds it.
        if (wanted.value(planviewId) == split.pid && !m_splits.contains(planviewId))
            m_splits.insert(planviewId, split);
    }
    for (auto it = wanted.constBegin(); it != wanted.constEnd(); ++it) {
        if (!m_splits.contains(it.key()))
            m_splits.insert(it.key(), WndSplit());
    }
}

PlanViewIcon *PlanViewCardWidget::makeCard(const PlanViewDBInfo &view)
{
    auto *card = new PlanViewIcon(m_flow, view.planviewId, view.name);
    // Hidden until it comes near the visible part, yet placed in the flow.
    card->hide();
    QSizePolicy policy = card->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    card->setSizePolicy(policy);
    card->setPlanViewId(view.planviewId);
    showSplit(card, view);
    card->setFixedSize(kCardWidth, kCardHeight);
    connect(card, &PlanViewIcon::delPlanView, this, &PlanViewCardWidget::delPlanViewSlot);
    connect(card, &PlanViewIcon::modifyPlanView, this, &PlanViewCardWidget::modifyPlanViewSlot);
    return card;
}

void PlanViewCardWidget::init()
{
    QList<PlanViewDBInfo *> views;
    CCommon::instance()->GetPlanViews(views);
    {
        QMutexLocker locker(&m_mutex);
        for (const QPointer<PlanViewIcon> &card : qAsConst(m_cards)) {
            if (!card)
                continue;
            m_flow->removeCard(card);
            card->hide();
            card->deleteLater();
        }
        m_cards.clear();
        m_unplaced.clear();
        m_pending.clear();
        for (const PlanViewDBInfo *view : qAsConst(views))
            m_pending.append(*view);
        m_splits.clear();
        m_splitsAhead = 0;
    }
    qDeleteAll(views);
    buildCards(qMax(kFirstCards, visibleCardCount()), true);
    m_flow->resize(width(), ((cardCount() + 1) / 5 + 1) * kRowHeight);
    m_addCard->setWritable(UserRights::granted(UserRights::kPlanConfig));
}

void PlanViewCardWidget::buildPendingCards()
{
    // The first screenful reads its splits card by card, so that it shows at
    // once; the later batches read those of their cards together, a few
    // batches' worth at a time.
    if (m_splitsAhead <= 0) {
        readSplits(kSplitsPerRead);
        m_splitsAhead = kSplitsPerRead;
    }
    m_splitsAhead -= kCardsPerTurn;
    buildCards(kCardsPerTurn, false);
    // Until the last batch the flow holds the same cards: sizing it again
    // would only lay out and repaint the cards on screen once more.
    if (!isBuilding())
        fitFlowToCards();
}

void PlanViewCardWidget::buildCards(int count, bool placeNow)
{
    const bool writable = UserRights::granted(UserRights::kPlanConfig);
    QList<QWidget *> built;
    {
        QMutexLocker locker(&m_mutex);
        while (count-- > 0 && !m_pending.isEmpty()) {
            const PlanViewDBInfo view = m_pending.takeFirst();
            PlanViewIcon *card = makeCard(view);
            card->setEnableState(view.switchValue == 0);
            card->setWritable(writable);
            m_cards.append(card);
            if (placeNow)
                built.append(card);
            else
                m_unplaced.append(card);
        }
        if (m_pending.isEmpty()) {
            for (const QPointer<PlanViewIcon> &card : qAsConst(m_unplaced)) {
                if (card)
                    built.append(card);
            }
            m_unplaced.clear();
        }
    }
    if (!built.isEmpty()) {
        m_flow->addCards(built);
        showCardsInView();
    }
    if (!m_pending.isEmpty() && m_painted)
        m_buildTimer->start();
}

int PlanViewCardWidget::visibleCardCount() const
{
    const QSize area = m_scroll->viewport()->isVisible() ? m_scroll->viewport()->size() : size();
    const int perRow = qMax(1, area.width() / (kCardWidth + 10));
    return perRow * (area.height() / kRowHeight + 1);
}

int PlanViewCardWidget::cardCount() const
{
    return m_cards.size() + m_pending.size();
}

void PlanViewCardWidget::addPlanViewCard(int planviewId)
{
    PlanViewDBInfo view;
    CCommon::instance()->GetPlanView(planviewId, &view);
    m_splits.remove(planviewId);
    if (!m_pending.isEmpty()) {
        // Behind the cards still waiting, as it would be once they are built.
        m_pending.append(view);
        fitFlowToCards();
        return;
    }
    PlanViewIcon *card = makeCard(view);
    card->setWritable(UserRights::granted(UserRights::kPlanConfig));
    {
        QMutexLocker locker(&m_mutex);
        m_cards.append(card);
    }
    // Placing it tells the page, which then shows it when it is in view.
    m_flow->addCard(card);
    fitFlowToCards();
}

void PlanViewCardWidget::refreshPlanViewCard(int planviewId)
{
    PlanViewIcon *found = nullptr;
    for (PlanViewIcon *card : cards()) {
        if (card->planViewId() == planviewId) {
            found = card;
            break;
        }
    }
    if (!found) {
        for (PlanViewDBInfo &waiting : m_pending) {
            if (waiting.planviewId == planviewId)
                CCommon::instance()->GetPlanView(planviewId, &waiting);
        }
        m_splits.remove(planviewId);
        return;
    }
    PlanViewDBInfo view;
    CCommon::instance()->GetPlanView(planviewId, &view);
    showSplit(found, view);
    found->setName(view.name);
    found->update();
}

void PlanViewCardWidget::fitFlowToCards()
{
    const int w = width();
    const int perRow = qMax(1, w / 190);
    int n = 0;
    {
        QMutexLocker locker(&m_mutex);
        n = cardCount();
    }
    m_flow->resize(w, (n + 1) / perRow * kRowHeight + kRowHeight);
}

int PlanViewCardWidget::shownCardCount()
{
    int shown = 0;
    for (PlanViewIcon *card : cards())
        shown += card->isHidden() ? 0 : 1;
    return shown;
}

void PlanViewCardWidget::showCardsInView()
{
    const int height = m_scroll->viewport()->isVisible() ? m_scroll->viewport()->height() : this->height();
    const int top = m_scroll->verticalScrollBar()->value();
    // A screen above and below as well, so that a scroll by a screen finds
    // its cards already there.
    const QRect band(0, top - height, m_flow->width(), 3 * height);
    QList<QWidget *> shown;
    QList<QWidget *> hidden;
    {
        QMutexLocker locker(&m_mutex);
        // The cards not in the flow yet are the last ones built.
        const int placed = m_cards.size() - m_unplaced.size();
        // The flow places the cards in order, row under row: those near the
        // view are found by halving, not by a look at every card.
        const auto above = [&](int i) {
            const PlanViewIcon *card = m_cards.at(i);
            return !card || card->geometry().bottom() < band.top();
        };
        int first = 0;
        for (int count = placed; count > 0;) {
            const int half = count / 2;
            if (above(first + half)) {
                first += half + 1;
                count -= half + 1;
            } else {
                count = half;
            }
        }
        QList<QPointer<PlanViewIcon>> near;
        for (int i = first; i < placed; ++i) {
            PlanViewIcon *card = m_cards.at(i);
            if (!card)
                continue;
            if (card->geometry().top() > band.bottom())
                break;
            if (!card->geometry().intersects(band))
                continue;
            near.append(card);
            if (card->isHidden())
                shown.append(card);
        }
        for (const QPointer<PlanViewIcon> &card : qAsConst(m_shown)) {
            if (card && !card->isHidden() && !near.contains(card))
                hidden.append(card);
        }
        m_shown = near;
    }
    if (shown.isEmpty() && hidden.isEmpty())
        return;
    // Shown cards go on top of the stacking order: a repaint looks through
    // every sibling stacked above what it repaints, and thousands of hidden
    // cards would make each screen cost as much as the whole page. The
    // cards never overlap, so their order on screen is the same.
    for (QWidget *card : qAsConst(shown))
        card->raise();
    m_flow->flowLayout()->setVisibleInPlace(hidden, shown);
}

void PlanViewCardWidget::clickedSlot()
{
    emit addNewPlanView();
}

void PlanViewCardWidget::modifyPlanViewSlot(int planviewId)
{
    emit modifyPlanViewSignal(planviewId);
}

void PlanViewCardWidget::delPlanViewSlot(int planviewId)
{
    if (!UserRights::check(UserRights::kPlanConfig))
        return;
    // The rows go in one transaction first: a refused delete leaves the card,
    // the cache and the log as they were.
    m_database.openDatabase();
    const bool deleted = m_database.transaction() && m_database.deleteChannelBindsByPlanView(planviewId)
                         && m_database.deletePlanView(planviewId)
                         && m_database.delPlanViewTvScreenByPlanviewId(planviewId) && m_database.commit();
    if (!deleted) {
        m_database.rollback();
        const QString error = m_database.lastError();
        m_database.close();
        ZMessageBox::showMessage(tr("The plan view could not be deleted.") + QLatin1Char('\n') + error,
                                 ZMessageBox::Ok);
        return;
    }
    m_database.close();

    {
        QMutexLocker locker(&m_mutex);
        for (int i = m_pending.size() - 1; i >= 0; --i) {
            if (m_pending.at(i).planviewId == planviewId)
                m_pending.removeAt(i);
        }
        m_splits.remove(planviewId);
        for (int i = m_cards.size() - 1; i >= 0; --i) {
            PlanViewIcon *card = m_cards.at(i);
            if (card && card->planViewId() != planviewId)
                continue;
            m_cards.removeAt(i);
            m_unplaced.removeAll(card);
            if (!card)
                continue;
            m_flow->removeCard(card);
            // The card's own delete button is still on the stack.
            card->hide();
            card->deleteLater();
        }
    }
    fitFlowToCards();

    CCommon *common = CCommon::instance();
    PlanConfigOperationLog::write(
        tr("User %1 delete the planview config(%2)!").arg(common->GetUserName(), common->GetPlanViewName(planviewId)));
    common->RemovePlanView(planviewId);

    if (SqlSplitDatabase *splits = SqlSplitDatabase::instance()) {
        WndSplit split;
        split.page = SqlSplitDatabase::planViewPage(planviewId);
        WndSplitDetail detail;
        detail.page = split.page;
        splits->deleteSplits(split);
        splits->deleteSplitDetails(detail);
        SqlSplitDatabase::release();
    }
    // The weekly tasks of the TV walls no longer run it.
    if (TvWallManage *walls = TvWallManage::instance())
        walls->clearPlanViewFromTaskPlans(planviewId);

    emit delPlanViewSignal(planviewId);
}

void PlanViewCardWidget::applyRights()
{
    const bool writable = UserRights::granted(UserRights::kPlanConfig);
    m_addCard->setWritable(writable);
    for (PlanViewIcon *card : cards())
        card->setWritable(writable);
}

void PlanViewCardWidget::showEvent(QShowEvent *event)
{
    applyRights();
    QWidget::showEvent(event);
    showCardsInView();
}

void PlanViewCardWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitFlowToCards();
}

void PlanViewCardWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The cards beyond the first screenful wait until it is on screen.
    if (!m_painted) {
        m_painted = true;
        if (!m_pending.isEmpty())
            m_buildTimer->start();
    }
}
