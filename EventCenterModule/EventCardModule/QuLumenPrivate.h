#pragma once

#include "EventDBInfo.h"

#include <QList>
#include <QMutex>
#include <QVector>
#include <QWidget>

class PreviewEventWidget;

// The card area of a strip: the cards, newest first, at most kCapacity of
// them, laid out in rows of three or four; and the four card actions, which
// write the event through the alarm store. The store's change notice then
// updates every page.
class QuLumenPrivate : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCapacity = 24;

    explicit QuLumenPrivate(QWidget *parent = nullptr);
    ~QuLumenPrivate() override;

    void addWidgetInfo(const EventDBInfo &info);
    // Events in arrival order, as addWidgetInfo for each in turn would show
    // them, laid out once.
    void addWidgetInfos(const QList<const EventDBInfo *> &events);
    void removeWidgetInfo(int id);
    bool containsEvent(int id);
    void updateWidgetInfo(const EventDBInfo &info);
    // deleted: the device's alarms are gone, its cards go too; otherwise each
    // card re-reads the names and picture of its own event.
    void removeDeviceEvents(int deviceId, bool deleted);
    void layoutCards();

    // While held (the pointer rests on the strip) new cards wait, so that no
    // card moves under the pointer; releasing shows them.
    void setHeld(bool held);
    bool isHeld() const { return m_held; }
    int heldCount() const { return m_pending.size(); }
    // A card shown before its alarm was stored, known by the intake number
    // it carries, gets the alarm's id.
    void assignStoredId(int intake, int id);

    // The cards in sequence order, newest first.
    QVector<PreviewEventWidget *> cards();
    int viewportHeight() const { return m_viewportHeight; }

signals:
    void signalEventSelect(EventDBInfo info);
    void signalTurntoHandlePage(EventDBInfo &info, bool bShowPop);
    void signalScrollHeight(int Y);
    void signalDelViewPlan(int id);

public slots:
    void selectedCurrentEventInfo();
    void unselectedOtrosItems();
    void slotSetViewportHeight(int height);
    void slotImproveEventLevel();
    void slotHandleEventAlarm();
    void slotMarkEventFlag();
    void slotIgnoreEventInfo();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The card that sent the running slot, null for any other sender; info
    // gets a copy of its event.
    PreviewEventWidget *senderCard(EventDBInfo *info = nullptr);
    // Takes a card for a new event at the front, without laying out.
    void insertCard(const EventDBInfo &info);
    void connectCard(PreviewEventWidget *card);
    void disconnectCard(PreviewEventWidget *card);
    // The event handling right and a stored id; what a write needs.
    static bool mayWrite(const EventDBInfo &info);

    QVector<PreviewEventWidget *> m_cards;
    // Events that came while held, oldest first.
    QList<EventDBInfo> m_pending;
    bool m_held = false;
    QMutex m_mutex;
    int m_viewportHeight = 0;
};
