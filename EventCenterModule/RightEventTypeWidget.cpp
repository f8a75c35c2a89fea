/*
 * Builds a two-tab search panel and turns its controls into a SearchEventInfo, sent out with
 * goSearchLog. Search reads the time range first, then the current tab decides between
 * searchEvents and searchLog. The time panel and the Search button exist once and are moved into
 * the page of the chosen tab by changeTabIndex. An event search by device also writes its settings
 * to the store, and picking such a record in the history fills the controls from it again. The
 * date picker is shared by both time edits, with m_calendarOpener telling which one gets the
 * chosen date.
 */
#include "RightEventTypeWidget.h"

#include "ChannelDBInfo.h"
#include "DeviceTree.h"
#include "EventDisposal.h"
#include "EventTexts.h"
#include "GlobalDataCenter.h"
#include "HCalendarWidget.h"
#include "HistoryWidget.h"
#include "LayoutPushButton.h"
#include "MyPushButton.h"
#include "PinyinInitials.h"
#include "SearchButton.h"
#include "SqlLogDatabase.h"
#include "StoreText.h"
#include "TabWidget.h"
#include "TextWidth.h"
#include "ZMessageBox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCursor>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextCodec>
#include <QVBoxLayout>

namespace {

// Without an AM/PM part Qt writes hh in 24-hour form, so times written with this format can be
// read back with kEditFormat: 15:30:00 stays 15:30:00.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QString kEditFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// A row of the type box, not a type code. Row 0 is "All" and kPlainTypes follows from row 1, so
// row 4 holds code 5. Reordering kPlainTypes means changing this too.
const int kOutAlarmRow = 4;

const char *const kLook =
    "QComboBox{ border:1px solid #bbbbbb; border-top-left-radius:3px; border-bottom-left-radius:3px;"
    " padding-right:12px; min-width:70px; min-height:23px; }"
    "QComboBox::drop-down{ width:12px; border:1px solid #bbbbbb; border-top-right-radius:3px;"
    " border-bottom-right-radius:3px; }"
    "QComboBox::down-arrow{ image:url(:/common/down-arrow_hover); }"
    "QComboBox::down-arrow:hover, QComboBox::down-arrow:pressed{ image:url(:/common/down-arrow); }"
    "QDateTimeEdit{ border:1px solid #c8c9cd; border-radius:3px; min-height:23px; }"
    "QRadioButton::indicator:checked{ image:url(:/common/radio_checked); }"
    "QRadioButton::indicator:unchecked{ image:url(:/common/radio_normal); }";

// Event types offered; the intelligent groups only with "system/enablesmart".
const int kPlainTypes[] = {4, 2, 3, 5, 20, 21, 22};
// Added after "All" and the seven plain types, so these start at row 8 and the rows before them
// stay the same with or without them.
const int kSmartTypes[] = {50, 75, 100, 150, 180, 200};

// The code travels as the item's data, which the searches read back with currentData(); the row
// and the translated text can change without touching it. The tooltip gives the full text where
// the box cuts it off.
void addCoded(QComboBox *box, const QString &text, int code)
{
    box->addItem(text, code);
    box->setItemData(box->count() - 1, text, Qt::ToolTipRole);
}

} // namespace

