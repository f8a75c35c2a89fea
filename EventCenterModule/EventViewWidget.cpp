/*
 * Builds five tabs with a page each and spreads events over the pages by level. A new event goes
 * to the page of its level and to the first page, while updates, stored ids and device removals go
 * to every page, which sorts out for itself whether they concern it. Tab clicks come back through
 * queued slots that find their tab with sender(); selectTab() does the same switch from code.
 */
#include "EventViewWidget.h"

#include "EventListWidget.h"
#include "LayoutPushButton.h"
#include "QuLumenWidget.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// Page index to event level: Total, Alarm, Important, Normal, Notice.
constexpr int kPageLevels[EventViewWidget::kPages] = {0, 4, 3, 2, 1};
constexpr int kTabWidth = 100;
constexpr int kTabHeight = 30;

} // namespace

EventViewWidget::EventViewWidget(QWidget *parent)
    : QWidget(parent)
    , m_stack(new QStackedLayout)
{
    setStyleSheet(QStringLiteral("font-size:12px; font-family:\"微软雅黑\";"));
    auto *tabBar = new QWidget(this);
    tabBar->setStyleSheet(QStringLiteral("QWidget{ background:#ffffff; }"));
    auto *tabLayout = new QHBoxLayout(tabBar);
    tabLayout->setSpacing(5);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    // Tab, page and stack entry are made in the same pass, so one index serves m_tabs, m_pages and
    // m_stack.
    for (int i = 0; i < kPages; ++i) {
        auto *tab = new LayoutPushButton(tabBar);
        tab->setCheckable(true);
        tab->setFixedSize(kTabWidth, kTabHeight);
        tab->setCheckIcon(QStringLiteral(":/event/event-uparrow"));
        tab->setCursor(Qt::PointingHandCursor);
        tabLayout->addWidget(tab);
        m_tabs << tab;
        connect(tab, &LayoutPushButton::clicked, this, &EventViewWidget::onChangeTabPage, Qt::QueuedConnection);
        connect(tab, &LayoutPushButton::checkedStatus, this, &EventViewWidget::unCheckedOtrosButton,
                Qt::QueuedConnection);

        auto *page = new EventListWidget(kPageLevels[i], this);
        m_stack->addWidget(page);
        m_pages << page;
        // Queued, so the receiver works on a copy of the record after the page has finished its
        // own handling.
        connect(page, &EventListWidget::signalEventSelect, this, &EventViewWidget::signalEventSelect,
                Qt::QueuedConnection);
        // Must stay direct: the record travels as a non-const reference.
        connect(page, &EventListWidget::signalTurntoHandlePage, this, &EventViewWidget::signalTurntoHandlePage,
                Qt::DirectConnection);
    }
    tabLayout->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabBar);
    layout->addLayout(m_stack);

    m_stack->setCurrentIndex(0);
    m_tabs.first()->setChecked(true);
    translateLanguage();
}

EventViewWidget::~EventViewWidget() = default;

int EventViewWidget::pageOfLevel(int level)
{
    // Starts at 1 to skip the total page, so level 0 gives -1 like any unknown level.
    for (int i = 1; i < kPages; ++i) {
        if (kPageLevels[i] == level)
            return i;
    }
    return -1;
}

void EventViewWidget::addEvent(const EventDBInfo &info)
{
    const int index = pageOfLevel(info.alarmlevel);
    // An event whose level has no page is still shown on the total page.
    if (index > 0)
        m_pages.at(index)->addEvent(info);
    m_pages.first()->addEvent(info);
}

void EventViewWidget::addEvents(const QList<const EventDBInfo *> &events)
{
    // Runs from the last page down to 0, so that the level pages are filled before the total page,
    // as in addEvent().
    for (int i = kPages - 1; i >= 0; --i)
        addEventsToPage(i, events);
}

void EventViewWidget::addEventsToPage(int index, const QList<const EventDBInfo *> &events)
{
    if (index == 0) {
        m_pages.first()->addEvents(events);
        return;
    }
    // Holds borrowed pointers in their arrival order; the records must stay alive until the call
    // returns.
    QList<const EventDBInfo *> ofLevel;
    for (const EventDBInfo *info : events) {
        if (pageOfLevel(info->alarmlevel) == index)
            ofLevel << info;
    }
    if (index > 0 && index < kPages)
        m_pages.at(index)->addEvents(ofLevel);
}

// The record is taken by value, so it outlasts any card the pages drop during the loop. Every page
// must get it: after a level change one page removes the card and another adds it.
void EventViewWidget::updateEvent(EventDBInfo info)
{
    for (EventListWidget *page : qAsConst(m_pages))
        page->updateEvent(info);
}

void EventViewWidget::assignStoredIds(const QList<const EventDBInfo *> &stored)
{
    // The same event can have a card on its level's page and on the total page, so all strips are
    // told. The strip gets spare1 to find the card by and the id to give it.
    for (EventListWidget *page : qAsConst(m_pages)) {
        for (const EventDBInfo *info : stored)
            page->strip()->assignStoredId(info->spare1, info->id);
    }
}

void EventViewWidget::removeDeviceEvents(int deviceId, bool deleted)
{
    if (deviceId <= 0)
        return;
    for (EventListWidget *page : qAsConst(m_pages))
        page->removeDeviceEvents(deviceId, deleted);
}

void EventViewWidget::selectTab(int index)
{
    // An index out of range selects the total page.
    if (index < 0 || index >= kPages)
        index = 0;
    for (LayoutPushButton *tab : qAsConst(m_tabs))
        tab->setChecked(false);
    m_tabs.at(index)->setChecked(true);
    m_stack->setCurrentIndex(index);
}

int EventViewWidget::currentIndex() const
{
    return m_stack->currentIndex();
}

void EventViewWidget::onChangeTabPage()
{
    // A call that does not come from a tab's signal gives index -1 and leaves the page as it is.
    const int index = m_tabs.indexOf(qobject_cast<LayoutPushButton *>(sender()));
    if (index >= 0)
        m_stack->setCurrentIndex(index);
}

void EventViewWidget::unCheckedOtrosButton()
{
    auto *sent = qobject_cast<LayoutPushButton *>(sender());
    if (!m_tabs.contains(sent))
        return;
    // Clears the sender too, then checks it again, so exactly one tab ends up checked even if the
    // click had just unchecked it.
    for (LayoutPushButton *tab : qAsConst(m_tabs))
        tab->setChecked(false);
    sent->setChecked(true);
}

void EventViewWidget::translateLanguage()
{
    // The order must match kPageLevels, or tabs would name the wrong page.
    const QString texts[kPages] = {tr("Total"), tr("Alarm"), tr("Important"), tr("Normal"), tr("Notice")};
    for (int i = 0; i < kPages; ++i)
        m_tabs.at(i)->setButtonText(texts[i]);
}
