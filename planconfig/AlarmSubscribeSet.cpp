/*
 * Edits what one channel's subscription accepts and writes the result to the subscription store
 * for that channel, its group or its device. setSubscribeData must run before the dialog is used,
 * as it supplies the node that save writes for and fills the rows. save collects the rows, builds
 * one record per target channel and hands them to the store in a single call. m_ended marks that
 * the outcome was reported, so that closing after a successful save does not count as a cancel
 * too.
 */
#include "AlarmSubscribeSet.h"

#include "AlarmParameterList.h"
#include "AlarmSubscribeManage.h"
#include "CDevManager.h"
#include "FramelessDrag.h"
#include "PlanConfigStyle.h"
#include "TextWidth.h"
#include "UserRights.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Carried as item data of the scope box and read back by save, so the choice does not depend on
// the entries' order or translation.
enum Scope { ThisChannel = 0, SameGroup = 1, SameDevice = 2 };

// State 1 marks the subscription as switched on, so saving also switches on a channel that had
// been off.
AlarmSubscribeDBInfo record(int deviceId, int way, int type, const QMap<int, AlarmParameterDBInfo> &parameters)
{
    AlarmSubscribeDBInfo info;
    info.deviceId = deviceId;
    info.way = way;
    info.type = type;
    info.state = 1;
    info.parameters = parameters;
    return info;
}

} // namespace

AlarmSubscribeSet::AlarmSubscribeSet()
    : ShadowPop(nullptr, true)
    , m_scroll(new QScrollArea(this))
    , m_list(new AlarmParameterList)
    , m_scope(new QComboBox(this))
    , m_save(new QPushButton(tr("Save"), this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
{
    new FramelessDrag(this, FramelessDrag::Anywhere);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(600, 400);

    m_scroll->setFrameShape(QFrame::NoFrame);
    // The list is created without a parent; the scroll area takes ownership of it here.
    m_scroll->setWidget(m_list);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical{width:10px;background:transparent;}"
        "QScrollBar::handle:vertical{background:rgba(0,0,0,25%);border-radius:4px;min-height:20px;}"
        "QScrollBar::handle:vertical:hover{background:rgba(0,0,0,50%);}"
        "QScrollBar::sub-line:vertical{height:9px;subcontrol-position:top;border-image:url(:/common/up);}"
        "QScrollBar::sub-line:vertical:hover{border-image:url(:/common/up_hover);}"
        "QScrollBar::add-line:vertical{height:9px;subcontrol-position:bottom;border-image:url(:/common/down);}"
        "QScrollBar::add-line:vertical:hover{border-image:url(:/common/down_hover);}"
        "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:rgba(0,0,0,10%);}"));

    m_scope->addItem(tr("This channel"), ThisChannel);
    m_scope->addItem(tr("Same group all channels"), SameGroup);
    m_scope->addItem(tr("Same device all channels"), SameDevice);
    TextWidth::fixSize(m_scope, 178, 24);
    m_save->setFixedSize(66, 24);
    m_cancel->setFixedSize(66, 24);
    // On the widgets themselves: set on the dialog, the rules reached the
    // buttons of every message box it owned.
    for (QPushButton *button : {m_save, m_cancel})
        button->setStyleSheet(QLatin1String(PlanConfigStyle::borderButton()));
    m_scope->setStyleSheet(QLatin1String(PlanConfigStyle::list()));

    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(18, 5, 18, 10);
    bottom->addWidget(new QLabel(tr("Apply"), this));
    bottom->addWidget(m_scope);
    bottom->addStretch();
    bottom->addWidget(m_save);
    bottom->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 40, 5, 5);
    layout->addWidget(m_scroll);
    layout->addLayout(bottom);

    connect(m_save, &QPushButton::clicked, this, &AlarmSubscribeSet::save);
    setMainButton(m_save);
    connect(m_cancel, &QPushButton::clicked, this, [this]() {
        reportCancel();
        close();
    });
    // Closing can also follow Cancel or a save, where reportCancel finds m_ended set and stays
    // silent.
    connect(this, &ShadowPop::signalClose, this, &AlarmSubscribeSet::reportCancel);
    fitToRows();
}

