/*
 * Lists stored events a page at a time in a table, exports them, and opens a handling dialog for a
 * row. TopFixedMarkedAlarm() or onClickedSearchLog() builds a view by counting its groups, which
 * also fixes m_idBound; loadGroup() then works out each group's share of the current page from
 * m_counts. Counting must therefore come before loading, and groups must load in enum order, since
 * a group's rows start after those of the groups before it. Every inserted row carries its event
 * in its badge, while m_groups holds separate heap copies guarded by m_mutex. Signals about
 * changed events and deleted devices update rows in place or rebuild the view.
 */
#include "LeftEventListWidget.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "ColumnWidths.h"
#include "DealwithTabWidget.h"
#include "EventDisposal.h"
#include "EventExport.h"
#include "EventGradeWidget.h"
#include "EventLevel.h"
#include "EventTexts.h"
#include "LayoutPushButton.h"
#include "ListTable.h"
#include "PageBar.h"
#include "SqlEventDatabase.h"
#include "StoreText.h"
#include "Theme.h"
#include "ToggleButton.h"
#include "ZMessageBox.h"

#include <QDateTime>
#include <QDebug>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

const int kPageSize = PagedListWidget::kPageSize;
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// Goes through the class's tr() because a free function has none of its own; the texts then share
// the widget's translation context. A level outside the three cases reads as Normal.
QString levelText(int level)
{
    switch (level) {
    case EventLevel::Notice:
        return LeftEventListWidget::tr("Notice");
    case EventLevel::Important:
        return LeftEventListWidget::tr("Important");
    case EventLevel::Alarm:
        return LeftEventListWidget::tr("Alarm");
    default:
        return LeftEventListWidget::tr("Normal");
    }
}

QString statusText(int dealresult)
{
    switch (dealresult) {
    case EventDisposal::Disposed:
        return LeftEventListWidget::tr("Disposed");
    case EventDisposal::Ignored:
        return LeftEventListWidget::tr("Ignored");
    case EventDisposal::Receipted:
        return LeftEventListWidget::tr("Alarm Receipt");
    default:
        return LeftEventListWidget::tr("Not Receipt");
    }
}

// The subtype's name is added only when it differs from the type and is above 50. With type 7,
// subtype 60 gives both names joined by " - ", while subtype 7 or 12 gives the type's name alone.
QString typeText(const EventDBInfo &info)
{
    QString text = EventTexts::alarmTypeName(info.alarmtype);
    if (info.alarmsubtype != info.alarmtype && info.alarmsubtype > 50)
        text += QStringLiteral(" - ") + EventTexts::alarmTypeName(info.alarmsubtype);
    return text;
}

} // namespace

LeftEventListWidget::LeftEventListWidget(QWidget *parent)
    : PagedListWidget({tr("No"), tr("Time"), tr("Type"), tr("Category"), tr("Channel"), tr("Dispose Status"),
                       tr("Opinion"), tr("Favorite")},
                      parent)
{
    // An item view receives its mouse events on the viewport, so a filter on the table itself
    // would not see the double clicks that eventFilter() waits for.
    m_table->viewport()->installEventFilter(this);
    // Previous and next share one slot, as do first and last; the slots tell the buttons apart by
    // sender(), so they work only when reached through these signals.
    connect(m_pageBar->prevButton(), &QPushButton::clicked, this, &LeftEventListWidget::onClickedChangePage);
    connect(m_pageBar->nextButton(), &QPushButton::clicked, this, &LeftEventListWidget::onClickedChangePage);
    connect(m_pageBar->firstButton(), &QPushButton::clicked, this, &LeftEventListWidget::onClickedJumpToPage);
    connect(m_pageBar->lastButton(), &QPushButton::clicked, this, &LeftEventListWidget::onClickedJumpToPage);
    connect(m_pageBar, &PageBar::pageTyped, this, &LeftEventListWidget::onPageTyped);
    connect(CCommon::instance(), &CCommon::signalEventChanged, this, &LeftEventListWidget::onSlotEventChanged);
    connect(CDevManager::instance(), &CDevManager::signalDeleteAlarm, this, &LeftEventListWidget::onSlotDeviceDeleted);
}

