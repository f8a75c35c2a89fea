/*
 * Joins two lists and a filter panel into one page and passes requests between them. The panel's
 * tab decides which list is on top of the stack and which one runs a search, so tab numbers and
 * stack positions must agree. Calls from outside to reload the events or handle one go straight to
 * the event list. Painting differs between the docked page and the separate window, where a title
 * bar is drawn as well.
 */
#include "EventDealwithMainWidget.h"

#include "DeviceTree.h"
#include "LeftEventListWidget.h"
#include "LeftLogListWidget.h"
#include "PushButton.h"
#include "RightEventTypeWidget.h"
#include "TabWidget.h"
#include "TextWidth.h"
#include "Theme.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Used both for the border around the white area and for the strip below the title.
const QColor kBackground(0xdd, 0xe0, 0xe0);
} // namespace

EventDealwithMainWidget::EventDealwithMainWidget(QWidget *parent)
    : DetachablePage(parent)
    , m_outer(new QVBoxLayout(this))
{
    setTitleIcon(QStringLiteral(":/toolWidget/yuan-eventpro"));
    setTitleText(tr("Event Processing"));
    titleLabel()->setFixedSize(110, 35);
    titleLabel()->move(50, 5);
    setButtonGap(1);
    setClosesItself(false);

    // Each widget is made inside its final parent: moving a made widget into
    // another parent styles its whole subtree again.
    auto *container = new QWidget(this);
    auto *inner = new QVBoxLayout(container);
    inner->setSpacing(0);
    inner->setContentsMargins(3, 3, 3, 3);
    auto *splitter = new QSplitter(Qt::Horizontal, container);
    splitter->setHandleWidth(6);
    m_stack = new QStackedWidget(splitter);
    m_eventList = new LeftEventListWidget(m_stack);
    m_logList = new LeftLogListWidget(m_stack);
    m_filter = new RightEventTypeWidget(splitter);

    // The order matters: position 0 is the event list and 1 the log list, the same numbers as the
    // filter panel's tabs. Swapping them would show one list while the other is searched.
    m_stack->addWidget(m_eventList);
    m_stack->addWidget(m_logList);
    m_stack->setCurrentIndex(0);
    // 200 wide, wider where its tabs', captions' and choices' texts need it,
    // measured again once the style sheet gives them their font.
    TextWidth::fixWidth(m_filter, 200);

    splitter->addWidget(m_stack);
    splitter->addWidget(m_filter);
    inner->addWidget(splitter);
    m_outer->setSpacing(0);
    m_outer->addWidget(container);

    setFrame(m_outer, QMargins(0, 0, 0, 0), QMargins(0, 40, 0, 0));

    connect(m_filter, &RightEventTypeWidget::currentChanged, this, &EventDealwithMainWidget::onSlotChangedIndex);
    connect(m_filter, &RightEventTypeWidget::goSearchLog, this, &EventDealwithMainWidget::onSlotGotoSearch);
}

void EventDealwithMainWidget::setWindowMode()
{
    enterDragoutMode();
}

void EventDealwithMainWidget::setEmbeddedMode()
{
    leaveDragoutMode();
}

void EventDealwithMainWidget::onSlotChangedIndex(int index)
{
    // A stacked widget ignores an index it has no page for, so the current list then stays.
    m_stack->setCurrentIndex(index);
}

void EventDealwithMainWidget::onSlotGotoSearch(SearchEventInfo &cond)
{
    // The search goes to the list of the current tab: 0 searches events, 1 searches logs, and any
    // other value starts no search.
    const int tab = m_filter->currentTabIndex();
    if (tab == 0)
        m_eventList->onClickedSearchLog(cond);
    else if (tab == 1)
        m_logList->searchLogs(cond);
    // Brings the searched list to the front in case the stack was showing the other one.
    m_stack->setCurrentIndex(tab);
}

void EventDealwithMainWidget::reloadEventList()
{
    m_eventList->reloadEventList();
}

void EventDealwithMainWidget::resetView()
{
    m_eventList->resetList();
    m_logList->resetList();
    m_filter->deviceTree()->setShowType(DeviceTreeShow::GroupsWithVideo);
    m_filter->tabWidget()->setCurrentIndex(0);
    // Emitted by hand so that whatever follows the tab is reset too, even if the first tab was
    // already the current one.
    emit m_filter->tabWidget()->currentChanged(0);
}

void EventDealwithMainWidget::gotoHandleEvent(EventDBInfo &info, bool showPop)
{
    m_eventList->gotoHandleEvent(info, showPop);
}

void EventDealwithMainWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    // Leaves a border of 5 pixels in the background colour on every side.
    painter.fillRect(rect().adjusted(5, 5, -5, -5), Qt::white);
    // A docked page has no title bar of its own to paint, so it is finished here.
    if (!isDragout())
        return;
    Theme *theme = Theme::instance();
    if (theme->isDefaultSkin()) {
        painter.setPen(QPen(theme->themeColor(), 1, Qt::SolidLine));
        painter.setBrush(theme->themeColor());
        // The outline adds one pixel to the width and height, so the rectangle is made one smaller
        // each way: 39 high plus the line fills rows 0 to 39 exactly. The strip follows on rows 40
        // to 44.
        painter.drawRect(QRect(0, 0, width(), 40).adjusted(0, 0, -1, -1));
        painter.fillRect(QRect(0, 40, width(), 5), kBackground);
    } else {
        painter.drawPixmap(rect(), theme->skinPixmap(true));
    }
}
