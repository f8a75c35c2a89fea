/*
 * Shows events as a grid of cards and turns the cards' buttons into writes to the alarm store. A
 * new event goes through insertCard to the front of m_cards and is then placed by layoutCards, or
 * waits in m_pending while the strip is held. Card signals arrive queued, and the slots find their
 * card again through senderCard, which refuses one that has left the list. m_mutex guards m_cards
 * alone and is not recursive: cards() and layoutCards must not be called with it held, and cards
 * are changed after it is released.
 */
#include "QuLumenPrivate.h"

#include "EventCenterLog.h"
#include "EventDisposal.h"
#include "PreviewEventWidget.h"
#include "SqlEventDatabase.h"
#include "UserRights.h"

#include <QPainter>

#include <utility>

QuLumenPrivate::QuLumenPrivate(QWidget *parent)
    : QWidget(parent)
{
}

QuLumenPrivate::~QuLumenPrivate() = default;

QVector<PreviewEventWidget *> QuLumenPrivate::cards()
{
    // The caller gets a copy of the list and can walk it without the lock.
    QMutexLocker lock(&m_mutex);
    return m_cards;
}

void QuLumenPrivate::connectCard(PreviewEventWidget *card)
{
    const auto queued = Qt::QueuedConnection;
    // Slots run in the order of connection: the other cards lose their selection before the new
    // one is announced.
    connect(card, &PreviewEventWidget::clicked, this, &QuLumenPrivate::unselectedOtrosItems, queued);
    connect(card, &PreviewEventWidget::clicked, this, &QuLumenPrivate::selectedCurrentEventInfo, queued);
    connect(card, &PreviewEventWidget::sigImproveEventLevel, this, &QuLumenPrivate::slotImproveEventLevel, queued);
    connect(card, &PreviewEventWidget::sigGotoDealwithList, this, &QuLumenPrivate::slotHandleEventAlarm, queued);
    connect(card, &PreviewEventWidget::sigMarkEventFlag, this, &QuLumenPrivate::slotMarkEventFlag, queued);
    connect(card, &PreviewEventWidget::sigIgnoreEventInfo, this, &QuLumenPrivate::slotIgnoreEventInfo, queued);
}

void QuLumenPrivate::disconnectCard(PreviewEventWidget *card)
{
    disconnect(card, nullptr, this, nullptr);
}

// A new card stays invisible until layoutCards shows it, so callers must lay out after their last
// insert.
void QuLumenPrivate::insertCard(const EventDBInfo &info)
{
    PreviewEventWidget *card = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        // With 24 cards present, 24 > 23 takes the oldest off the end, and its widget is reused
        // for the new event.
        if (m_cards.size() > kCapacity - 1)
            card = m_cards.takeLast();
    }
    // A reused card must lose its old connections, or connectCard would double them and one click
    // would run each slot twice.
    if (card)
        disconnectCard(card);
    else
        card = new PreviewEventWidget(this);
    {
        QMutexLocker lock(&m_mutex);
        m_cards.prepend(card);
    }
    card->setEventInfo(info);
    card->unselect();
    connectCard(card);
}

void QuLumenPrivate::addWidgetInfo(const EventDBInfo &info)
{
    if (m_held) {
        m_pending.append(info);
        while (m_pending.size() > kCapacity)
            m_pending.removeFirst();
        return;
    }
    insertCard(info);
    layoutCards();
}

void QuLumenPrivate::addWidgetInfos(const QList<const EventDBInfo *> &events)
{
    if (events.isEmpty())
        return;
    if (m_held) {
        // Of 30 events the loop starts at index 6 and appends 24. If 10 were waiting already, the
        // 34 are then cut to 24 from the old end.
        for (int i = qMax(0, events.size() - kCapacity); i < events.size(); ++i)
            m_pending.append(*events.at(i));
        while (m_pending.size() > kCapacity)
            m_pending.removeFirst();
        return;
    }
    // Only the newest kCapacity of a burst can still be shown afterwards.
    for (int i = qMax(0, events.size() - kCapacity); i < events.size(); ++i)
        insertCard(*events.at(i));
    layoutCards();
}