LeftEventListWidget::~LeftEventListWidget()
{
    clearGroups();
}

// Takes m_mutex itself, and the mutex is not recursive: calling this with the lock already held
// would deadlock. Clearing each list after qDeleteAll() matters because the lists live on and
// would otherwise keep dangling pointers.
void LeftEventListWidget::clearGroups()
{
    QMutexLocker locker(&m_mutex);
    for (QList<EventDBInfo *> &list : m_groups) {
        qDeleteAll(list);
        list.clear();
    }
}

// Dropping the rows also drops their badges and stars, so until rows are inserted again rowOfId()
// finds nothing.
void LeftEventListWidget::clearTable()
{
    m_table->clearContents();
    m_table->setRowCount(0);
}

void LeftEventListWidget::refreshLabel()
{
    // An event brought in for handling is listed though the view counts none.
    if (m_total <= 0 && m_table->rowCount() > 0)
        m_pageBar->setInfoText(tr("%1 event(s) shown for handling").arg(m_table->rowCount()));
    else if (m_total <= 0)
        m_pageBar->setInfoText(tr("no records"));
    else
        m_pageBar->setInfoText(tr("page %1 of %2, total %3")
                                   .arg(m_currentPage)
                                   .arg(m_pageCount)
                                   .arg(QString::number(m_total, 'g', 6)));
}

void LeftEventListWidget::resetList()
{
    clearGroups();
    clearTable();
    m_total = 0;
    m_pageCount = 0;
    m_currentPage = 0;
    m_pageBar->setPageField(1);
    m_pageBar->setInfoText(tr("no records"));
    m_viewFlag = 0;
}

void LeftEventListWidget::reloadEventList()
{
    if (m_viewFlag != 1)
        TopFixedMarkedAlarm();
}

// Does not look at m_condition, so the marked events pinned above a search are the same ones the
// marked view lists, even those outside the searched time or channels.
EventDBInfo LeftEventListWidget::markedFilter() const
{
    EventDBInfo filter;
    filter.marked = 1;
    filter.favorate = -1;
    filter.dealresult = -1;
    return filter;
}

EventDBInfo LeftEventListWidget::conditionFilter(int favorate, int marked) const
{
    EventDBInfo filter;
    setStoreText(filter.starttime, m_condition.starttime);
    setStoreText(filter.endtime, m_condition.endtime);
    // devids[i] and chans[i] together name one channel of one device, so both arrays must keep the
    // same order and length. Without chosen channels neither array is allocated here and devcount
    // is left as constructed.
    const int pairs = m_condition.channels.size();
    if (pairs > 0) {
        filter.devids = new int[size_t(pairs)];
        filter.chans = new int[size_t(pairs)];
        for (int i = 0; i < pairs; ++i) {
            filter.devids[i] = m_condition.channels.at(i).first;
            filter.chans[i] = m_condition.channels.at(i).second;
        }
        filter.devcount = pairs;
    }
    filter.alarmtype = m_condition.alarmtype;
    filter.dealresult = m_condition.dealresult;
    filter.dealstate = m_condition.dealstate;
    filter.favorate = favorate;
    filter.marked = marked;
    return filter;
}

// Favorite and Normal both ask for marked 0, so an event that is marked and also a favourite
// belongs to Marked alone. The groups must not overlap, or the event would be counted and listed
// twice.
EventDBInfo LeftEventListWidget::groupFilter(Group group) const
{
    switch (group) {
    case Marked:
        return markedFilter();
    case Favorite:
        return conditionFilter(1, 0);
    case Normal:
        break;
    }
    return conditionFilter(0, 0);
}