RightEventTypeWidget::RightEventTypeWidget(QWidget *parent)
    : QWidget(parent)
    , m_tabs(new TabWidget(this, false))
{
    setStyleSheet(QLatin1String(kLook));

    // Both tabs fit the panel (200 pixels, more where their texts need it).
    m_tabs->addTab(buildEventPage(), tr("Run event"), QSize(98, 30));
    // This page starts without time controls: they are made in the event page, which must
    // therefore be built in any case, and come here when the tab is chosen.
    m_tabs->addTab(buildLogPage(), tr("Oporate event"), QSize(98, 30));
    m_tabs->setCurrentIndex(0);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_tabs);

    // Needs the edits that buildEventPage has made.
    resetTimes();

    // Connected after the pages are filled and the first tab is set, so that the index changes of
    // the set-up itself do not run these slots.
    connect(m_typeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &RightEventTypeWidget::onEventTypeChanged);
    connect(m_tabs, &TabWidget::currentChanged, this, &RightEventTypeWidget::changeTabIndex);
    connect(m_beginCalendar, &QPushButton::clicked, this, &RightEventTypeWidget::onClickedTimeSelect);
    connect(m_endCalendar, &QPushButton::clicked, this, &RightEventTypeWidget::onClickedTimeSelect);
    connect(m_searchButton, &QPushButton::clicked, this, &RightEventTypeWidget::onClickedSearch);
    connect(m_keywordButton, &SearchButton::searchButtonClicked, this, &RightEventTypeWidget::keyFindSlot);
    connect(m_deviceRadio, &QRadioButton::clicked, this, &RightEventTypeWidget::onSlotClickedRadioButton);
    connect(m_historyRadio, &QRadioButton::clicked, this, &RightEventTypeWidget::onSlotClickedRadioButton);
    connect(m_history, &HistoryWidget::currentSelectHistoryId, this, &RightEventTypeWidget::onSlotUpdateHistory);
}

// Makes the picker at the first call and connects it just that once; later calls return the same
// one. Code that only wants to know whether there is a picker tests m_calendar instead.
HCalendarWidget *RightEventTypeWidget::calendar()
{
    if (!m_calendar) {
        m_calendar = new HCalendarWidget(this);
        m_calendar->hide();
        connect(m_calendar, &HCalendarWidget::clicked, this, &RightEventTypeWidget::selectCurrentCalender);
    }
    return m_calendar;
}

// Tests the member rather than calling calendar(), so that a mouse press or a tab change does not
// make a picker merely to hide it.
void RightEventTypeWidget::hideCalendar()
{
    if (m_calendar)
        m_calendar->hide();
}

// The page given is only the first parent. The edits, buttons and captions are children of
// m_timePanel, so changeTabIndex moves them all by moving that one widget.
void RightEventTypeWidget::buildTimePanel(QWidget *page)
{
    m_timePanel = new QWidget(page);
    auto *grid = new QGridLayout(m_timePanel);
    grid->setSpacing(5);
    grid->setContentsMargins(0, 0, 0, 0);
    m_begin = new QDateTimeEdit(m_timePanel);
    m_end = new QDateTimeEdit(m_timePanel);
    m_beginCalendar = new LayoutPushButton(m_timePanel);
    m_endCalendar = new LayoutPushButton(m_timePanel);
    for (QDateTimeEdit *edit : {m_begin, m_end})
        edit->setDisplayFormat(kEditFormat);
    for (LayoutPushButton *button : {m_beginCalendar, m_endCalendar})
        button->setPixmap(QStringLiteral(":/iconButton/rili-icon"));
    // The panel is 200 pixels wide: each caption stands over its edit, so
    // that the whole date and time stay readable.
    grid->addWidget(new QLabel(tr("Begin time:"), m_timePanel), 0, 0, 1, 2);
    grid->addWidget(m_begin, 1, 0);
    grid->addWidget(m_beginCalendar, 1, 1);
    grid->addWidget(new QLabel(tr("End time:"), m_timePanel), 2, 0, 1, 2);
    grid->addWidget(m_end, 3, 0);
    grid->addWidget(m_endCalendar, 3, 1);
}