void QuLumenPrivate::setHeld(bool held)
{
    if (held == m_held)
        return;
    m_held = held;
    if (held || m_pending.isEmpty())
        return;
    // The queue is emptied before its events are inserted. They go in oldest first, each at the
    // front, so the newest ends up first, as if nothing had been held.
    const QList<EventDBInfo> pending = std::exchange(m_pending, {});
    for (const EventDBInfo &info : pending)
        insertCard(info);
    layoutCards();
}

void QuLumenPrivate::assignStoredId(int intake, int id)
{
    if (intake == 0 || id <= 0)
        return;
    // The event may still be waiting or already have a card, so both places are searched. An entry
    // counts only while it has no stored id; one that has its id keeps it.
    for (EventDBInfo &info : m_pending) {
        if (info.id <= 0 && info.spare1 == intake) {
            info.id = id;
            return;
        }
    }
    PreviewEventWidget *target = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        for (PreviewEventWidget *card : qAsConst(m_cards)) {
            if (card->eventInfo().id <= 0 && card->eventInfo().spare1 == intake) {
                target = card;
                break;
            }
        }
    }
    if (!target)
        return;
    // The id is set on a copy and handed back through setEventInfo, the way a card's event is
    // replaced throughout this class.
    EventDBInfo info = target->eventInfo();
    info.id = id;
    target->setEventInfo(info);
}

void QuLumenPrivate::removeWidgetInfo(int id)
{
    // Cards not stored yet have no id of their own, so such a value could hit the wrong card.
    if (id <= 0)
        return;
    PreviewEventWidget *removed = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        for (int i = 0; i < m_cards.size(); ++i) {
            if (m_cards.at(i)->eventInfo().id == id) {
                removed = m_cards.takeAt(i);
                break;
            }
        }
    }
    if (!removed)
        return;
    // The card is out of m_cards by now, so an action still queued gets null from senderCard and
    // does nothing.
    disconnectCard(removed);
    removed->hide();
    // Later: a queued action of this card may still be on its way.
    removed->deleteLater();
    layoutCards();
}

bool QuLumenPrivate::containsEvent(int id)
{
    QMutexLocker lock(&m_mutex);
    for (PreviewEventWidget *card : qAsConst(m_cards)) {
        if (card->eventInfo().id == id)
            return true;
    }
    return false;
}

void QuLumenPrivate::updateWidgetInfo(const EventDBInfo &info)
{
    if (info.id <= 0)
        return;
    PreviewEventWidget *target = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        for (PreviewEventWidget *card : qAsConst(m_cards)) {
            if (card->eventInfo().id == info.id) {
                target = card;
                break;
            }
        }
    }
    // The card keeps its place in the sequence, so no new layout is needed.
    if (target)
        target->setEventInfo(info);
}

void QuLumenPrivate::removeDeviceEvents(int deviceId, bool deleted)
{
    if (deviceId <= 0)
        return;
    QVector<PreviewEventWidget *> matched;
    {
        QMutexLocker lock(&m_mutex);
        // Runs backwards because remove(i) shifts only the cards behind i, which have been looked
        // at already.
        for (int i = m_cards.size() - 1; i >= 0; --i) {
            if (m_cards.at(i)->eventInfo().dev != deviceId)
                continue;
            matched << m_cards.at(i);
            if (deleted)
                m_cards.remove(i);
        }
    }
    for (PreviewEventWidget *card : qAsConst(matched)) {
        if (deleted) {
            disconnectCard(card);
            card->hide();
            card->deleteLater();
        } else {
            const EventDBInfo own = card->eventInfo();
            card->setEventInfo(own);
        }
    }
    if (!matched.isEmpty())
        layoutCards();
}