// Adds to m_total and raises m_idBound, so a caller building a view must zero both before its
// first count. If the groups' newest ids are 120, 135 and 90, the bound ends at 135.
void LeftEventListWidget::countGroup(const EventDBInfo &filter, int &count)
{
    // Cleared before the store is looked up, so that without a store no count of an earlier view
    // remains.
    count = 0;
    int newest = 0;
    SqlEventDatabase *store = SqlEventDatabase::instance();
    if (!store)
        return;
    store->countAlarms(filter, count, newest);
    if (count > 0) {
        m_total += count;
        m_idBound = qMax(m_idBound, newest);
    }
}

void LeftEventListWidget::TopFixedMarkedAlarm()
{
    resetList();
    m_viewFlag = 0;
    m_total = 0;
    m_idBound = 0;
    m_counts[Favorite] = m_counts[Normal] = 0;
    countGroup(markedFilter(), m_counts[Marked]);
    m_currentPage = 1;
    // m_total is a double, so a part page counts as a whole one: 120 events give 2.4 and so 3
    // pages. An empty view has 0 pages although the current page is 1.
    m_pageCount = int(std::ceil(m_total / double(kPageSize)));
    loadGroup(Marked);
    m_pageBar->setPageField(m_currentPage);
    refreshLabel();
}

void LeftEventListWidget::onClickedSearchLog(SearchEventInfo &condition)
{
    m_viewFlag = 1;
    m_condition = condition;
    // An end time still to come is cut back to now. The cut text stays in m_condition, so when
    // jumpTo() runs the search again it covers the same period. An end that does not parse is
    // passed on unchanged.
    const QDateTime end = QDateTime::fromString(m_condition.endtime, kTimeFormat);
    const QDateTime now = QDateTime::currentDateTime();
    if (end.isValid() && end > now)
        m_condition.endtime = now.toString(kTimeFormat);

    clearGroups();
    clearTable();
    m_total = 0;
    m_idBound = 0;
    // All three counts are needed before any page is read, because loadGroup() places a group by
    // adding up the counts of those before it.
    countGroup(markedFilter(), m_counts[Marked]);
    countGroup(groupFilter(Favorite), m_counts[Favorite]);
    countGroup(groupFilter(Normal), m_counts[Normal]);
    qDebug() << "Marked alarm number : " << m_counts[Marked];
    qDebug() << "Favored alarm number : " << m_counts[Favorite];
    qDebug() << "Normal alarm number : " << m_counts[Normal];

    m_currentPage = 1;
    m_pageCount = int(std::ceil(m_total / double(kPageSize)));
    m_pageBar->setPageField(1);
    refreshLabel();
    loadPage();
}

void LeftEventListWidget::loadPage()
{
    loadGroup(Marked);
    // In the marked view the other two groups are not queried; m_condition may still hold an
    // earlier search there.
    if (m_viewFlag == 1) {
        loadGroup(Favorite);
        loadGroup(Normal);
    }
    fitColumns();
}

// Page p covers positions [(p-1)*50, p*50) of the marked, then favourite,
// then normal events; each group takes its share with one query.
void LeftEventListWidget::loadGroup(Group group)
{
    // Example: 30 marked events, 45 favourites and many normal ones, on page 2, which covers
    // positions 50 to 100. Favourites span 30 to 75, so the offset is 20 and the count 75 - 50 =
    // 25. Normal events start at 75, past the page's start, so their offset is 0 and their count
    // 100 - 75 = 25.
    int first = 0;
    for (int g = Marked; g < group; ++g)
        first += m_counts[g];
    const int last = first + m_counts[group];
    const int start = (m_currentPage - 1) * kPageSize;
    const int end = m_currentPage * kPageSize;
    const int offset = start < first ? 0 : start - first;
    const int count = std::min(end, last) - std::max(start, first);

    int rowStart = 0;
    {
        // The old records go before the count is tested, so a group with no share of this page
        // ends up empty. The sizes added up for rowStart are those of groups already loaded for
        // this page, which is why the order of loading matters.
        QMutexLocker locker(&m_mutex);
        qDeleteAll(m_groups[group]);
        m_groups[group].clear();
        for (int g = Marked; g < group; ++g)
            rowStart += m_groups[g].size();
    }
    // Negative when the group lies wholly before or after the page: 30 marked events on page 2
    // give 30 - 50 = -20.
    if (count <= 0)
        return;

    SqlEventDatabase *store = SqlEventDatabase::instance();
    if (!store)
        return;
    EventDBInfo filter = groupFilter(group);
    // Holds the query to the events that were counted; an alarm stored since then would otherwise
    // push each later position down by one and repeat events across pages.
    filter.topid = m_idBound;
    EventDBInfo *array = nullptr;
    int read = 0;
    int total = 0;
    store->searchAlarmsPage(filter, array, read, total, offset, count);
    // The store hands a page oldest first; the list shows it newest first.
    for (int i = read - 1, j = 0; i >= 0; --i, ++j) {
        // The array goes back to the store after the loop, so the list needs records of its own.
        // They belong to m_groups and are freed by the next load of the group or by clearGroups().
        auto *copy = new EventDBInfo(array[i]);
        // The list's copies carry the channel one higher than the store's record. exportAll()
        // reads from the store directly and has to add the same 1 to agree with the rows.
        copy->chan += 1;
        {
            QMutexLocker locker(&m_mutex);
            m_groups[group].append(copy);
        }
        insertEventRow(rowStart + j, *copy, group == Marked ? 1 : 0);
    }
    store->releaseAlarms(array, read);
}