void AlarmSubscribeSet::fitToRows()
{
    // 600 pixels wide, wider where a row's captions, lists and buttons need
    // more (their lists grow to their longest entries).
    m_list->ensurePolished();
    // The margins take 5 + 5 pixels and 20 more are allowed beside the list, so rows of 570 give
    // exactly 600, and rows needing 640 give 670.
    const int rows = qMax(570, m_list->minimumSizeHint().width());
    m_list->resize(rows, m_list->height());
    const QMargins margins = layout()->contentsMargins();
    setFixedSize(qMax(600, rows + margins.left() + margins.right() + 20), 400);
}

void AlarmSubscribeSet::setSubscribeData(int rowId, const TreeNodeData &node)
{
    m_rowId = rowId;
    m_node = node;
    QList<AlarmSubscribeDBInfo> found;
    // Only the first match is edited. Without one, an empty record makes the list start with a
    // single default row.
    AlarmSubscribeManage::instance()->findSubscribes(found, node.nGroupId, node.nDevId, node.nWayNum, node.nType);
    m_list->setParameters(found.isEmpty() ? AlarmSubscribeDBInfo() : found.first(), node.nType);
    // The constructor measured an empty list; now that rows exist, their real width counts.
    fitToRows();
}

void AlarmSubscribeSet::save()
{
    if (!UserRights::check(UserRights::kPlanConfig))
        return;
    QMap<int, AlarmParameterDBInfo> parameters;
    // Keyed by alarm type: when two rows name the same type, the lower row's schedule replaces the
    // upper one's.
    for (const AlarmParameterDBInfo &parameter : m_list->parameters())
        parameters.insert(parameter.alarmType, parameter);
    // A row left at "Please select" is stored as type -1, which no alarm
    // ever has: saved, the channel would show "Subscribe" and take nothing.
    if (parameters.contains(-1)) {
        ZMessageBox::showMessage(tr("Choose an alarm type in every row: a row left at \"Please select\" "
                                    "subscribes to no alarm."),
                                 ZMessageBox::Ok);
        return;
    }

    // (group, record) pairs in the order they are stored.
    QList<QPair<int, AlarmSubscribeDBInfo>> writes;
    const int scope = m_scope->currentData().toInt();
    if (scope == ThisChannel) {
        writes.append({m_node.nGroupId, record(m_node.nDevId, m_node.nWayNum, m_node.nType, parameters)});
    } else if (scope == SameGroup) {
        GroupDBInfo group;
        CDevManager::instance()->GetGroup(m_node.nGroupId, &group);
        QList<ChannelDBInfo> channels;
        // Device 0 puts no device limit on the search, while the device scope below passes the
        // node's device and visits every group.
        group.channels(0, m_node.nType, channels);
        for (const ChannelDBInfo &channel : qAsConst(channels))
            writes.append({m_node.nGroupId, record(channel.myDevice, channel.waynum, m_node.nType, parameters)});
    } else {
        const QMap<int, GroupDBInfo> groups = CDevManager::instance()->GetGroupMap();
        for (const GroupDBInfo &group : groups) {
            QList<ChannelDBInfo> channels;
            // Each record is stored under the group its channel was found in, which need not be
            // the node's own group.
            group.channels(m_node.nDevId, m_node.nType, channels);
            for (const ChannelDBInfo &channel : qAsConst(channels))
                writes.append({group.groupId, record(channel.myDevice, channel.waynum, m_node.nType, parameters)});
        }
    }

    // On failure the dialog stays open with m_ended unset, so the rows can be saved again or
    // cancelled; signalSave still goes out so that the table shows what the store really holds.
    if (!AlarmSubscribeManage::instance()->saveSubscribes(writes)) {
        ZMessageBox::showMessage(tr("Failed to save the subscription!"), ZMessageBox::Ok);
        emit signalSave(m_rowId);
        return;
    }
    // Set before close, which could otherwise lead to a cancel being reported through signalClose.
    m_ended = true;
    emit signalSave(m_rowId);
    close();
}

void AlarmSubscribeSet::reportCancel()
{
    if (m_ended)
        return;
    m_ended = true;
    emit signalCancel(m_rowId);
}

void AlarmSubscribeSet::reject()
{
    // Reported before the base class ends the dialog; a signalClose that follows finds m_ended
    // set.
    reportCancel();
    ShadowPop::reject();
}

