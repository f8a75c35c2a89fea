/*
 * Builds a search form from three stacked panes and turns its state into a RecordSearchCond. A
 * click on "Search" runs buildSearchCond, which checks node and times in turn and stops at the
 * first fault with a message; only a complete condition leaves through onSignalSearchRecord. The
 * form does no searching or saving itself: it reports to its owner by signals. Both time fields
 * share one calendar, and m_calendarForBegin remembers from the opening click to the pick which
 * field gets the date. The device tree and the view list take turns in the top pane, switched
 * through showTree.
 */
#include "LocalVideoWidget.h"

#include "ContentTitleWidget.h"
#include "DeviceTree.h"
#include "DownloadFiles.h"
#include "HCalendarWidget.h"
#include "PushButton.h"
#include "RecordSearchCond.h"
#include "SearchFormLook.h"
#include "TreeNodeData.h"
#include "VideoKeepToWidget.h"
#include "ViewWidget.h"
#include "ZMessageBox.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
} // namespace

LocalVideoWidget::LocalVideoWidget(QWidget *parent)
    : QWidget(parent)
{
    SearchFormLook::applyPanelStyle(this);
    // The three builders create the widgets that the connections and resetTimes below use, so this
    // call has to stay ahead of them.
    SearchFormLook::fixedSplitter(this, {buildTreePane(), buildConditionPane(), buildButtonPane()});

    m_calendar = new HCalendarWidget(this);
    m_calendar->hide();
    m_keep = new VideoKeepToWidget(this);
    m_keep->hide();

    connect(m_beginCalendar, &QPushButton::clicked, this, &LocalVideoWidget::onClickSelectDate);
    connect(m_endCalendar, &QPushButton::clicked, this, &LocalVideoWidget::onClickSelectDate);
    connect(m_calendar, &HCalendarWidget::clicked, this, &LocalVideoWidget::selectCurrentCalender);
    connect(m_search, &QPushButton::clicked, this, &LocalVideoWidget::onClickSearchRecord);
    connect(m_save, &QPushButton::clicked, this, &LocalVideoWidget::onClickSaveRecord);
    connect(m_down, &QPushButton::clicked, this, &LocalVideoWidget::onClickDownRecord);
    connect(m_viewTree, &ViewWidget::planviewDoubleClicked, this, &LocalVideoWidget::planviewDoubleClicked);
    connect(m_viewTree, &ViewWidget::currentSelectPlanviewId, this, &LocalVideoWidget::currentSelectPlanviewId);
    connect(m_video, &QRadioButton::clicked, this, &LocalVideoWidget::onSlotClickedButton);
    connect(m_picture, &QRadioButton::clicked, this, &LocalVideoWidget::onSlotClickedButton);
    connect(m_orgTitle, &ContentTitleWidget::ExpandContent, this, &LocalVideoWidget::ExpandOrgTree);
    connect(m_orgTitle, &ContentTitleWidget::CollapseContent, this, &LocalVideoWidget::CollapseOrgTree);
    // Collapsing the view list is queued: the sections are switched from the event loop, after the
    // title widget's own handler has returned, and not in the middle of its signal.
    connect(m_viewTitle, &ContentTitleWidget::ExpandContent, this, &LocalVideoWidget::ExpandViewList);
    connect(m_viewTitle, &ContentTitleWidget::CollapseContent, this, &LocalVideoWidget::CollapseViewList,
            Qt::QueuedConnection);

    resetTimes();
}

LocalVideoWidget::~LocalVideoWidget()
{
    // Deleting a child here is no double delete: a QObject takes itself off its parent's list, so
    // the base destructor no longer finds the calendar.
    delete m_calendar;
}

// The pane is made without a parent, like the other two, and the constructor hands it to the
// splitter set-up. The form starts with the device tree alone: both titles and the view list are
// hidden until showTree changes that.
QWidget *LocalVideoWidget::buildTreePane()
{
    auto *pane = new QWidget;
    pane->setFixedHeight(250);
    pane->setStyleSheet(QStringLiteral("background-color:#f2f6fc"));
    auto *layout = new QVBoxLayout(pane);
    layout->setSpacing(2);
    layout->setContentsMargins(0, 0, 0, 0);

    m_orgSection = new QWidget(pane);
    auto *org = new QVBoxLayout(m_orgSection);
    org->setContentsMargins(5, 5, 5, 5);
    m_orgTitle = new ContentTitleWidget(m_orgSection);
    m_orgTitle->titleLabel()->setText(tr("Org Tree"));
    m_orgTitle->hide();
    m_orgTree = new DeviceTree(m_orgSection);
    // The local tab is not the first one shown: the items wait for it.
    m_orgTree->setBuildWhenShown(true);
    m_orgTree->setShowType(DeviceTreeShow::GroupsWithVideo);
    org->addWidget(m_orgTitle);
    org->addWidget(m_orgTree);

    m_viewSection = new QWidget(pane);
    auto *view = new QVBoxLayout(m_viewSection);
    view->setContentsMargins(0, 0, 0, 0);
    m_viewTitle = new ContentTitleWidget(m_viewSection);
    m_viewTitle->titleLabel()->setText(tr("View List"));
    m_viewTitle->hide();
    m_viewTree = new ViewWidget(m_viewSection);
    m_viewTree->hide();
    view->addWidget(m_viewTitle);
    view->addWidget(m_viewTree);

    layout->addWidget(m_orgSection);
    layout->addWidget(m_viewSection);
    return pane;
}