// Stacks the radio buttons, keyword, tree or history, time panel, type panel and Search, with a
// stretch at the end. changeTabIndex rebuilds this order around m_typePanel, so a widget put
// between the time panel, type panel and Search here would need a change there as well.
QWidget *RightEventTypeWidget::buildEventPage()
{
    // The pages are made in the tabs' stack, and the shared time panel and
    // Search in the first page, so that none is moved (and styled again).
    m_eventPage = new QWidget(m_tabs->pageParent());
    buildTimePanel(m_eventPage);
    m_searchButton = new MyPushButton(tr("Search"), m_eventPage);
    m_searchButton->setCursor(Qt::PointingHandCursor);
    m_searchButton->setFixedHeight(23);
    m_eventLayout = new QVBoxLayout(m_eventPage);
    m_eventLayout->setSpacing(10);
    m_eventLayout->setContentsMargins(5, 6, 6, 6);

    auto *radios = new QHBoxLayout;
    radios->setSpacing(5);
    radios->setContentsMargins(2, 0, 2, 0);
    // The two radio buttons share a parent, which makes them exclude each other without a button
    // group.
    m_deviceRadio = new QRadioButton(tr("Device"), m_eventPage);
    m_historyRadio = new QRadioButton(tr("History"), m_eventPage);
    m_deviceRadio->setChecked(true);
    radios->addWidget(m_deviceRadio);
    radios->addWidget(m_historyRadio);
    m_eventLayout->addLayout(radios);

    m_keyword = new QLineEdit(m_eventPage);
    m_keyword->setFixedHeight(24);
    m_keyword->setPlaceholderText(tr("Search"));
    m_keywordButton = new SearchButton(m_keyword);
    m_eventLayout->addWidget(m_keyword);

    m_treeStack = new QStackedWidget(m_eventPage);
    m_tree = new DeviceTree(m_treeStack);
    m_tree->setCheckable(true, true);
    m_tree->setShowType(DeviceTreeShow::GroupsWithVideo);
    m_history = new HistoryWidget(m_treeStack);
    // The order of adding sets the page numbers that onSlotClickedRadioButton uses: 0 for the
    // tree, 1 for the history.
    m_treeStack->addWidget(m_tree);
    m_treeStack->addWidget(m_history);
    m_treeStack->setCurrentIndex(0);
    m_eventLayout->addWidget(m_treeStack);

    m_eventLayout->addWidget(m_timePanel);

    m_typePanel = new QWidget(m_eventPage);
    auto *grid = new QGridLayout(m_typePanel);
    grid->setSpacing(5);
    grid->setContentsMargins(0, 0, 0, 0);
    m_typeBox = new QComboBox(m_typePanel);
    addCoded(m_typeBox, tr("All"), 0);
    for (int code : kPlainTypes)
        addCoded(m_typeBox, EventTexts::alarmTypeName(code), code);
    if (GlobalDataCenter::instance()->isSmartEnabled()) {
        for (int code : kSmartTypes)
            addCoded(m_typeBox, EventTexts::alarmTypeName(code), code);
    }
    m_dealBox = new QComboBox(m_typePanel);
    // "All" is -1 here but 0 in the type box; each goes into the condition and the saved record as
    // it is.
    addCoded(m_dealBox, tr("All"), -1);
    addCoded(m_dealBox, tr("Not Receipt"), EventDisposal::NotReceipted);
    addCoded(m_dealBox, tr("Alarm Receipt"), EventDisposal::Receipted);
    addCoded(m_dealBox, tr("Disposed"), EventDisposal::Disposed);
    addCoded(m_dealBox, tr("Ignored"), EventDisposal::Ignored);
    // Each box as wide as its longest type or state, so the panel grows to it.
    for (QComboBox *box : {m_typeBox, m_dealBox})
        TextWidth::leastWidth(box, 70);
    grid->addWidget(new QLabel(tr("Event type:"), m_typePanel), 0, 0);
    grid->addWidget(m_typeBox, 0, 1);
    grid->addWidget(new QLabel(tr("Dispose Status:"), m_typePanel), 1, 0);
    grid->addWidget(m_dealBox, 1, 1);
    m_eventLayout->addWidget(m_typePanel);

    m_eventLayout->addWidget(m_searchButton);
    m_eventLayout->addStretch();
    return m_eventPage;
}

