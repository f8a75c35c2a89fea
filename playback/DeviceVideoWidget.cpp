/*
 * Builds the search panel of the playback page and turns its input into signals for the page
 * around it. Three panes stand under each other: the organisation tree or the view list, the time
 * range, and the search criteria above the Cut and Down buttons. m_treeMode, set by showTree,
 * decides the path of a search: checked channels are packed into a RecordSearchCond and sent with
 * onSignalSearchRecord, while a selected view goes out by its text through planviewDoubleClicked.
 * Cut and Down first ask for the download right, then signal the page; Down also opens or closes
 * the download manager. The calendar and the manager are made on first use, so code that needs
 * them goes through calendar() and downloadManager().
 */
#include "DeviceVideoWidget.h"

#include "ContentTitleWidget.h"
#include "CoreClock.h"
#include "CoreText.h"
#include "DeviceTree.h"
#include "DownloadDetailWidget.h"
#include "DownloadFiles.h"
#include "DownloadFinishedWidget.h"
#include "HCalendarWidget.h"
#include "PushButton.h"
#include "RecordSearchCond.h"
#include "SearchFormLook.h"
#include "VideoDownloadWidget.h"
#include "ViewWidget.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextCodec>
#include <QVBoxLayout>

#include <cstring>

namespace {

// Joined to the block's own sheet through %1 in buildAdvancedBlock, since one setStyleSheet call
// replaces the sheet set before it.
const char kComboStyle[] =
    "QComboBox{ min-height:20px;max-height:20px;border:1px solid #c7cacc; }"
    "QComboBox::down-arrow{ image:url(:/common/down-arrow); }";
} // namespace

// The build functions fill the member pointers, so they have to run before the connects. The last
// three calls set the opening state: times reset, organisation tree shown, search criteria open.
DeviceVideoWidget::DeviceVideoWidget(QWidget *parent)
    : QWidget(parent)
{
    SearchFormLook::applyPanelStyle(this);
    SearchFormLook::fixedSplitter(this, {buildTreePane(), buildTimePane(), buildButtonPane()});

    // Has to follow buildButtonPane, whose m_buttonPaneLayout it inserts into, and precede the
    // connects, which use the title and the Clear and Reset buttons it makes.
    buildAdvancedBlock();

    connect(m_orgTitle, &ContentTitleWidget::ExpandContent, this, &DeviceVideoWidget::ExpandOrgTree);
    connect(m_orgTitle, &ContentTitleWidget::CollapseContent, this, &DeviceVideoWidget::CollapseOrgTree);
    connect(m_viewTitle, &ContentTitleWidget::ExpandContent, this, &DeviceVideoWidget::ExpandViewList);
    connect(m_viewTitle, &ContentTitleWidget::CollapseContent, this, &DeviceVideoWidget::CollapseViewList);
    connect(m_advancedTitle, &ContentTitleWidget::ExpandContent, this, &DeviceVideoWidget::ExpandAdvanceCondition);
    connect(m_advancedTitle, &ContentTitleWidget::CollapseContent, this,
            &DeviceVideoWidget::CollapseAdvanceCondition);
    connect(m_startCalendar, &QPushButton::clicked, this, &DeviceVideoWidget::popCalenderStart);
    connect(m_endCalendar, &QPushButton::clicked, this, &DeviceVideoWidget::popCalenderStop);
    connect(m_search, &QPushButton::clicked, this, &DeviceVideoWidget::onClickSearchRecord);
    connect(m_cut, &QPushButton::clicked, this, &DeviceVideoWidget::onClickCutRecord);
    connect(m_down, &QPushButton::clicked, this, &DeviceVideoWidget::onClickDownRecord);
    connect(m_clear, &QPushButton::clicked, this, &DeviceVideoWidget::onClickResetRule);
    connect(m_reset, &QPushButton::clicked, this, &DeviceVideoWidget::onClickResetRule);
    connect(m_viewTree, &ViewWidget::currentSelectPlanviewId, this, &DeviceVideoWidget::currentSelectPlanviewId);

    resetTimes();
    showTree(true);
    ExpandAdvanceCondition();
}

// Either pointer may still be null when its window was never asked for; deleting null does
// nothing. Deleting a child here also takes it off this widget's child list, so QObject does not
// delete it a second time.
DeviceVideoWidget::~DeviceVideoWidget()
{
    delete m_calendar;
    delete m_download;
}