// The row number shown is the position on the page, starting at 1, not a position in the whole
// list.
void LeftEventListWidget::insertEventRow(int row, const EventDBInfo &info, int marked)
{
    m_table->insertRow(row);
    auto *badge = new EventGradeWidget;
    badge->setEventInfo(info);
    badge->setMarked(marked != 0);
    badge->setLevel(info.alarmlevel);
    badge->setNumber(row + 1);
    m_table->setCellWidget(row, 0, badge);
    m_table->setTextCell(row, 1, storeText(info.alarmtime));
    m_table->setTextCell(row, 2, typeText(info));
    m_table->setTextCell(row, 3, levelText(info.alarmlevel));
    m_table->setTextCell(row, 4, EventTexts::channelName(info.dev, info.chan, info.alarmtype));
    m_table->setTextCell(row, 5, statusText(info.dealresult));
    m_table->setTextCell(row, 6, storeText(info.dealview));

    auto *star = new ToggleButton;
    star->setCursor(Qt::PointingHandCursor);
    star->setStyleSheet(QStringLiteral("QPushButton{ background:transparent; border:none; }"));
    // The star keeps the event's id rather than its row, because removing a row moves those below
    // it.
    star->setData(info.id);
    m_table->setCellWidget(row, 7, star);
    // Must follow setCellWidget(), since setStar() finds the star through the table's cell.
    setStar(row, info.favorate >= 1);
    connect(star, &ToggleButton::onSignalFavorate, this, &LeftEventListWidget::onClickedFavorateItem);
}

EventGradeWidget *LeftEventListWidget::badgeAt(int row) const
{
    return qobject_cast<EventGradeWidget *>(m_table->cellWidget(row, 0));
}

ToggleButton *LeftEventListWidget::starAt(int row) const
{
    return qobject_cast<ToggleButton *>(m_table->cellWidget(row, 7));
}

void LeftEventListWidget::setStar(int row, bool favourite)
{
    ToggleButton *star = starAt(row);
    if (!star)
        return;
    star->setIcon(QIcon(favourite ? QStringLiteral(":/common/pentagram") : QStringLiteral(":/common/pentagram-gray")));
    star->setChecked(favourite);
}

// Looks only at the rows of the page shown; -1 means the event has no row there, which callers
// treat as nothing to update.
int LeftEventListWidget::rowOfId(int id) const
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const EventGradeWidget *badge = badgeAt(row);
        if (badge && badge->hasEvent() && badge->eventInfo().id == id)
            return row;
    }
    return -1;
}

void LeftEventListWidget::renumberRows()
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (EventGradeWidget *badge = badgeAt(row))
            badge->setNumber(row + 1);
    }
}