QWidget *RightEventTypeWidget::buildLogPage()
{
    auto *page = new QWidget(m_tabs->pageParent());
    m_logLayout = new QVBoxLayout(page);
    m_logLayout->setSpacing(10);
    m_logLayout->setContentsMargins(5, 6, 6, 6);
    m_systemPanel = new QWidget(page);
    auto *grid = new QGridLayout(m_systemPanel);
    m_systemRadio = new QRadioButton(tr("System:"), m_systemPanel);
    m_systemRadio->setChecked(true);
    // In an exclusive group a click cannot uncheck the checked button, so this single radio button
    // stays on.
    auto *alone = new QButtonGroup(m_systemPanel);
    alone->addButton(m_systemRadio);
    m_logTypeBox = new QComboBox(m_systemPanel);
    addCoded(m_logTypeBox, tr("All"), 0);
    addCoded(m_logTypeBox, tr("User login"), 1001);
    addCoded(m_logTypeBox, tr("User logout"), 1002);
    addCoded(m_logTypeBox, tr("Exit app"), 1003);
    addCoded(m_logTypeBox, tr("download"), 1004);
    addCoded(m_logTypeBox, tr("PTZ control"), 1005);
    addCoded(m_logTypeBox, tr("Plan config"), 1006);
    grid->addWidget(m_systemRadio, 0, 0);
    grid->addWidget(m_logTypeBox, 0, 1);
    m_logLayout->addWidget(m_systemPanel);
    m_logLayout->addStretch();
    return page;
}

int RightEventTypeWidget::currentTabIndex() const
{
    return m_tabs->currentIndex();
}

// Sets the whole of today, from 00:00:00 to 23:59:59. As it runs at each tab change too, a range
// entered in one tab is not carried over to the other.
void RightEventTypeWidget::resetTimes()
{
    const QDate today = QDate::currentDate();
    m_begin->setDateTime(QDateTime(today, QTime(0, 0, 0)));
    m_end->setDateTime(QDateTime(today, QTime(23, 59, 59)));
}

// Also runs when onSlotUpdateHistory moves the box to another row, so the tree follows a saved
// search as it follows the user's choice.
void RightEventTypeWidget::onEventTypeChanged(int row)
{
    m_tree->setShowType(row == kOutAlarmRow ? DeviceTreeShow::GroupsWithAlarmInputs : DeviceTreeShow::GroupsWithVideo);
}

void RightEventTypeWidget::changeTabIndex(int index)
{
    emit currentChanged(index);
    hideCalendar();
    resetTimes();
    // The time panel and Search serve both tabs: taken out of both pages,
    // then put around the page's own panel, so the order never depends on
    // where they were.
    if (index == 0 || index == 1) {
        for (QVBoxLayout *layout : {m_eventLayout, m_logLayout}) {
            // Removing a widget that a layout does not hold does nothing, so both layouts can be
            // treated alike.
            layout->removeWidget(m_timePanel);
            layout->removeWidget(m_searchButton);
        }
        QVBoxLayout *layout = index == 0 ? m_eventLayout : m_logLayout;
        QWidget *anchor = index == 0 ? m_typePanel : m_systemPanel;
        QWidget *page = anchor->parentWidget();
        m_timePanel->setParent(page);
        m_searchButton->setParent(page);
        // Taken after the removals, since they shift the indexes. In the event page the type panel
        // is then at 3: the time panel goes in at 3 and pushes it to 4, so Search belongs at 5,
        // which is at + 2 and still before the stretch. In the log page the same steps give 0, 1
        // and 2.
        const int at = layout->indexOf(anchor);
        layout->insertWidget(at, m_timePanel);
        layout->insertWidget(at + 2, m_searchButton);
        if (index == 1)
            m_logTypeBox->setCurrentIndex(0);
    }
    // Changing a widget's parent hides it, so both have to be shown again.
    m_timePanel->show();
    m_searchButton->show();
    if (QWidget *page = m_tabs->currentWidget())
        page->show();
}

// sender() tells the two calendar buttons apart, so this works only as a slot. The picker opens on
// the value of the edit beside the button; with another sender it would start at the current time.
void RightEventTypeWidget::onClickedTimeSelect()
{
    QObject *opener = sender();
    QDateTime shown = QDateTime::currentDateTime();
    if (opener == m_beginCalendar)
        shown = m_begin->dateTime();
    else if (opener == m_endCalendar)
        shown = m_end->dateTime();
    // Must come before the lines below, which use m_calendar directly: this call makes it if need
    // be.
    calendar()->setDateTime(shown);
    // The picker is a window of its own: placed in screen coordinates.
    m_calendar->moveBeside(QCursor::pos());
    if (!m_calendar->isVisible()) {
        m_calendarOpener = opener;
        m_calendar->show();
        m_calendar->raise();
    }
}