QWidget *LocalVideoWidget::buildConditionPane()
{
    auto *pane = new QWidget;
    pane->setFixedHeight(150);
    m_beginEdit = SearchFormLook::timeEdit(pane);
    m_endEdit = SearchFormLook::timeEdit(pane);
    m_beginCalendar = SearchFormLook::calendarButton(pane);
    m_endCalendar = SearchFormLook::calendarButton(pane);
    // Radio buttons with the same parent exclude each other, so both must stay children of this
    // pane. Checking one unchecks the other, and the code can test m_picture alone to know the
    // kind.
    m_video = new QRadioButton(tr("Video"), pane);
    m_picture = new QRadioButton(tr("Picture"), pane);
    m_video->setChecked(true);
    m_search = new QPushButton(tr("Search"), pane);
    m_search->setCursor(Qt::PointingHandCursor);
    m_search->setMinimumSize(170, 20);
    SearchFormLook::styleSearchButton(m_search);

    auto *grid = new QGridLayout;
    grid->setSpacing(5);
    grid->addWidget(new QLabel(tr("Begin Time:"), pane), 0, 0);
    grid->addWidget(m_beginEdit, 0, 1);
    grid->addWidget(m_beginCalendar, 0, 2);
    grid->addWidget(new QLabel(tr("End Time:"), pane), 1, 0);
    grid->addWidget(m_endEdit, 1, 1);
    grid->addWidget(m_endCalendar, 1, 2);
    auto *options = new QHBoxLayout;
    options->setSpacing(10);
    options->addWidget(m_video);
    options->addWidget(m_picture);
    options->addStretch();
    auto *layout = new QVBoxLayout(pane);
    layout->addLayout(grid);
    layout->addLayout(options);
    layout->addWidget(m_search);
    return pane;
}

QWidget *LocalVideoWidget::buildButtonPane()
{
    auto *pane = new QWidget;
    m_save = SearchFormLook::pictureButton(pane, QStringLiteral(":/iconButton/save"), tr("Save"));
    m_down = SearchFormLook::pictureButton(pane, QStringLiteral(":/iconButton/cunchu"), tr("Down"));
    m_down->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_down);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(pane);
    layout->addStretch();
    layout->addLayout(buttons);
    layout->addSpacing(20);
    return pane;
}

void LocalVideoWidget::tell(const QString &text)
{
    ZMessageBox::showMessage(text, ZMessageBox::Ok);
}

void LocalVideoWidget::resetTimes()
{
    SearchFormLook::resetToToday(m_beginEdit, m_endEdit);
}

// ---------------------------------------------------------------------------
// Condition

int LocalVideoWidget::buildSearchCond(QVariant &out)
{
    // The checks run from node to times, and each failure returns at once, so the operator gets
    // one message at a time. The out argument is written only on success; after -1 it still holds
    // what the caller put in.
    const TreeNodeData node = m_orgTree->currentNodeData();
    // Type 1 is the node type accepted as a channel; a search cannot start from any other node.
    if (node.nType != 1) {
        tell(tr("Select channel,please!"));
        return -1;
    }
    if (m_beginEdit->text().isEmpty() || m_endEdit->text().isEmpty()) {
        m_beginEdit->setFocus(Qt::OtherFocusReason);
        tell(tr("Setup time,please!"));
        return -1;
    }
    // The times are read back from the shown text, so the format here has to match the one the
    // fields display, or the parse yields an invalid time.
    const QDateTime begin = QDateTime::fromString(m_beginEdit->text(), SearchFormLook::editFormat());
    const QDateTime end = QDateTime::fromString(m_endEdit->text(), SearchFormLook::editFormat());
    // The focus goes to the field that failed; when both fail it goes to the end field.
    if (!begin.isValid() || !end.isValid()) {
        (end.isValid() ? m_beginEdit : m_endEdit)->setFocus(Qt::OtherFocusReason);
        tell(tr("Time is not a valid time!"));
        return -1;
    }
    // Equal times are refused too: 08:00:00 to 08:00:00 is an empty range, while 08:00:00 to
    // 08:00:01 passes.
    if (begin >= end) {
        m_endEdit->setFocus(Qt::OtherFocusReason);
        tell(tr("End time must be greater than start time!"));
        return -1;
    }
    RecordSearchCond cond;
    cond.nDevId = node.nDevId;
    cond.nChannel = node.nWayNum;
    // Whole seconds since 1970, narrowed to 32 bits; the largest value that fits is 2147483647,
    // which is 03:14:07 UTC on 19 January 2038.
    cond.tmStart = int32_t(begin.toSecsSinceEpoch());
    cond.tmEnd = int32_t(end.toSecsSinceEpoch());
    cond.nReserved1 = 1;
    // The numbers agree with LocalInfoWidget::Kind, where 1 is Recordings and 2 is Pictures;
    // change both together.
    cond.nSearchKind = m_picture->isChecked() ? 2 : 1;
    out = QVariant::fromValue(cond);
    return 0;
}