void LeftEventListWidget::onClickedChangePage()
{
    const int page = m_pageBar->stepTarget(sender(), m_currentPage, m_pageCount);
    if (page > 0)
        changePage(page);
}

void LeftEventListWidget::changePage(int page)
{
    // Set before loading, because loadGroup() reads m_currentPage to find its range. The counts
    // and m_idBound stay as they are, so moving between pages keeps to one fixed set of events.
    m_currentPage = page;
    clearTable();
    loadPage();
    m_pageBar->setPageField(m_currentPage);
    refreshLabel();
}

void LeftEventListWidget::onClickedJumpToPage()
{
    const int target = m_pageBar->jumpTarget(sender(), m_pageCount);
    jumpTo(target);
}

void LeftEventListWidget::jumpTo(int target)
{
    if (target < 1)
        return;
    m_currentPage = target;
    clearTable();
    if (target == 1) {
        // Page 1 rebuilds the view: new counts and a new newest id.
        if (m_viewFlag == 1) {
            // The slot assigns its argument to m_condition and takes it by reference, so it is
            // given a copy instead of the member itself.
            SearchEventInfo condition = m_condition;
            onClickedSearchLog(condition);
        } else {
            TopFixedMarkedAlarm();
        }
        return;
    }
    loadPage();
    m_pageBar->setPageField(m_currentPage);
    refreshLabel();
}

void LeftEventListWidget::onPageTyped(int page)
{
    // An empty list has 0 pages, so even page 1 is refused with the message.
    if (page < 1 || page > m_pageCount) {
        ZMessageBox::showMessage(this, tr("Invalid page number!"), ZMessageBox::Ok);
        return;
    }
    jumpTo(page);
}

bool LeftEventListWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_table->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && m_table->currentRow() >= 0)
            openDialogForRow(m_table->currentRow());
    }
    // The base filter does not consume the event, so the table still handles the double click
    // itself.
    return QWidget::eventFilter(watched, event);
}

void LeftEventListWidget::onDoubleClickedTableItem(int row, int)
{
    if (row >= 0)
        openDialogForRow(row);
}

// One dialog serves every row. It is a child of this widget, which deletes it, and it stays hidden
// until openDialogForRow() has filled and placed it.
DealwithTabWidget *LeftEventListWidget::dealDialog()
{
    if (!m_dialog) {
        m_dialog = new DealwithTabWidget(this);
        m_dialog->hide();
    }
    return m_dialog;
}

void LeftEventListWidget::openDialogForRow(int row)
{
    const EventGradeWidget *badge = badgeAt(row);
    if (!badge)
        return;
    dealDialog();
    if (badge->hasEvent())
        m_dialog->setEventInfo(&badge->eventInfo());
    if (const QWidget *main = Theme::instance()->mainWindow()) {
        const QRect area = main->geometry();
        // Centres the dialog on the main window: with the window at x 100 and 1000 wide, a dialog
        // 600 wide goes to 100 + (1000 - 600) / 2 = 300.
        m_dialog->move(area.x() + (area.width() - m_dialog->width()) / 2,
                       area.y() + (area.height() - m_dialog->height()) / 2);
    }
    m_dialog->show();
}

void LeftEventListWidget::onClickedFavorateItem(int id, bool checked)
{
    const int row = rowOfId(id);
    if (row < 0)
        return;
    m_table->selectRow(row);
    setStar(row, checked);
    // Needs no null check, because rowOfId() found this row through its badge.
    EventGradeWidget *badge = badgeAt(row);
    // The change is made on a copy, then handed to both the badge and the store, so the row and
    // the saved event agree.
    EventDBInfo changed = badge->eventInfo();
    changed.favorate = checked ? 1 : 0;
    badge->setEventInfo(changed);
    if (SqlEventDatabase *store = SqlEventDatabase::instance())
        store->updateAlarm(changed, false);
}

