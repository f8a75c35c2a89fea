/*
 * Carries alarm notices from the hub through a queue and the store to the cards. dispatch() turns
 * a notice into a record, and a timer tick starts a run in which storeSlice() hands the oldest
 * records to the writer and sliceWritten() takes the outcome. A stored slice goes on to
 * showStored() and showCards(), page by page; a refused one returns to the front of the queue and
 * shows from memory. Later work goes through post(), one step a turn of the event loop. A record
 * belongs either to the queue or to one batch, and m_queueMutex guards the queue.
 */
#include "EventCenterWidget.h"

#include "AlarmPictureFolder.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "DEVICENOTICE.h"
#include "EventCenterLog.h"
#include "EventDetailWidget.h"
#include "EventListWidget.h"
#include "EventPlanManage.h"
#include "EventPlayWidget.h"
#include "EventRecordMaker.h"
#include "EventViewWidget.h"
#include "MessageCenter.h"
#include "PushButton.h"
#include "QuLumenPrivate.h"
#include "QuLumenWidget.h"
#include "SqlEventDatabase.h"
#include "StoreText.h"
#include "SubscriptionNotice.h"
#include "Theme.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

EventCenterWidget::EventCenterWidget(QWidget *parent)
    : DetachablePage(parent)
    , m_storeTimer(new QTimer(this))
    , m_layout(new QVBoxLayout(this))
    , m_splitter(new QSplitter(Qt::Horizontal, this))
    , m_view(new EventViewWidget(m_splitter))
    , m_detail(new EventDetailWidget(m_splitter))
    , m_subscriptionNotice(new SubscriptionNotice(this))
{
    setReceiveLevel(2);
    iconLabel()->setPixmap(QPixmap(QStringLiteral(":/toolWidget/yuan-center"))
                               .scaled(30, 30, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    setTitleText(tr("Event Center"));
    titleLabel()->setGeometry(50, 5, 110, 35);
    setClosesItself(false);

    m_splitter->setHandleWidth(4);
    m_splitter->setStyleSheet(
        QStringLiteral("QSplitter{ background-color:white; }QSplitter::handle{ background:#e5e5e5; }"));
    m_splitter->addWidget(m_view);
    m_splitter->addWidget(m_detail);
    // 262 wide, wider where its action buttons' texts need it.
    m_detail->setFixedWidth(qMax(262, m_detail->minimumSizeHint().width()));
    // A disabled handle cannot be dragged, so the operator cannot shift the border between cards
    // and detail.
    for (int i = 0; i < m_splitter->count(); ++i)
        m_splitter->handle(i)->setEnabled(false);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_subscriptionNotice);
    m_layout->addWidget(m_splitter);
    setFrame(m_layout, QMargins(0, 5, 0, 0), QMargins(0, kTitleHeight, 0, 0));
    connect(m_subscriptionNotice, &SubscriptionNotice::openSubscriptions, this,
            &EventCenterWidget::signalOpenSubscriptions);

    connect(CDevManager::instance(), &CDevManager::signalDeleteAlarm, this,
            &EventCenterWidget::onSlotDeleteDeviceAlarm);
    connect(CCommon::instance(), &CCommon::signalEventChanged, this, &EventCenterWidget::onSlotEventChanged);
    connect(m_view, &EventViewWidget::signalEventSelect, this, &EventCenterWidget::onSlotEventSelectd);
    connect(m_view, &EventViewWidget::signalTurntoHandlePage, this, &EventCenterWidget::relayHandleRequest);
    connect(m_detail, QOverload<EventDBInfo &, bool>::of(&EventDetailWidget::signalTurntoHandlePage), this,
            &EventCenterWidget::relayHandleRequest);
    // Registered once the child widgets and their connections exist, because notices may arrive
    // from here on.
    MessageCenter::instance()->addDispatcher(this);
    connect(m_storeTimer, &QTimer::timeout, this, &EventCenterWidget::onSlotTimerRunning);
    m_storeTimer->start(kStoreIntervalMs);
}

EventCenterWidget::~EventCenterWidget()
{
    if (MessageCenter *center = MessageCenter::existing()) {
        // Leaves the hub before the queue is emptied below, so that no new notice is handed to a
        // page being torn down.
        center->removeDispatcher(this);
        // What this page held goes with it.
        if (m_storeRefusing || m_dropped > 0)
            center->setStoreNotice(QString());
    }
    m_storeTimer->stop();
    QMutexLocker lock(&m_queueMutex);
    // What arrived since the last run is stored all the same: the store
    // writes what its writer was handed before it goes.
    SqlEventDatabase *store = m_queue.isEmpty() ? nullptr : SqlEventDatabase::instance();
    // The last batch takes the whole queue in one go, without slicing, and names no receiver or
    // callback, since this page will be gone when the write ends. With no open store the records
    // stay in the queue and are deleted below.
    if (store && store->isOpen()) {
        auto last = std::make_shared<AlarmWriter::Batch>();
        last->records.swap(m_queue);
        store->writeLater(last, nullptr, {});
    }
    qDeleteAll(m_queue);
    m_queue.clear();
    m_shownFromMemory.clear();
}

// ---------------------------------------------------------------------------
// Intake

void EventCenterWidget::dispatch(void *p)
{
    // The cast is unchecked: the hub must pass a DEVICENOTICE pointer, as any other type would be
    // misread here.
    auto *notice = static_cast<DEVICENOTICE *>(p);
    if (!notice)
        return;
    switch (EventRecordMaker::route(notice->nSubKind, !notice->strPicPath.isEmpty())) {
    case EventRecordMaker::Route::Ordinary:
        onDealwithAlarm(notice);
        break;
    case EventRecordMaker::Route::Intelligent:
        onDealwithIntelAlarm(notice);
        break;
    case EventRecordMaker::Route::Dropped:
        break;
    }
}

void EventCenterWidget::queue(DEVICENOTICE *notice, bool intelligent)
{
    if (!notice)
        return;
    // Stays -1 when there is no plan manager, which tells fill() that no plan gave a level.
    int planLevel = -1;
    if (EventPlanManage *plans = EventPlanManage::instance())
        planLevel = plans->planLevel(notice->nSubKind, notice->strDevId.toInt(), notice->nChannel);
    // Filled before the lock is taken, so the mutex is held just for numbering and appending. The
    // unique_ptr frees the record if filling throws; release() then passes it to the queue.
    auto record = std::make_unique<EventDBInfo>();
    EventRecordMaker::fill(*notice,
                           intelligent ? EventRecordMaker::Route::Intelligent : EventRecordMaker::Route::Ordinary,
                           planLevel, *record);
    QMutexLocker lock(&m_queueMutex);
    // Numbers start at 1 and go from the largest int back to 1, which avoids signed overflow and
    // keeps 0 unused. Numbering under the same lock as the append keeps numbers and queue order in
    // step.
    m_lastIntake = m_lastIntake == std::numeric_limits<int>::max() ? 1 : m_lastIntake + 1;
    record->spare1 = m_lastIntake;
    m_queue.append(record.release());
}

void EventCenterWidget::onDealwithAlarm(DEVICENOTICE *notice)
{
    queue(notice, false);
}

void EventCenterWidget::onDealwithIntelAlarm(DEVICENOTICE *notice)
{
    queue(notice, true);
}

int EventCenterWidget::queuedCount()
{
    QMutexLocker lock(&m_queueMutex);
    return m_queue.size();
}

// A run hands the queue to the store's writer in slices of at most
// kStoreSlice alarms, one slice at a time, so that the store's transactions
// and syncs never hold the loop; each slice's cards follow once it is stored,
// one page a turn (a few cards a turn while a page makes its cards), so that
// a burst never holds the loop for all of it at once.
void EventCenterWidget::onSlotTimerRunning()
{
    // A burst still being stored goes on by itself.
    if (m_slicing || m_writing)
        return;
    // Reached only when no slice is at the writer and no further slice is posted, so two runs
    // never overlap.
    storeSlice();
}

void EventCenterWidget::storeSlice()
{
    // Cleared on entry because the posted call, if there was one, is this one; it is set again
    // below if the run has to wait.
    m_slicing = false;
    // While the hub still hands a burst on, a run waits for a whole slice
    // rather than writing the burst in many small transactions.
    const int handing = MessageCenter::existing() ? MessageCenter::existing()->pendingCount() : 0;
    // With 300 alarms queued and 50 still pending at the hub the step posts itself again; with
    // 1000 queued, or nothing pending, it goes on. A refusing store skips the wait, since a probe
    // needs just a few alarms.
    if (handing > 0 && !m_storeRefusing && queuedCount() < kStoreSlice) {
        // Keeps the timer from starting a second chain of steps while this one is waiting.
        m_slicing = true;
        post([this] { storeSlice(); });
        return;
    }
    SqlEventDatabase *store = SqlEventDatabase::instance();
    if (!store) {
        // No slice will follow to bring the held cards along, so they must be shown now; the same
        // holds for an empty batch below.
        showHeld();
        return;
    }
    auto batch = std::make_shared<AlarmWriter::Batch>();
    {
        QMutexLocker lock(&m_queueMutex);
        // Normally 1000 and after a refusal 64, so 2500 waiting alarms go as 1000, 1000 and 500.
        // Copying the pointers and erasing them under one lock hands each record to the batch
        // exactly once.
        const int count = qMin(m_nextSlice, m_queue.size());
        batch->records = m_queue.mid(0, count);
        m_queue.erase(m_queue.begin(), m_queue.begin() + count);
    }
    if (batch->records.isEmpty()) {
        showHeld();
        return;
    }
    // Set before the handover, so that timer ticks return early until sliceWritten() clears it.
    m_writing = true;
    store->writeLater(batch, this, [this](const std::shared_ptr<AlarmWriter::Batch> &written) {
        sliceWritten(written);
    });
}

void EventCenterWidget::sliceWritten(const std::shared_ptr<AlarmWriter::Batch> &batch)
{
    m_writing = false;
    // Done before the outcome is looked at: after a refusal these alarms must not return to the
    // queue, and after a success they must not get cards.
    if (!m_deletedWhileWriting.isEmpty()) {
        dropDeletedDevices(batch->records);
        m_deletedWhileWriting.clear();
    }
    if (!batch->stored) {
        showHeld();
        qCWarning(lcEventCenter).noquote() << batch->error;
        // While the store refuses, a run offers it the oldest few only.
        m_nextSlice = kProbeSize;
        // The swap empties the batch, so the queue becomes the sole holder of the records. No step
        // is posted after a refusal: the next try waits for the timer.
        QList<EventDBInfo *> refused;
        refused.swap(batch->records);
        holdRefused(refused);
        return;
    }
    // One success restores full slices, so a backlog of 5000 goes as a probe of 64 and then slices
    // of up to 1000.
    m_nextSlice = kStoreSlice;
    const int handing = MessageCenter::existing() ? MessageCenter::existing()->pendingCount() : 0;
    const bool more = queuedCount() > 0 || handing > 0;
    // The refusing state ends only when nothing is left to store, not at the first successful
    // probe, so the notice stays up while the backlog drains.
    if (!more && m_storeRefusing) {
        m_storeRefusing = false;
        qCInfo(lcEventCenter) << "the alarm store takes writes again";
        tellStoreState();
    }
    // Called before the next slice is posted, so any card step it posts comes ahead of that slice
    // in the step order.
    showStored(batch, more);
    if (more) {
        m_slicing = true;
        post([this] { storeSlice(); });
    }
}

// Nothing is lost while the backlog has room: the refused alarms go back
// before what arrived meanwhile, and their cards show from memory.
void EventCenterWidget::holdRefused(const QList<EventDBInfo *> &refused)
{
    int dropped = 0;
    int held = 0;
    {
        QMutexLocker lock(&m_queueMutex);
        // Refused alarms are older than anything queued since, so putting them in front keeps the
        // queue oldest first. The limit is applied to the sum: 64 refused and 9990 queued make
        // 10054, and the 54 oldest go.
        m_queue = refused + m_queue;
        while (m_queue.size() > kBacklogLimit) {
            EventDBInfo *oldest = m_queue.takeFirst();
            // The pointer must leave the set before the record is freed; a later record at the
            // same address would otherwise count as already shown.
            m_shownFromMemory.remove(oldest);
            delete oldest;
            ++dropped;
        }
        held = m_queue.size();
    }
    if (!m_storeRefusing)
        qCWarning(lcEventCenter) << "the alarm store refused" << refused.size() << "alarms; held in memory";
    m_storeRefusing = true;
    if (dropped > 0) {
        m_dropped += dropped;
        qCWarning(lcEventCenter) << "alarm backlog full at" << held << "alarms: dropped the" << dropped
                                 << "oldest," << m_dropped << "in all";
    }
    // Both calls lock m_queueMutex themselves, which is not recursive, so they have to come after
    // the block above has released it.
    showFromMemory();
    tellStoreState();
}

void EventCenterWidget::showFromMemory()
{
    // Returns before marking anything, so alarms skipped during a pause can still get their cards
    // at a refusal after it ends.
    if (m_paused)
        return;
    QList<const EventDBInfo *> fresh;
    {
        QMutexLocker lock(&m_queueMutex);
        for (const EventDBInfo *info : qAsConst(m_queue)) {
            if (!m_shownFromMemory.contains(info)) {
                // A record stays queued over many refusals; marking it here gives it one card
                // instead of another at each retry.
                m_shownFromMemory.insert(info);
                fresh << info;
            }
        }
    }
    // The view is called after the lock is released, so intake does not wait while cards are made.
    if (!fresh.isEmpty())
        m_view->addEvents(fresh);
}

void EventCenterWidget::tellStoreState()
{
    QString text;
    if (m_storeRefusing)
        text = tr("Alarms cannot be stored: %n alarm(s) held in memory only", nullptr, queuedCount());
    // The dropped count is not reset, so this part remains after the store recovers. With 120 held
    // and 54 dropped both parts appear, joined by a semicolon; with neither, the empty text clears
    // the notice.
    if (m_dropped > 0) {
        const QString dropped = tr("%n alarm(s) dropped unstored", nullptr, m_dropped);
        text = text.isEmpty() ? dropped : text + QStringLiteral("; ") + dropped;
    }
    if (MessageCenter *hub = MessageCenter::existing())
        hub->setStoreNotice(text);
}

// One step a turn, in the order they were asked for: the loop's input,
// paints and timers get their turn between any two steps. Steps still waiting
// when the page goes are dropped with it.
void EventCenterWidget::post(std::function<void()> step)
{
    m_steps.append(std::move(step));
    // One zero timer at a time is enough, because runStep() starts the next one while steps
    // remain.
    if (m_stepQueued)
        return;
    m_stepQueued = true;
    QTimer::singleShot(0, this, [this] { runStep(); });
}

void EventCenterWidget::runStep()
{
    m_stepQueued = false;
    if (m_steps.isEmpty())
        return;
    // Taken off the list before it runs, so the step may post others. The local copy keeps what
    // the step captured alive until it returns.
    const std::function<void()> step = m_steps.takeFirst();
    step();
    // A step that posted something has already started the timer through post(); a second one
    // would run two steps in a turn.
    if (!m_steps.isEmpty() && !m_stepQueued) {
        m_stepQueued = true;
        QTimer::singleShot(0, this, [this] { runStep(); });
    }
}

void EventCenterWidget::showStored(const std::shared_ptr<AlarmWriter::Batch> &batch, bool more)
{
    // The rows have their ids: the cards may show them, and cards shown from
    // memory take them.
    auto stored = std::make_shared<StoredBatch>();
    stored->batch = batch;
    QList<const EventDBInfo *> known;
    QList<const EventDBInfo *> fresh;
    for (const EventDBInfo *info : qAsConst(batch->records)) {
        // remove() is true only for an alarm that has a card from memory: that card just needs its
        // id. Any other alarm gets a new card, provided it was given a valid id.
        if (m_shownFromMemory.remove(info))
            known << info;
        else if (info->id > 0)
            fresh << info;
    }
    if (!known.isEmpty())
        m_view->assignStoredIds(known);
    // Checked after the ids are assigned, so cards already on show get theirs even in a pause. New
    // and held cards are discarded; their alarms are stored already.
    if (m_paused) {
        m_held.reset();
        return;
    }
    if (m_held) {
        // Of the held slices only the alarms a page may still show stay:
        // the newest of every page, copied, as their batches go now.
        int left[EventViewWidget::kPages];
        // Each page starts with room for a full strip, and the walk below goes from newest to
        // oldest. Page 0 takes every level, so an alarm too old for it is kept only while its own
        // level's page has room.
        std::fill(std::begin(left), std::end(left), int(QuLumenPrivate::kCapacity));
        QList<const EventDBInfo *> older;
        for (auto info = m_held->shown.crbegin(); info != m_held->shown.crend(); ++info) {
            const int page = EventViewWidget::pageOfLevel((*info)->alarmlevel);
            const bool onLevelPage = page > 0 && page < EventViewWidget::kPages && left[page] > 0;
            // Prepending during the backward walk restores the oldest-first order.
            if (left[0] > 0 || onLevelPage)
                older.prepend(*info);
            --left[0];
            if (onLevelPage)
                --left[page];
        }
        for (const EventDBInfo *info : qAsConst(older)) {
            // Growing a deque at its end leaves its elements in place, so the pointers put into
            // shown stay valid; a vector could move them.
            stored->held.push_back(*info);
            stored->shown << &stored->held.back();
        }
        // Carried over, or a device deleted while the cards were held would reappear with the
        // merged slice.
        stored->deletedDevices = m_held->deletedDevices;
    }
    stored->shown << fresh;
    if (stored->shown.isEmpty()) {
        m_held.reset();
        return;
    }
    // m_heldSince starts with the first held slice and is not restarted by later ones. Slices
    // stored at 0, 400, 900 and 1100 ms are held three times, and the fourth shows them all.
    // Without a following slice the cards show at once.
    if (more && (!m_held || m_heldSince.elapsed() < kCardsHeldMs)) {
        if (!m_held)
            m_heldSince.start();
        m_held = stored;
        return;
    }
    m_held.reset();
    startShowing(stored);
}

void EventCenterWidget::showHeld()
{
    if (!m_held)
        return;
    // m_held is emptied first; in a pause the slice is then simply let go.
    const std::shared_ptr<StoredBatch> held = std::exchange(m_held, nullptr);
    if (!m_paused)
        startShowing(held);
}

void EventCenterWidget::startShowing(const std::shared_ptr<StoredBatch> &stored)
{
    m_showing.erase(std::remove_if(m_showing.begin(), m_showing.end(),
                                   [](const std::weak_ptr<StoredBatch> &showing) { return showing.expired(); }),
                    m_showing.end());
    // The list keeps weak pointers so forgetDevice() can reach a batch without prolonging its
    // life. The posted steps hold the strong one, and expired entries are cleared above.
    m_showing.append(stored);
    post([this, stored] { showCards(stored, 0, 0); });
}

// The page's alarms of the batch from the from-th of those it can still show.
void EventCenterWidget::showCards(const std::shared_ptr<StoredBatch> &stored, int page, int from)
{
    QList<const EventDBInfo *> events;
    for (const EventDBInfo *info : qAsConst(stored->shown)) {
        if (page == 0 || EventViewWidget::pageOfLevel(info->alarmlevel) == page)
            events << info;
    }
    // Only the newest alarms that fit the strip are kept; older ones would be pushed out by the
    // same batch.
    events = events.mid(qMax(0, events.size() - QuLumenPrivate::kCapacity));
    int count = events.size() - from;
    // A page with fewer cards than its capacity still has to make them, so it takes 6 a turn: 20
    // alarms go as 6, 6, 6 and 2 if it stays below capacity throughout. A full page takes all that
    // remain.
    if (m_view->page(page)->strip()->cardArea()->cards().size() < QuLumenPrivate::kCapacity)
        count = qMin(count, kNewCardsPerTurn);
    QList<const EventDBInfo *> shown = events.mid(from, qMax(0, count));
    if (!stored->deletedDevices.isEmpty()) {
        // Filtered after the cut, not before: from counts positions in the unfiltered list, so a
        // device deleted between two turns does not shift them and cause alarms to be skipped.
        shown.erase(std::remove_if(shown.begin(), shown.end(),
                                   [&](const EventDBInfo *info) { return stored->deletedDevices.contains(info->dev); }),
                    shown.end());
    }
    if (!shown.isEmpty())
        m_view->addEventsToPage(page, shown);
    // Goes on with the same page until its alarms are used up, then with the next. After the last
    // page nothing is posted, and the batch is freed with its last reference.
    if (from + count < events.size())
        post([this, stored, page, next = from + count] { showCards(stored, page, next); });
    else if (page + 1 < EventViewWidget::kPages)
        post([this, stored, page] { showCards(stored, page + 1, 0); });
}

bool EventCenterWidget::isStoring() const
{
    return m_writing || !m_steps.isEmpty();
}

void EventCenterWidget::onSlotPauseCardAlarm()
{
    // A pause stops new cards only: intake and storing go on.
    m_paused = !m_paused;
    emit signalPauseChanged(m_paused);
}

// ---------------------------------------------------------------------------
// Followed changes

void EventCenterWidget::onSlotDeleteDeviceAlarm(int deviceId, bool deleted)
{
    // Comes before the cards are removed, so alarms still waiting here cannot bring the device's
    // cards back later.
    if (deleted)
        forgetDevice(deviceId);
    m_view->removeDeviceEvents(deviceId, deleted);
    m_detail->removeDeviceEvent(deviceId, deleted);
}

void EventCenterWidget::forgetDevice(int deviceId)
{
    // Alarms never stored: their pictures go with the device's data here.
    QStringList pictures;
    {
        QMutexLocker lock(&m_queueMutex);
        QList<EventDBInfo *> kept;
        for (EventDBInfo *info : qAsConst(m_queue)) {
            if (info->dev == deviceId) {
                pictures << storeText(info->picture);
                m_shownFromMemory.remove(info);
                delete info;
            } else {
                kept << info;
            }
        }
        m_queue.swap(kept);
    }
    // Pictures are removed after the lock is released, so intake is not held up by it.
    for (const QString &picture : qAsConst(pictures))
        AlarmPictureFolder::removeDropped(deviceId, picture);
    // The slice at the writer cannot be changed from here, so the device is noted and
    // sliceWritten() drops its alarms.
    if (m_writing)
        m_deletedWhileWriting.insert(deviceId);
    for (const std::weak_ptr<StoredBatch> &showing : qAsConst(m_showing)) {
        if (const std::shared_ptr<StoredBatch> stored = showing.lock())
            stored->deletedDevices.insert(deviceId);
    }
    if (m_held)
        m_held->deletedDevices.insert(deviceId);
    // The notice states how many alarms are held, and that number may just have fallen.
    if (m_storeRefusing)
        tellStoreState();
}

void EventCenterWidget::dropDeletedDevices(QList<EventDBInfo *> &records)
{
    QList<EventDBInfo *> kept;
    for (EventDBInfo *info : qAsConst(records)) {
        if (m_deletedWhileWriting.contains(info->dev)) {
            // As in holdRefused(), the pointer leaves the set before its record is freed.
            m_shownFromMemory.remove(info);
            delete info;
        } else {
            kept << info;
        }
    }
    records.swap(kept);
}

void EventCenterWidget::onSlotEventChanged(EventDBInfo info)
{
    m_view->updateEvent(info);
    m_detail->updateEventInfo(info);
}

void EventCenterWidget::onSlotEventSelectd(EventDBInfo info)
{
    m_detail->setEventInfo(info);
}

void EventCenterWidget::relayHandleRequest(EventDBInfo &info, bool bShowPop)
{
    // Takes a reference to match the detail panel's signal, but passes on a copy, so receivers
    // cannot change the sender's event.
    emit signalTurntoHandlePage(info, bShowPop);
}

void EventCenterWidget::translateLanguage()
{
    m_view->translateLanguage();
    m_subscriptionNotice->translateLanguage();
}

void EventCenterWidget::onSlotWindowResized()
{
    for (int i = 0; i < EventViewWidget::kPages; ++i)
        m_view->page(i)->raise();
}

void EventCenterWidget::onSlotDrawUpdateEnable(bool isOn)
{
    m_detail->player()->onSlotDrawUpdateEnable(isOn);
}

// ---------------------------------------------------------------------------
// The page as a window of its own

void EventCenterWidget::setStatusBar(QWidget *bar)
{
    // Only takes the old bar out of the layout; it is neither deleted nor hidden here. Passing
    // null leaves the page without a bar.
    if (m_statusBar)
        m_layout->removeWidget(m_statusBar);
    m_statusBar = bar;
    if (bar)
        m_layout->addWidget(bar);
}

void EventCenterWidget::selectLevelTab(int level)
{
    // Levels 1 to 4 pass through; anything else, such as 7 or -1, becomes 0, and levelTab()
    // reports that value.
    m_requestedLevel = level >= 1 && level <= 4 ? level : 0;
    m_view->selectTab(m_requestedLevel);
}

void EventCenterWidget::setWindowMode()
{
    enterDragoutMode();
}

void EventCenterWidget::setEmbeddedMode()
{
    leaveDragoutMode();
}

void EventCenterWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    Theme *theme = Theme::instance();
    if (theme->isDefaultSkin()) {
        painter.setPen(theme->themeColor());
        painter.setBrush(theme->themeColor());
        // A rectangle given by two corners includes both, so this covers rows 0 to 39, and the
        // one-pixel outline reaches row 40. The strip is painted afterwards, over rows 40 to 44,
        // and hides that line; together they fill the 45 rows of kTitleHeight.
        painter.drawRect(QRect(QPoint(0, 0), QPoint(width() - 1, 39)));
        painter.fillRect(QRect(QPoint(0, 40), QPoint(width() - 1, 44)), QColor(QStringLiteral("#dde0e0")));
    } else {
        const QPixmap skin = theme->skinPixmap(false);
        // Without a skin picture the white fill from above remains.
        if (!skin.isNull())
            painter.drawPixmap(rect(), skin);
    }
}