// Both sections are placed in the same layout and share the fixed height; showTree decides which
// one is seen, so neither is created or destroyed on a switch.
QWidget *DeviceVideoWidget::buildTreePane()
{
    auto *pane = new QWidget;
    pane->setFixedHeight(250);
    pane->setStyleSheet(QStringLiteral("background-color:#f2f6fc"));
    auto *layout = new QVBoxLayout(pane);
    layout->setSpacing(2);
    layout->setContentsMargins(0, 0, 0, 0);

    m_orgSection = new QWidget(pane);
    auto *org = new QVBoxLayout(m_orgSection);
    m_orgTitle = new ContentTitleWidget(m_orgSection);
    m_orgTitle->titleLabel()->setText(tr("Org Tree"));
    m_orgTree = new DeviceTree(m_orgSection);
    m_orgTree->setCheckable(true, false);
    // Items are made when the page first shows the tree: a tree of thousands
    // of groups would otherwise measure its rows again at each step of the
    // page's building (its column fits its contents).
    m_orgTree->setBuildWhenShown(true);
    m_orgTree->setShowType(DeviceTreeShow::GroupsWithVideo);
    m_orgTree->setDragEnabled(true);
    // Rows can be dragged out of the tree, but the tree takes no drops.
    m_orgTree->setDragDropMode(QAbstractItemView::DragOnly);
    // The column grows with its longest row instead of being squeezed into the pane; together with
    // the stretch turned off below, this is what lets the horizontal scroll bar appear for deep or
    // long names.
    m_orgTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_orgTree->header()->setStretchLastSection(false);
    m_orgTree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_orgTree->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    org->addWidget(m_orgTitle);
    org->addWidget(m_orgTree);

    m_viewSection = new QWidget(pane);
    auto *view = new QVBoxLayout(m_viewSection);
    m_viewTitle = new ContentTitleWidget(m_viewSection);
    m_viewTitle->titleLabel()->setText(tr("View Tree"));
    m_viewTree = new ViewWidget(m_viewSection);
    m_viewTree->setIndentation(5);
    view->addWidget(m_viewTitle);
    view->addWidget(m_viewTree);

    layout->addWidget(m_orgSection);
    layout->addWidget(m_viewSection);
    return pane;
}

// The two edits made here are read back as text by readTimes, which parses them with
// SearchFormLook::editFormat(); their display format has to match it.
QWidget *DeviceVideoWidget::buildTimePane()
{
    auto *pane = new QWidget;
    pane->setFixedHeight(120);
    pane->setStyleSheet(QStringLiteral("background:transparent;background-color:#f2f6fc;"));
    m_startEdit = SearchFormLook::timeEdit(pane);
    m_endEdit = SearchFormLook::timeEdit(pane);
    m_startCalendar = SearchFormLook::calendarButton(pane);
    m_endCalendar = SearchFormLook::calendarButton(pane);
    m_search = new QPushButton(tr("Search"), pane);
    m_search->setMinimumWidth(170);
    SearchFormLook::styleSearchButton(m_search);

    auto *grid = new QGridLayout;
    grid->setSpacing(5);
    grid->addWidget(new QLabel(tr("Start Time:"), pane), 0, 0);
    grid->addWidget(m_startEdit, 0, 1);
    grid->addWidget(m_startCalendar, 0, 2);
    grid->addWidget(new QLabel(tr("End Time:"), pane), 1, 0);
    grid->addWidget(m_endEdit, 1, 1);
    grid->addWidget(m_endCalendar, 1, 2);
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(5, 5, 5, 5);
    searchRow->addWidget(m_search);
    auto *layout = new QVBoxLayout(pane);
    layout->setSpacing(10);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addLayout(grid);
    layout->addLayout(searchRow);
    return pane;
}