// Rewrites only what handling an event can change; the time, type and channel cells and the row's
// number stay as inserted.
void LeftEventListWidget::updateRow(int row, const EventDBInfo &info)
{
    if (EventGradeWidget *badge = badgeAt(row)) {
        badge->setEventInfo(info);
        badge->setMarked(info.marked >= 1);
        badge->setLevel(info.alarmlevel);
    }
    m_table->setTextCell(row, 3, levelText(info.alarmlevel));
    m_table->setTextCell(row, 5, statusText(info.dealresult));
    m_table->setTextCell(row, 6, storeText(info.dealview));
    setStar(row, info.favorate >= 1);
}

void LeftEventListWidget::onSlotEventChanged(EventDBInfo info)
{
    // A marked event may be new to the marked view, so its counts and pages are built again. This
    // happens before the lock is taken, because the rebuild locks m_mutex itself. In a search view
    // the event is only updated where it stands.
    if (info.marked >= 1 && m_viewFlag == 0) {
        TopFixedMarkedAlarm();
        return;
    }
    {
        QMutexLocker locker(&m_mutex);
        for (QList<EventDBInfo *> &list : m_groups) {
            for (EventDBInfo *record : list) {
                if (record->id == info.id) {
                    *record = info;
                    // Leaves only the inner loop; the remaining groups are still searched, as
                    // gotoHandleEvent() may have added a record to one of them.
                    break;
                }
            }
        }
    }
    const int row = rowOfId(info.id);
    if (row < 0)
        return;
    if (info.dealresult == EventDisposal::Ignored) {
        // Numbers are fixed when a row is inserted, so taking row 2 out of 1, 2, 3 would leave 1,
        // 3 without the renumbering.
        m_table->removeRow(row);
        renumberRows();
        return;
    }
    updateRow(row, info);
}

void LeftEventListWidget::onSlotDeviceDeleted(int deviceId, bool dataDeleted)
{
    if (deviceId <= 0 || m_total <= 0)
        return;
    if (dataDeleted) {
        // Its rows are gone from the store: the counts and the pages change.
        const int page = m_currentPage;
        // Rebuilds the counts and sets the current page to 1, which is why the page was saved
        // first. If page 5 was shown and 3 pages remain, the list then goes to page 3.
        jumpTo(1);
        if (page > 1 && m_pageCount > 1)
            changePage(qMin(page, m_pageCount));
        return;
    }
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const EventGradeWidget *badge = badgeAt(row);
        if (badge && badge->hasEvent() && badge->eventInfo().dev == deviceId) {
            const EventDBInfo &info = badge->eventInfo();
            m_table->setTextCell(row, 4, EventTexts::channelName(info.dev, info.chan, info.alarmtype));
        }
    }
}

void LeftEventListWidget::gotoHandleEvent(const EventDBInfo &info, bool showPop)
{
    // Remembers the result past the lock: the record is added under m_mutex, the row afterwards,
    // as the mutex guards m_groups and not the table.
    bool held = false;
    {
        QMutexLocker locker(&m_mutex);
        for (const QList<EventDBInfo *> &list : m_groups) {
            for (const EventDBInfo *record : list) {
                if (record->id == info.id)
                    held = true;
            }
        }
        if (!held) {
            // Marked is tested first, so an event that is also a favourite joins the same group
            // that groupFilter() would put it in.
            if (info.marked == 1)
                m_groups[Marked].append(new EventDBInfo(info));
            else if (info.favorate == 1)
                m_groups[Favorite].append(new EventDBInfo(info));
            else if (info.favorate == 0 && info.marked == 0)
                m_groups[Normal].append(new EventDBInfo(info));
        }
    }
    if (!held) {
        // The new row goes below the page's own rows, and m_total is not raised, so the paging of
        // the view is unaffected.
        insertEventRow(m_table->rowCount(), info, 0);
        fitColumns();
        refreshLabel();
    }
    const int row = rowOfId(info.id);
    if (row < 0)
        return;
    if (EventGradeWidget *badge = badgeAt(row)) {
        // A row that was already there also takes the caller's record, so the dialog opens with
        // the state passed in.
        badge->setEventInfo(info);
        badge->setLevel(info.alarmlevel);
    }
    setStar(row, info.favorate > 0);
    m_table->selectRow(row);
    if (showPop)
        openDialogForRow(row);
}

