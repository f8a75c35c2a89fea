#pragma once

#include "EventDBInfo.h"

#include <QList>
#include <QWidget>

class EventListWidget;
class LayoutPushButton;
class QStackedLayout;

// The live event view of the event centre: five tabs, "Total" and one per
// event level, each a page of event cards. New events go to their level's
// page and to "Total"; changes stored in the alarm store move, update or
// remove their cards.
class EventViewWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPages = 5;

    explicit EventViewWidget(QWidget *parent = nullptr);
    ~EventViewWidget() override;

    void addEvent(const EventDBInfo &info);
    // Events in arrival order: what addEvent for each in turn would show.
    void addEvents(const QList<const EventDBInfo *> &events);
    // The same for one page (index 0 to 4) only.
    void addEventsToPage(int index, const QList<const EventDBInfo *> &events);
    void updateEvent(EventDBInfo info);
    // Cards shown before their alarms were stored get the stored ids.
    void assignStoredIds(const QList<const EventDBInfo *> &stored);
    void removeDeviceEvents(int deviceId, bool deleted);
    // 0 Total, 1 Alarm, 2 Important, 3 Normal, 4 Notice.
    void selectTab(int index);
    int currentIndex() const;

    // The page index of an event level: 4 alarm is page 1 ... 1 notice is page 4.
    static int pageOfLevel(int level);

    EventListWidget *page(int index) const { return m_pages.value(index); }
    LayoutPushButton *tab(int index) const { return m_tabs.value(index); }

signals:
    void signalEventSelect(EventDBInfo info);
    void signalTurntoHandlePage(EventDBInfo &info, bool bShowPop);

public slots:
    void onChangeTabPage();
    void unCheckedOtrosButton();
    void translateLanguage();

private:
    QList<LayoutPushButton *> m_tabs;
    QList<EventListWidget *> m_pages;
    QStackedLayout *m_stack;
};