void QuLumenPrivate::layoutCards()
{
    const QVector<PreviewEventWidget *> sequence = cards();
    const int n = sequence.size();
    if (n == 0)
        return;
    const int W = width();
    int columns = W > 1024 ? 4 : 3;
    // Fewer columns where that many cards would be narrower than a card can
    // be: they lay over each other in a 1024 px window.
    const int least = sequence.first()->minimumWidth();
    // 15 + 5 * columns is a 10 px margin on both sides plus the 5 px gaps. If a card needs 300 px,
    // a width of 1100 gives (1100 - 35) / 4 = 266, too narrow, then (1100 - 30) / 3 = 356 with
    // three columns.
    while (columns > 1 && (W - 15 - 5 * columns) / columns < least)
        --columns;
    // Rounds up: 5 cards in 4 columns give (5 + 3) / 4 = 2 rows.
    const int rows = (n + columns - 1) / columns;
    const int w = (W - 15 - 5 * columns) / columns;
    // The height stays fractional until it is used, so rounding does not add up over the rows. A
    // 316 px wide card is 268.6 high, and the second row starts at 10 + 273.6, cut to 283.
    const double h = w * 0.85;
    for (int i = 0; i < n; ++i) {
        PreviewEventWidget *card = sequence.at(i);
        const int x = 10 + (i % columns) * (w + 5);
        const double y = 10 + (i / columns) * (h + 5);
        card->setCardSize(QSize(w, int(h)));
        card->setGeometry(x, int(y), w, int(h));
        card->show();
    }
    // The scroll area may stretch this widget but not shrink it below this height, so rows beyond
    // the viewport can be scrolled to.
    setMinimumHeight(int(rows * h + 5 * (rows - 1) + 20));
}

PreviewEventWidget *QuLumenPrivate::senderCard(EventDBInfo *info)
{
    auto *card = qobject_cast<PreviewEventWidget *>(sender());
    {
        QMutexLocker lock(&m_mutex);
        // Also turns away a null sender, which is what a direct call or a sender of another class
        // gives.
        if (!m_cards.contains(card))
            return nullptr;
    }
    if (info)
        card->getEventInfo(*info);
    return card;
}

bool QuLumenPrivate::mayWrite(const EventDBInfo &info)
{
    if (info.id <= 0) {
        qCDebug(lcEventCenter) << "event card: an alarm without a stored id is not written";
        return false;
    }
    return UserRights::granted(UserRights::kEventHandling);
}

void QuLumenPrivate::selectedCurrentEventInfo()
{
    EventDBInfo info;
    if (senderCard(&info))
        emit signalEventSelect(info);
}

void QuLumenPrivate::unselectedOtrosItems()
{
    PreviewEventWidget *selected = senderCard();
    if (!selected)
        return;
    for (PreviewEventWidget *card : cards()) {
        if (card != selected)
            card->unselect();
    }
}

void QuLumenPrivate::slotSetViewportHeight(int height)
{
    m_viewportHeight = height;
}

void QuLumenPrivate::slotImproveEventLevel()
{
    EventDBInfo info;
    // Level 4 is the highest reached here: 3 still goes up to 4, and 4 is left alone.
    if (!senderCard(&info) || info.alarmlevel >= 4 || !mayWrite(info))
        return;
    info.alarmlevel += 1;
    SqlEventDatabase::instance()->updateAlarm(info, true);
}

void QuLumenPrivate::slotHandleEventAlarm()
{
    EventDBInfo info;
    if (!senderCard(&info) || info.dealresult == EventDisposal::Ignored || !mayWrite(info))
        return;
    // The signal carries a reference to this local record, so receivers must be connected directly
    // and must copy what they want to keep.
    emit signalTurntoHandlePage(info, true);
}

void QuLumenPrivate::slotMarkEventFlag()
{
    EventDBInfo info;
    PreviewEventWidget *card = senderCard(&info);
    if (!card || !mayWrite(info))
        return;
    const EventDBInfo before = info;
    // Zero and negative values both count as unmarked, so -1 becomes 1 and the next click gives 0.
    info.marked = info.marked <= 0 ? 1 : 0;
    card->setEventInfo(info);
    // A write the store refused leaves the card as the store has it.
    if (!SqlEventDatabase::instance()->updateAlarm(info, false))
        card->setEventInfo(before);
}

void QuLumenPrivate::slotIgnoreEventInfo()
{
    EventDBInfo info;
    if (!senderCard(&info) || !mayWrite(info))
        return;
    // Ignoring also closes the receipt state and takes the mark off, all in one write.
    info.dealresult = EventDisposal::Ignored;
    info.dealstate = EventDisposal::Receipted;
    info.marked = 0;
    SqlEventDatabase::instance()->updateAlarm(info, false);
}

void QuLumenPrivate::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QStringLiteral("#efefef")));
}

void QuLumenPrivate::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Column count and card size depend on the width, so they are worked out anew.
    layoutCards();
}