void RightEventTypeWidget::selectCurrentCalender(QDateTime datetime)
{
    if (m_calendarOpener == m_beginCalendar)
        m_begin->setDateTime(datetime);
    else if (m_calendarOpener == m_endCalendar)
        m_end->setDateTime(datetime);
    // Cleared once the date is handed over, so a later date changes neither edit until a calendar
    // button opens the picker again.
    m_calendarOpener = nullptr;
    hideCalendar();
}

// Returns true only for two valid times in order; equal times pass, giving a range of a single
// second. The arguments are filled even when it returns false, so the caller must go by the
// result. With both times invalid the focus ends on the end edit, as it is set last.
bool RightEventTypeWidget::readTimes(QDateTime &begin, QDateTime &end)
{
    begin = m_begin->dateTime();
    end = m_end->dateTime();
    if (!begin.isValid() || !end.isValid()) {
        if (!begin.isValid())
            m_begin->setFocus();
        if (!end.isValid())
            m_end->setFocus();
        ZMessageBox::showMessage(this, tr("Time is not a valid time!"), ZMessageBox::Ok);
        return false;
    }
    if (end < begin) {
        m_end->setFocus();
        ZMessageBox::showMessage(this, tr("End time must be greater than or equal to start time!"), ZMessageBox::Ok);
        return false;
    }
    return true;
}

void RightEventTypeWidget::onClickedSearch()
{
    QDateTime begin;
    QDateTime end;
    if (!readTimes(begin, end))
        return;
    // One button serves both tabs, so the tab decides which search is meant.
    if (currentTabIndex() == 1)
        searchLog(begin, end);
    else
        searchEvents(begin, end);
}

void RightEventTypeWidget::searchEvents(const QDateTime &begin, const QDateTime &end)
{
    SearchEventInfo condition;
    // Kind 0 is an event search; searchLog sends kind 1.
    condition.kind = 0;
    condition.starttime = begin.toString(kTimeFormat);
    condition.endtime = end.toString(kTimeFormat);
    condition.alarmtype = m_typeBox->currentData().toInt();
    condition.dealresult = m_dealBox->currentData().toInt();

    if (m_deviceRadio->isChecked()) {
        QList<ChannelDBInfo> channels;
        m_tree->getCheckedChannels(channels, true);
        // Checked before anything is written, so a search without channels leaves no record and
        // sends no condition.
        if (channels.isEmpty()) {
            ZMessageBox::showMessage(this, tr("Select channel,please!"), ZMessageBox::Ok);
            return;
        }
        QList<SearchLogDBInfo> searches;
        for (const ChannelDBInfo &channel : qAsConst(channels)) {
            // The channels gather in one condition but are saved singly: three checked channels
            // give one goSearchLog with three entries and three records that share the times, type
            // and state. Each record can therefore repeat the search for its own channel alone.
            condition.channels.append({channel.myDevice, channel.waynum});
            SearchLogDBInfo saved;
            saved.devid = channel.myDevice;
            saved.chanid = channel.waynum;
            setStoreText(saved.tmbegin, condition.starttime);
            setStoreText(saved.tmend, condition.endtime);
            saved.alarmtype = condition.alarmtype;
            saved.dealtype = condition.dealresult;
            searches.append(saved);
        }
        // One transaction for all of them: hundreds of channels are written at once.
        if (SqlLogDatabase *store = SqlLogDatabase::instance())
            store->insertSearchLogs(searches);
        // Comes after the insert, so that the reload can find the new records. Without a store
        // nothing is saved, yet the search still goes out.
        m_history->reloadHistory();
    } else {
        // Only the device and channel come from the saved record. Times, type and state are those
        // of the controls, which onSlotUpdateHistory has filled and the user may have changed
        // since. A search made this way is not saved again.
        SearchLogDBInfo saved;
        m_history->currentSearchLog(saved);
        // No usable record is selected: the search ends without a message.
        if (saved.devid <= 0)
            return;
        condition.channels.append({int(saved.devid), saved.chanid});
    }
    // The signal passes a reference to this local variable, so a receiver has to copy whatever it
    // keeps beyond the call.
    emit goSearchLog(condition);
}