void LocalVideoWidget::onClickSearchRecord()
{
    QVariant cond;
    // On -1 the operator has already been told why, so nothing more is shown and no signal goes
    // out.
    if (buildSearchCond(cond) == 0)
        emit onSignalSearchRecord(cond);
}

void LocalVideoWidget::onClickSaveRecord()
{
    // The selection lives in the result list and not in this form, so the click is just passed on.
    emit onSignalSaveRecord();
}

void LocalVideoWidget::onClickDownRecord()
{
}

void LocalVideoWidget::onSlotTreeDoubleClicked(QModelIndex)
{
}

int LocalVideoWidget::isPhotoMode() const
{
    return m_picture->isChecked() ? kPhotoMode : 0;
}

void LocalVideoWidget::onSlotClickedButton()
{
    // The slot serves both radio buttons and tells them apart by sender(), so it has to run from a
    // signal: called directly it emits nothing. A click on the button already checked emits its
    // signal again.
    QObject *from = sender();
    if (from == m_video && m_video->isChecked())
        emit signalShowVideoModel();
    else if (from == m_picture && m_picture->isChecked())
        emit signalShowPhotoModel();
}

void LocalVideoWidget::resetPanel()
{
    m_orgTree->setShowType(DeviceTreeShow::GroupsWithVideo);
    m_viewTree->clearSelection();
    resetTimes();
    m_video->setChecked(true);
    // setChecked does not raise clicked, so onSlotClickedButton is not run by the line above and
    // the mode signal has to be sent by hand.
    emit signalShowVideoModel();
}

// ---------------------------------------------------------------------------
// Calendar

void LocalVideoWidget::onClickSelectDate()
{
    // Any sender but the end button counts as the begin button, and so does a direct call, where
    // sender() is null.
    m_calendarForBegin = sender() != m_endCalendar;
    SearchFormLook::popCalendar(m_calendar, m_calendarForBegin ? m_beginEdit : m_endEdit);
}

void LocalVideoWidget::selectCurrentCalender(QDateTime date)
{
    // The calendar closes before the check, so it is gone when the message appears. A refused date
    // leaves the field as it was.
    m_calendar->hide();
    // The search carries its times in 32 bits.
    if (date > SearchFormLook::lastSearchableTime()) {
        tell(tr("Time is not a valid time!"));
        return;
    }
    (m_calendarForBegin ? m_beginEdit : m_endEdit)->setDateTime(date);
}

void LocalVideoWidget::hideCalendar()
{
    m_calendar->hide();
}

void LocalVideoWidget::mousePressEvent(QMouseEvent *event)
{
    // Reached by presses on the panel itself and by those its child widgets ignore and pass up; a
    // press that a child accepts does not close the calendar.
    hideCalendar();
    QWidget::mousePressEvent(event);
}

void LocalVideoWidget::onSlotCheckDateTimeValid(QString dateTime)
{
    // The helper is given the object whose signal started this slot, so the slot is meant to be
    // connected and not called directly.
    SearchFormLook::resetIfInvalid(sender(), m_beginEdit, m_endEdit, dateTime);
}

// ---------------------------------------------------------------------------
// Sections and kept clips

void LocalVideoWidget::showTree(bool organisation)
{
    // True stands for the device tree and false for the view list. The four title slots come down
    // to this one flag: collapsing one section opens the other, so CollapseOrgTree does the same
    // as ExpandViewList.
    SearchFormLook::showTree({m_orgTree, m_viewTree, m_orgTitle, m_viewTitle, m_orgSection, m_viewSection},
                             organisation);
}

void LocalVideoWidget::ExpandOrgTree()
{
    showTree(true);
}

void LocalVideoWidget::CollapseOrgTree()
{
    showTree(false);
}

void LocalVideoWidget::ExpandViewList()
{
    showTree(false);
}

void LocalVideoWidget::CollapseViewList()
{
    showTree(true);
}

// The kept-clip window lists what was saved, so it opens when a save adds a clip.
void LocalVideoWidget::onSlotRefreshKeepList()
{
    // The list is refreshed and the window placed before it is shown, so it does not appear with
    // old rows or in its former place. The raise matters when the window is already open behind
    // another one.
    m_keep->freshData();
    DownloadFiles::centreOnMainWindow(m_keep);
    m_keep->show();
    m_keep->raise();
}