QWidget *DeviceVideoWidget::buildButtonPane()
{
    auto *pane = new QWidget;
    m_cut = SearchFormLook::pictureButton(pane, QStringLiteral(":/iconButton/jianqie"), tr("Cut"));
    m_down = SearchFormLook::pictureButton(pane, QStringLiteral(":/iconButton/cunchu"), tr("Down"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cut);
    buttons->addWidget(m_down);
    // Kept in a member because buildAdvancedBlock later inserts the criteria at index 0, above the
    // stretch. The stretch then takes the free height and holds the buttons at the bottom, also
    // while the criteria are hidden.
    m_buttonPaneLayout = new QVBoxLayout(pane);
    m_buttonPaneLayout->addStretch();
    m_buttonPaneLayout->addLayout(buttons);
    m_buttonPaneLayout->addSpacing(20);
    return pane;
}

void DeviceVideoWidget::buildAdvancedBlock()
{
    m_advanced = new QWidget(this);
    m_advanced->setObjectName(QStringLiteral("searchback_bg"));
    // The background is bound to the object name, so it colours the block itself and not each
    // QWidget inside it; renaming the object would lose it.
    m_advanced->setStyleSheet(QStringLiteral("QWidget#searchback_bg{ background:#f2f6fc; }%1")
                                  .arg(QLatin1String(kComboStyle)));
    m_advanced->setContentsMargins(6, 6, 6, 6);
    m_advancedTitle = new ContentTitleWidget(this);
    m_advancedTitle->titleLabel()->setText(tr("Senior Search"));
    m_advancedTitle->hide();

    m_eventRadio = new QRadioButton(tr("Event Search:"), m_advanced);
    m_eventCombo = new QComboBox(m_advanced);
    // The number beside each caption is what buildSearchCond sends as nEventType, not the row. Row
    // 2, "motion detect", sends 3, so rows may be reordered as long as each keeps its number.
    m_eventCombo->addItem(tr("all"), 0);
    m_eventCombo->addItem(tr("alarm video"), 1);
    m_eventCombo->addItem(tr("motion detect"), 3);
    m_eventCombo->addItem(tr("out alarm"), 5);
    m_atmRadio = new QRadioButton(tr("ATM Search:"), m_advanced);
    m_cardEdit = new QLineEdit(m_advanced);
    auto *cashLabel = new QLabel(tr("Cash"), m_advanced);
    m_amountEdit = new QLineEdit(m_advanced);
    m_intelligentRadio = new QRadioButton(tr("Intell Search:"), m_advanced);
    auto *intellLabel = new QLabel(tr("Intell"), m_advanced);
    m_ruleCombo = new QComboBox(m_advanced);
    m_ruleCombo->addItems({tr("all"), tr("rule1"), tr("rule2")});
    m_clear = new QPushButton(tr("Clear"), m_advanced);
    m_reset = new QPushButton(tr("Reset"), m_advanced);
    for (QPushButton *button : {m_clear, m_reset}) {
        button->setMinimumSize(80, 20);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QPushButton{ border:1px solid #c8c9cd; }"));
    }
    // Radio buttons with the same parent exclude each other by default, so checking this one
    // unchecks the other two. onClickResetRule and resetPanel rely on that.
    m_eventRadio->setChecked(true);
    // The search kinds keep their whole captions; their lists take what is left.
    for (QRadioButton *radio : {m_eventRadio, m_atmRadio, m_intelligentRadio})
        radio->setSizePolicy(QSizePolicy::Minimum, radio->sizePolicy().verticalPolicy());
    // These stay in the layout, which gives hidden widgets no room, and their members stay valid
    // for buildSearchCond and resetPanel. The casts give the braced list one element type, which
    // the loop needs.
    for (QWidget *hidden : {static_cast<QWidget *>(cashLabel), static_cast<QWidget *>(m_amountEdit),
                            static_cast<QWidget *>(m_intelligentRadio), static_cast<QWidget *>(intellLabel),
                            static_cast<QWidget *>(m_ruleCombo)})
        hidden->hide();

    // Puts one or two widgets on a line; the second gets the stretch, so a list or edit takes the
    // width its caption leaves.
    auto row = [](QWidget *a, QWidget *b = nullptr) {
        auto *line = new QHBoxLayout;
        line->addWidget(a);
        if (b)
            line->addWidget(b, 1);
        return line;
    };
    auto *layout = new QVBoxLayout(m_advanced);
    layout->setSpacing(10);
    layout->addLayout(row(m_eventRadio, m_eventCombo));
    layout->addLayout(row(m_atmRadio));
    layout->addLayout(row(new QLabel(tr("Card"), m_advanced), m_cardEdit));
    layout->addLayout(row(cashLabel, m_amountEdit));
    layout->addLayout(row(m_intelligentRadio));
    layout->addLayout(row(intellLabel, m_ruleCombo));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_clear);
    buttons->addWidget(m_reset);
    buttons->addStretch();
    layout->addLayout(buttons);

    // The block stands above the Cut and Down buttons.
    m_buttonPaneLayout->insertWidget(0, m_advanced);
}

void DeviceVideoWidget::tell(const QString &text)
{
    ZMessageBox::showMessage(text, ZMessageBox::Ok);
}

void DeviceVideoWidget::resetTimes()
{
    SearchFormLook::resetToToday(m_startEdit, m_endEdit);
}

// ---------------------------------------------------------------------------
// Sections

void DeviceVideoWidget::showTree(bool organisation)
{
    SearchFormLook::showTree({m_orgTree, m_viewTree, m_orgTitle, m_viewTitle, m_orgSection, m_viewSection},
                             organisation);
    // 0 stands for the organisation tree and 1 for the view list. onClickSearchRecord branches on
    // this value, so switching sections has to go through here to keep the search in step with
    // what is shown.
    m_treeMode = organisation ? 0 : 1;
}

void DeviceVideoWidget::ExpandOrgTree()
{
    showTree(true);
}

// Closing one section opens the other, so one of the two trees stays on show and m_treeMode
// matches it.
void DeviceVideoWidget::CollapseOrgTree()
{
    showTree(false);
}

void DeviceVideoWidget::ExpandViewList()
{
    showTree(false);
}

void DeviceVideoWidget::CollapseViewList()
{
    showTree(true);
}

void DeviceVideoWidget::ExpandAdvanceCondition()
{
    m_advanced->show();
    // Set here as well as by a click on the title, because the constructor and resetPanel call
    // these two slots directly.
    m_advancedTitle->setExpanded(true);
}

void DeviceVideoWidget::CollapseAdvanceCondition()
{
    m_advanced->hide();
    m_advancedTitle->setExpanded(false);
}

// ---------------------------------------------------------------------------
// Calendar

HCalendarWidget *DeviceVideoWidget::calendar()
{
    // Made at its first pop-up: most openings of the page never ask for it.
    if (!m_calendar) {
        m_calendar = new HCalendarWidget(this);
        m_calendar->hide();
        connect(m_calendar, &HCalendarWidget::clicked, this, &DeviceVideoWidget::selectCurrentCalender);
    }
    return m_calendar;
}

// One calendar serves both edits. The target, 0 for start and 1 for end, is stored before the
// pop-up and read again in selectCurrentCalender when a date is picked.
void DeviceVideoWidget::popCalendar(int target)
{
    m_calendarTarget = target;
    SearchFormLook::popCalendar(calendar(), target == 0 ? m_startEdit : m_endEdit);
}

// Acts only when reached through a signal: in a direct call sender() is normally null and nothing
// pops up. popCalenderStop works the same way.
void DeviceVideoWidget::popCalenderStart()
{
    if (sender())
        popCalendar(0);
}

void DeviceVideoWidget::popCalenderStop()
{
    if (sender())
        popCalendar(1);
}

void DeviceVideoWidget::selectCurrentCalender(QDateTime date)
{
    // Hidden before the check, so that a refused date leaves the message alone on the screen and
    // the edit with its former value.
    calendar()->hide();
    // The search carries its times in 32 bits.
    if (date > SearchFormLook::lastSearchableTime()) {
        tell(tr("Time is not a valid time!"));
        return;
    }
    (m_calendarTarget == 0 ? m_startEdit : m_endEdit)->setDateTime(date);
}

void DeviceVideoWidget::hideCalendar()
{
    // Tests the member instead of calling calendar(), which would create the calendar just to hide
    // it.
    if (m_calendar)
        m_calendar->hide();
}

// Closes the pop-up on a press that reaches the panel itself; a press that a child widget accepts
// does not arrive here.
void DeviceVideoWidget::mousePressEvent(QMouseEvent *event)
{
    hideCalendar();
    QWidget::mousePressEvent(event);
}

void DeviceVideoWidget::onSlotCheckDateTimeValid(QString dateTime)
{
    SearchFormLook::resetIfInvalid(sender(), m_startEdit, m_endEdit, dateTime);
}

void DeviceVideoWidget::onSlotTreeDoubleClicked(QModelIndex)
{
}

// ---------------------------------------------------------------------------
// Search

bool DeviceVideoWidget::readTimes(QDateTime *start, QDateTime *end, const QString &endNotAfterStart)
{
    *start = QDateTime::fromString(m_startEdit->text(), SearchFormLook::editFormat());
    *end = QDateTime::fromString(m_endEdit->text(), SearchFormLook::editFormat());
    // When both times are invalid the focus is set twice and the end edit keeps it. The parsed
    // values are already written to start and end, so a caller may use them only after true.
    if (!start->isValid() || !end->isValid()) {
        if (!start->isValid())
            m_startEdit->setFocus(Qt::OtherFocusReason);
        if (!end->isValid())
            m_endEdit->setFocus(Qt::OtherFocusReason);
        tell(tr("Time is not a valid time!"));
        return false;
    }
    // Equal times are refused too: 08:00 to 08:00 is an empty range. The caller supplies the text,
    // as the two kinds of search word it differently.
    if (*end <= *start) {
        m_endEdit->setFocus(Qt::OtherFocusReason);
        tell(endNotAfterStart);
        return false;
    }
    return true;
}

// Returns 0 with out filled, or -1 after telling the operator why, with out untouched. Channels
// are checked before times, so with both wrong only the channel message appears. Called for the
// organisation tree; in view mode the channel list would stay empty.
int DeviceVideoWidget::buildSearchCond(QVariant &out)
{
    QList<ChannelDBInfo> channels;
    if (m_treeMode == 0) {
        m_orgTree->getCheckedChannels(channels, true);
        // A count equal to kMaxChannels still passes. The message spells out 36 as text, so the
        // two have to be changed together.
        if (channels.size() > kMaxChannels) {
            tell(tr("Unsupport great than 36 channels!"));
            return -1;
        }
        if (channels.isEmpty()) {
            tell(tr("Select channel,please!"));
            return -1;
        }
    }
    QDateTime start, end;
    if (!readTimes(&start, &end, tr("End time must be greater than start time!")))
        return -1;
    // A channel search has no limit on its span; only a view search keeps to
    // kMaxSearchDays.

    RecordSearchCond cond;
    cond.channelList = channels;
    cond.tmStart = int32_t(start.toSecsSinceEpoch());
    cond.tmEnd = int32_t(end.toSecsSinceEpoch());
    cond.nReserved1 = 1;
    cond.nSearchKind = 1;
    // Taken from the list whichever search kind is checked, so an ATM search carries the event
    // number as well.
    cond.nEventType = m_eventCombo->currentData().toInt();
    if (m_atmRadio->isChecked()) {
        // The card number is encoded for the system locale, and the limit counts bytes, not
        // characters. It leaves one byte of szCardNo for a terminator; the memcpy below writes
        // none, so that byte keeps what cond started with.
        const QByteArray card =
            encodeCut(m_cardEdit->text(), QTextCodec::codecForLocale(), int(sizeof cond.szCardNo) - 1);
        std::memcpy(cond.szCardNo, card.constData(), size_t(card.size()));
        // toInt gives 0 for an empty or non-numeric amount.
        cond.nAmount = m_amountEdit->text().toInt();
    }
    if (m_intelligentRadio->isChecked())
        cond.nRuleIndex = m_ruleCombo->currentIndex();
    out = QVariant::fromValue(cond);
    return 0;
}

void DeviceVideoWidget::onClickSearchRecord()
{
    // Sent before the checks, so the time line is told to reset even when the search is then
    // refused.
    emit signalResetTimelineHistory();
    // This check stands before the branch on m_treeMode, so it holds for view searches as well.
    if (m_atmRadio->isChecked() && m_cardEdit->text().isEmpty()) {
        m_cardEdit->setFocus(Qt::OtherFocusReason);
        tell(tr("Card can't be empty!"));
        return;
    }
    if (m_treeMode == 0) {
        QVariant cond;
        // On failure buildSearchCond has already told the operator, so nothing more is said here.
        if (buildSearchCond(cond) == 0)
            emit onSignalSearchRecord(cond);
        return;
    }
    if (!m_viewTree->currentItem()) {
        tell(tr("Select view,please!"));
        return;
    }
    QDateTime start, end;
    if (!readTimes(&start, &end, tr("End time must be greater than start time!!")))
        return;
    // daysTo counts changes of date, not hours: 1 May 23:00 to 2 May 01:00 counts as 1 although it
    // lasts two hours. A difference equal to kMaxSearchDays still passes.
    if (start.date().daysTo(end.date()) > kMaxSearchDays) {
        m_startEdit->setFocus(Qt::OtherFocusReason);
        tell(tr("Time between start and stop must less than 10 days!"));
        return;
    }
    QString view;
    // Only the view's text goes out; the times checked above are not part of the signal, so a
    // receiver has to get them elsewhere.
    m_viewTree->currentViewText(view);
    if (!view.isEmpty())
        emit planviewDoubleClicked(view);
}

// Serves both Clear and Reset, and does nothing when called directly without a sender. It puts
// back the event choice and the card number but leaves times, checked channels and the hidden
// fields; resetPanel goes further.
void DeviceVideoWidget::onClickResetRule()
{
    if (!sender())
        return;
    m_eventRadio->setChecked(true);
    m_eventCombo->setCurrentIndex(0);
    m_cardEdit->clear();
}

// ---------------------------------------------------------------------------
// Cut, Down and the download manager

void DeviceVideoWidget::onClickCutRecord()
{
    // Asked before the state flips, so a refused click leaves the caption and m_cutState as they
    // were.
    if (!DownloadFiles::checkDownloadRight())
        return;
    // One button starts and ends the cut: the first click sends true and shows "CutOk", the next
    // sends false and shows "Cut" again.
    m_cutState = !m_cutState;
    m_cut->setText(m_cutState ? tr("CutOk") : tr("Cut"));
    emit onSignalCutRecord(m_cutState);
}

// Puts the button back without sending onSignalCutRecord, so whoever calls it has to end cut mode
// on the time line separately.
void DeviceVideoWidget::resetCutButton()
{
    m_cutState = false;
    m_cut->setText(tr("Cut"));
}

void DeviceVideoWidget::onClickDownRecord()
{
    if (!DownloadFiles::checkDownloadRight())
        return;
    // Sent before the task list is read: directly connected receivers run first, and tasks they
    // add through newDownloadTask are counted below. It is sent as well when the click only closes
    // the manager.
    emit onSignalDownRecord();
    VideoDownloadWidget *manager = downloadManager();
    if (manager->isVisible()) {
        manager->hide();
        return;
    }
    // Brings the downloaded page up to date before its records() decide below whether there is
    // anything to show.
    manager->refreshDownloaded();
    QList<TaskDownInfo> queued;
    manager->taskList(queued);
    if (queued.isEmpty()) {
        // An empty list at 0 % told the operator nothing: say how a download
        // is made, and show only what was downloaded before, if anything.
        ZMessageBox::showMessage(tr("No period has been cut to download: press Cut, drag over the period on the "
                                    "time line, then press Down."),
                                 ZMessageBox::Ok);
        if (manager->downloadedPage()->records().isEmpty())
            return;
        // Page 1 holds finished downloads and is chosen when nothing is queued; page 0 holds the
        // running and waiting tasks.
        manager->setCurrentIndex(1);
    } else {
        manager->setCurrentIndex(0);
    }
    DownloadFiles::centreOnMainWindow(manager);
    manager->show();
}

VideoDownloadWidget *DeviceVideoWidget::downloadManager()
{
    // Made with the first download or the first look at the downloads.
    if (!m_download) {
        m_download = new VideoDownloadWidget(this);
        m_download->hide();
    }
    return m_download;
}

// Works before the manager was ever opened: it is then created hidden and takes the task, and Down
// shows it later.
void DeviceVideoWidget::newDownloadTask(TaskDownInfo &task)
{
    downloadManager()->addTask(task);
}

void DeviceVideoWidget::getDownloadTasks(QList<TaskDownInfo> &taskList)
{
    downloadManager()->taskList(taskList);
}

void DeviceVideoWidget::startDownloadTask()
{
    downloadManager()->downloadingPage()->onSlotStartAllDownTask();
}

// Returns the panel to its opening state, except that the search criteria end up closed, while the
// constructor leaves them open. showTree(true) also sets m_treeMode back, so the next search reads
// the checked channels.
void DeviceVideoWidget::resetPanel()
{
    m_orgTree->setChannelChecked(0, 0, 1, false);
    m_viewTree->clearSelection();
    resetTimes();
    m_cardEdit->clear();
    m_amountEdit->clear();
    m_eventRadio->setChecked(true);
    m_eventCombo->setCurrentIndex(0);
    m_ruleCombo->setCurrentIndex(0);
    showTree(true);
    CollapseAdvanceCondition();
    resetCutButton();
}