void RightEventTypeWidget::searchLog(const QDateTime &begin, const QDateTime &end)
{
    SearchEventInfo condition;
    condition.kind = 1;
    // The log search sets no channels, alarm type or disposal state; they keep the defaults of
    // SearchEventInfo.
    condition.logtype = m_logTypeBox->currentData().toInt();
    condition.starttime = begin.toString(kTimeFormat);
    condition.endtime = end.toString(kTimeFormat);
    emit goSearchLog(condition);
}

// Puts a saved search back into the controls without starting it; the user still has to press
// Search. An index of 0 or less is ignored.
void RightEventTypeWidget::onSlotUpdateHistory(int index)
{
    if (index <= 0)
        return;
    SearchLogDBInfo saved;
    m_history->currentSearchLog(saved);
    // Text that does not parse gives an invalid time, and the edit then keeps what it shows.
    const QDateTime begin = QDateTime::fromString(storeText(saved.tmbegin), kEditFormat);
    const QDateTime end = QDateTime::fromString(storeText(saved.tmend), kEditFormat);
    if (begin.isValid())
        m_begin->setDateTime(begin);
    if (end.isValid())
        m_end->setDateTime(end);
    int typeRow = 0;
    for (int row = 1; row <= 7; ++row) {
        if (m_typeBox->itemData(row).toInt() == saved.alarmtype)
            typeRow = row;
    }
    // A saved type 5 gives row 4, which makes onEventTypeChanged switch the tree to alarm inputs.
    // With no match the row stays 0, "All".
    m_typeBox->setCurrentIndex(typeRow);
    // The search starts at row 1 because row 0 is the fallback: a saved -1 or an unknown state
    // both end at "All".
    int dealRow = 0;
    for (int row = 1; row < m_dealBox->count(); ++row) {
        if (m_dealBox->itemData(row).toInt() == saved.dealtype)
            dealRow = row;
    }
    m_dealBox->setCurrentIndex(dealRow);
}

// Serves both radio buttons, so it reads the state and not the sender.
void RightEventTypeWidget::onSlotClickedRadioButton()
{
    m_treeStack->setCurrentIndex(m_historyRadio->isChecked() ? 1 : 0);
}

// With flag true the keyword filters the list that the radio buttons have chosen; with false the
// keyword is emptied and that list is shown in full.
void RightEventTypeWidget::keyFindSlot(bool flag)
{
    if (flag) {
        const QString key = m_keyword->text();
        // Refused before the return icon is set, so the button does not offer to undo a filter
        // that was never applied.
        if (key.isEmpty()) {
            m_keywordButton->setSearchState(false);
            ZMessageBox::showMessage(this, tr("The key can't be NULL!"), ZMessageBox::Ok);
            return;
        }
        m_keywordButton->showReturnIcon();
        if (m_deviceRadio->isChecked()) {
            m_tree->filterItems(key);
            return;
        }
        // Saved searches are found by the pinyin initials of their names.
        QTextCodec *gb = QTextCodec::codecForName("GBK");
        // Each entry is either hidden or shown, so a second key also brings back what the first
        // one hid. The key may stand anywhere and in either case: initials "bjz" match "JZ".
        for (int i = 0; i < m_history->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = m_history->topLevelItem(i);
            const QString initials = toPinyinInitials(gb->fromUnicode(item->text(0))).toLower();
            item->setHidden(!initials.contains(key, Qt::CaseInsensitive));
        }
        return;
    }
    m_keywordButton->showSearchIcon();
    m_keyword->clear();
    if (m_deviceRadio->isChecked()) {
        m_tree->showAllItems();
        return;
    }
    for (int i = 0; i < m_history->topLevelItemCount(); ++i)
        m_history->topLevelItem(i)->setHidden(false);
}

// Presses on the bare panel arrive here, as do those a child widget leaves unhandled; either
// closes an open picker.
void RightEventTypeWidget::mousePressEvent(QMouseEvent *event)
{
    hideCalendar();
    QWidget::mousePressEvent(event);
}

void RightEventTypeWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

void RightEventTypeWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A fixed width does not follow the layout, so it is set anew at each resize.
    m_tabs->setFixedWidth(width());
}
