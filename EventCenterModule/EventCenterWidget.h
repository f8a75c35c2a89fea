#pragma once

#include "AlarmWriter.h"
#include "DetachablePage.h"
#include "EventDBInfo.h"
#include "MessageDispatcher.h"

#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QSet>

#include <deque>
#include <functional>
#include <memory>

class DEVICENOTICE;
class EventDetailWidget;
class EventViewWidget;
class QSplitter;
class QTimer;
class QVBoxLayout;
class SubscriptionNotice;

// The real-time event centre and the intake of every alarm: each alarm the
// hub hands over (receive level 2, whatever the pop-up switch says) becomes
// an event record with the level of its event plan, waits in a queue, and
// once a second the queue is handed to the store's writer, a slice at a time,
// and shown as cards by level once stored, with the selected event's detail
// beside them. It runs docked in the
// main window's page stack or as a window of its own.
//
// While the store refuses writes the alarms wait in memory, their cards show
// at once, and the status bars say so; the oldest are dropped beyond
// kBacklogLimit and counted.
class EventCenterWidget : public DetachablePage, public MessageDispatcher
{
    Q_OBJECT
public:
    static constexpr int kStoreIntervalMs = 1000;
    static constexpr int kTitleHeight = 45;
    // Alarms held while the store refuses writes; beyond it the oldest go.
    static constexpr int kBacklogLimit = 10000;
    // While the store refuses, a run offers it the oldest alarms only, so a
    // retry costs the same however long the backlog has grown.
    static constexpr int kProbeSize = 64;
    // Alarms stored a turn of the event loop: a burst goes in slices, with the
    // loop's input and timers served between them.
    static constexpr int kStoreSlice = 1000;
    // Cards a page still making its cards makes a turn: making a card costs
    // far more than showing another alarm on one it has.
    static constexpr int kNewCardsPerTurn = 6;
    // A slice stored while a newer one is already on its way waits for it:
    // the newer slice's cards would replace its cards before their pictures
    // were seen. A burst that goes on shows its cards at least this often.
    static constexpr int kCardsHeldMs = kStoreIntervalMs;

    explicit EventCenterWidget(QWidget *parent = nullptr);
    ~EventCenterWidget() override;

    bool isWindowMode() const { return isDragout(); }
    bool isFullScreen() const { return isFullScreenShown(); }
    void setWindowMode();
    void setEmbeddedMode();
    // 1 Alarm, 2 Important, 3 Normal, 4 Notice; anything else Total.
    void selectLevelTab(int level);
    int levelTab() const { return m_requestedLevel; }

    // notice is a DEVICENOTICE*, handed over by the hub; not kept.
    void dispatch(void *notice) override;

    // The alarm status bar below the cards, switched to its event-centre form
    // by the main window, which owns its wiring.
    void setStatusBar(QWidget *bar);
    QWidget *statusBar() const { return m_statusBar; }

    EventViewWidget *eventView() const { return m_view; }
    EventDetailWidget *detailPanel() const { return m_detail; }
    QTimer *storeTimer() const { return m_storeTimer; }
    bool isPaused() const { return m_paused; }
    int queuedCount();
    // A store run has alarms at the store's writer, or cards still to come on
    // a later turn of the event loop.
    bool isStoring() const;
    bool isStoreRefusing() const { return m_storeRefusing; }
    // Alarms dropped from the backlog since the page was built.
    int droppedCount() const { return m_dropped; }
    SubscriptionNotice *subscriptionNotice() const { return m_subscriptionNotice; }

signals:
    // The status bar shows the pause of new cards.
    void signalPauseChanged(bool paused);
    // A card or the detail panel asks for the event handling window.
    void signalTurntoHandlePage(EventDBInfo info, bool bShowPop);
    // The operator asks for the alarm subscription page.
    void signalOpenSubscriptions();

public slots:
    void onDealwithAlarm(DEVICENOTICE *notice);
    void onDealwithIntelAlarm(DEVICENOTICE *notice);
    void onSlotTimerRunning();
    void onSlotPauseCardAlarm();
    void onSlotDeleteDeviceAlarm(int deviceId, bool deleted);
    void onSlotEventChanged(EventDBInfo info);
    void onSlotEventSelectd(EventDBInfo info);
    // Relays of the main window's signals to the view and the player.
    void translateLanguage();
    void onSlotWindowResized();
    void onSlotDrawUpdateEnable(bool isOn);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void queue(DEVICENOTICE *notice, bool intelligent);
    // Alarms stored by a run, freed once their cards are shown.
    struct StoredBatch
    {
        std::shared_ptr<AlarmWriter::Batch> batch;
        // Copies of the alarms of held slices that may still show, before
        // the batch's own in shown.
        std::deque<EventDBInfo> held;
        QList<const EventDBInfo *> shown;
        // Devices deleted with their data while the cards were still coming.
        QSet<int> deletedDevices;
    };
    // Hands the oldest slice of the queue to the store's writer.
    void storeSlice();
    // The writer's outcome: refused alarms go back to the queue, stored ones
    // get their cards, and the run goes on while alarms wait.
    void sliceWritten(const std::shared_ptr<AlarmWriter::Batch> &batch);
    void holdRefused(const QList<EventDBInfo *> &refused);
    // The device's alarm rows are gone: none of its alarms still here is
    // stored or shown after them.
    void forgetDevice(int deviceId);
    void dropDeletedDevices(QList<EventDBInfo *> &records);
    void showFromMemory();
    void tellStoreState();
    void post(std::function<void()> step);
    void runStep();
    // more: another slice follows right behind, so the cards may wait.
    void showStored(const std::shared_ptr<AlarmWriter::Batch> &batch, bool more);
    // The held slices' cards, if any, come now.
    void showHeld();
    void startShowing(const std::shared_ptr<StoredBatch> &stored);
    void showCards(const std::shared_ptr<StoredBatch> &stored, int page, int from);
    void relayHandleRequest(EventDBInfo &info, bool bShowPop);

    bool m_slicing = false;
    // A slice is at the writer: the next waits for its outcome, so slices are
    // stored in the order they came.
    bool m_writing = false;
    // Devices deleted with their data while a slice was at the writer: the
    // delete waited for the slice and took its rows, so its outcome brings
    // alarms of theirs that no longer exist.
    QSet<int> m_deletedWhileWriting;
    // Stored slices whose cards are still to come, one page a turn.
    QList<std::weak_ptr<StoredBatch>> m_showing;
    // Stored slices whose cards wait for the slice behind them, since
    // m_heldSince.
    std::shared_ptr<StoredBatch> m_held;
    QElapsedTimer m_heldSince;
    // Alarms the next slice takes: a few while the store refuses.
    int m_nextSlice = kStoreSlice;
    // Waiting for the store, oldest first; each carries its intake number in
    // spare1, by which its card is found once it has an id.
    QList<EventDBInfo *> m_queue;
    QMutex m_queueMutex;
    int m_lastIntake = 0;
    bool m_storeRefusing = false;
    int m_dropped = 0;
    // Queued alarms whose cards show already.
    QSet<const EventDBInfo *> m_shownFromMemory;
    // Steps of a store run, oldest first, one a turn of the event loop.
    QList<std::function<void()>> m_steps;
    bool m_stepQueued = false;
    QTimer *m_storeTimer;
    bool m_paused = false;
    int m_requestedLevel = 0;

    QVBoxLayout *m_layout;
    QSplitter *m_splitter;
    EventViewWidget *m_view;
    EventDetailWidget *m_detail;
    SubscriptionNotice *m_subscriptionNotice;
    QWidget *m_statusBar = nullptr;
};