void LeftEventListWidget::exportPage(const QString &path)
{
    if (m_table->rowCount() == 0)
        return;
    // Points into the badges, so the rows must stay in place until the write returns. Using the
    // badges exports the events with the changes made since the page was read; a row without an
    // event leaves a null entry in its place.
    QList<const EventDBInfo *> records;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const EventGradeWidget *badge = badgeAt(row);
        records << (badge && badge->hasEvent() ? &badge->eventInfo() : nullptr);
    }
    QString error;
    const bool written = EventExport::write(exportTarget(path, QStringLiteral("exportpage")), records, 16, &error);
    reportExport(written, error);
}

// Every page of the list in its order: the groups as the pages read them,
// each newest first, up to the same newest id. The events are read a block
// at a time, each block from below the oldest of the one before, and written
// as they come, so that the list is never held whole.
void LeftEventListWidget::exportAll(const QString &path)
{
    if (m_table->rowCount() == 0)
        return;
    SqlEventDatabase *store = SqlEventDatabase::instance();
    if (!store)
        return;
    constexpr int kBlock = 1000;
    QList<QPair<EventDBInfo, int>> groups;
    for (int g = Marked; g <= Normal; ++g) {
        const Group group = Group(g);
        // The marked view exports its one group, and groups counted empty are left out so that no
        // query is spent on them.
        if ((m_viewFlag != 1 && group != Marked) || m_counts[group] <= 0)
            continue;
        EventDBInfo filter = groupFilter(group);
        filter.topid = m_idBound;
        groups.append({filter, m_counts[group]});
    }
    EventDBInfo *block = nullptr;
    int read = 0;
    int index = -1;
    int group = 0;
    // Frees the finished block and reads the next, moving on to the following group when one runs
    // out; returns false after the last. For 2500 events it asks for 1000, 1000 and 500.
    const auto nextBlock = [&]() {
        store->releaseAlarms(block, read);
        block = nullptr;
        read = 0;
        while (group < groups.size()) {
            EventDBInfo &filter = groups[group].first;
            int &left = groups[group].second;
            if (left > 0) {
                const int asked = qMin(kBlock, left);
                int total = 0;
                store->searchAlarmsPage(filter, block, read, total, 0, asked);
                // The block comes oldest first; the next is older still.
                const bool older = read == asked && block[0].id > 1;
                // Fewer events than asked for means the group has no more, whatever was counted.
                // An oldest id of 1 ends it too, as the next bound would be 0. At least one event
                // is asked for, so block[0] is looked at only when something was read.
                left = older ? left - read : 0;
                if (read > 0) {
                    // Moves the bound below this block's oldest event, so the next query can keep
                    // offset 0 and events are neither repeated nor skipped.
                    filter.topid = block[0].id - 1;
                    index = read - 1;
                    return true;
                }
            }
            ++group;
        }
        return false;
    };
    QString error;
    const bool written = EventExport::write(
        exportTarget(path, QStringLiteral("exportall")),
        [&](const EventDBInfo *&record) {
            if (index < 0 && !nextBlock())
                return false;
            // Walks the block from its end, giving newest first. The record handed out lies inside
            // the block and is valid only until the next call, which may release it.
            EventDBInfo &event = block[index--];
            event.chan += 1;
            record = &event;
            return true;
        },
        20, &error);
    // Frees the block still held when the write stops early; after a full run nextBlock() has
    // already released the last one.
    store->releaseAlarms(block, read);
    reportExport(written, error);
}

void LeftEventListWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitColumns();
}

void LeftEventListWidget::fitColumns()
{
    // Four columns of a sixth and four of a twelfth fill the width: at 1200 they take 4 x 200 + 4
    // x 100. Whole-number division can leave a few pixels over.
    const int w = width();
    QVector<int> widths(8, w / 12);
    for (int column : {0, 1, 2, 4})
        widths[column] = w / 6;
    ColumnWidths::apply(m_table, widths, {0, 1, 2, 3, 4, 5});
}
