/*
 * Shows devices or groups as top rows with their channels beneath, and keeps rows, ticks and
 * selection in step with the device manager and the user. Work is put off in two ways:
 * m_buildPending delays the whole build until the tree is shown or queried, and the model may keep
 * a top row folded, without channel rows, until ensureChannels() makes them. Manager notices and
 * user actions change the model, and the page hears of selections and ticks through signals. Code
 * that walks channels must therefore allow for an unbuilt tree and for folded rows.
 */
#include "DeviceTree.h"

#include "CCommon.h"
#include "DeviceTreeDelegate.h"
#include "DeviceTreeModel.h"
#include "DragText.h"
#include "TreeDrag.h"
#include "TreeStyle.h"

#include <QDrag>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSet>

#include <utility>

namespace {

constexpr int kMeasuredRows = 200;

} // namespace

DeviceTree::DeviceTree(QWidget *parent)
    : QTreeView(parent)
    , m_model(new DeviceTreeModel(this))
    , m_delegate(new DeviceTreeDelegate(this))
{
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setFocusPolicy(Qt::NoFocus);
    // Moves also arrive with no button held, which is why mouseMoveEvent() tests for the left one
    // before it starts a drag.
    setMouseTracking(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every row is one line: the view lays out thousands of rows without
    // measuring each.
    setUniformRowHeights(true);
    setModel(m_model);
    setItemDelegate(m_delegate);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Every change of a row's picture sizes the column again from the rows
    // measured: the shown rows and this many more, not a thousand, so the
    // cost of a live start or stop stays the same in a tree of any size.
    header()->setResizeContentsPrecision(kMeasuredRows);
    header()->setStretchLastSection(false);

    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    setFont(font);
    m_model->setGroupFont(font);
    setStyleSheet(TreeStyle::deviceTree());

    connect(this, &QAbstractItemView::doubleClicked, this, &DeviceTree::onItemDoubleClicked);
    connect(this, &QAbstractItemView::pressed, this, &DeviceTree::onItemPressed);
    connect(this, &QWidget::customContextMenuRequested, this, &DeviceTree::onCustomContextMenuRequested);
    connect(this, &QAbstractItemView::clicked, this, &DeviceTree::onItemClicked);
    connect(this, &QTreeView::expanded, this, &DeviceTree::onExpanded);
    connect(m_model, &DeviceTreeModel::channelsMade, this, &DeviceTree::onChannelsMade);

    if (CDevManager *devices = CDevManager::instance()) {
        connect(devices, &CDevManager::signalDeviceChange, this, &DeviceTree::slotDeviceChange);
        connect(devices, &CDevManager::signalGroupChange, this, &DeviceTree::slotGroupChange);
        connect(devices, &CDevManager::signalChannelStateChange, this, &DeviceTree::slotChannelStateChange);
    }
}

DeviceTree::~DeviceTree()
{
    // The model goes with the view's children, after this object is gone.
    disconnect(m_model, nullptr, this, nullptr);
    delete m_pendingDrag;
}

TreeNodeData DeviceTree::nodeData(const QModelIndex &index)
{
    return DeviceTreeModel::nodeDataOf(index);
}

QModelIndex DeviceTree::topIndex(int row) const
{
    return m_model->topIndex(row);
}

// --- building ---------------------------------------------------------------------

void DeviceTree::setShowType(DeviceTreeShow showType)
{
    if (showType == m_showType)
        return;
    m_showType = showType;
    // A hidden tree only empties itself and notes that a build is due. showEvent() or the first
    // query runs it; manager notices are dropped until then, since there are no rows for them to
    // change.
    if (m_buildWhenShown && !isVisible()) {
        m_hidden.clear();
        m_model->clear();
        m_buildPending = true;
        return;
    }
    build();
}

void DeviceTree::build()
{
    // Cleared before anything else: the calls below reach slotChannelStateChange() and
    // setCurrentChannel(), which would turn back or store the request again while the flag is set.
    m_buildPending = false;
    m_hidden.clear();
    // The model gets the type and the checks before rebuild(), which makes its rows from them.
    m_model->setShowType(m_showType);
    m_model->setCheckable(m_checkable);
    m_model->rebuild(m_foldAbove);
    // Only the first build that yields a row opens one. If the tree starts empty, the flag stays
    // unset and a later build opens its first row.
    if (!m_firstExpandDone && m_model->topCount() > 0) {
        ensureChannels(0);
        expand(topIndex(0));
        m_firstExpandDone = true;
    }
    if (m_buildWhenShown)
        followOpenStreams();
    // Replays the last channel requested before the build; an earlier request was overwritten by
    // it.
    if (m_currentPending) {
        m_currentPending = false;
        setCurrentChannel(m_pendingCurrent.nGroupId, m_pendingCurrent.nDevId, m_pendingCurrent.nWayNum,
                          m_pendingCurrent.nType);
    }
}

// A tree or a row built late shows the streams open now as a tree that
// followed their notices from the start would: the page's grid decides about
// a playing one.
void DeviceTree::followOpenStreams(const QModelIndex &onlyTop)
{
    CCommon *common = CCommon::instance();
    CDevManager *devices = CDevManager::instance();
    if (!followsChannelStates() || !common || !devices)
        return;
    // One channel may sit under several groups. It is asked about once, because
    // slotChannelStateChange() finds all its rows by itself.
    QSet<QPair<int, int>> asked;
    QList<QPair<QPair<int, int>, E_CHANNEL_STATE>> open;
    for (int i = 0; i < m_model->topCount(); ++i) {
        // An invalid onlyTop stands for all top rows.
        if (onlyTop.isValid() && onlyTop.row() != i)
            continue;
        const QModelIndex top = topIndex(i);
        for (int c = 0; c < m_model->rowCount(top); ++c) {
            const TreeNodeData data = m_model->nodeData(m_model->index(c, 0, top));
            const QPair<int, int> channel(data.nDevId, data.nWayNum);
            // Only rows of type 1 are asked about, the same type slotChannelStateChange() gives
            // these stream states to.
            if (data.nType != 1 || asked.contains(channel))
                continue;
            asked.insert(channel);
            if (!devices->IsDeviceOnline(data.nDevId))
                continue;
            int live = 0, playback = 0, recording = 0, talk = 0;
            common->GetChannelState(data.nDevId, data.nWayNum, 0, &live, &playback, &recording, &talk);
            // One state is reported for each channel, and the order decides which: a channel that
            // is both live and recording counts as playing.
            if (live == 1)
                open.append({channel, CHANNEL_STATE_PLAYING});
            else if (recording == 1)
                open.append({channel, CHANNEL_STATE_RECORDING});
            else if (talk == 1)
                open.append({channel, CHANNEL_STATE_TALKBACK});
        }
    }
    // Sent only after the walk, because the slot emits a signal whose receivers may change the
    // rows the loops are stepping through.
    for (const auto &stream : qAsConst(open))
        slotChannelStateChange(stream.first.first, stream.first.second, stream.second);
}

void DeviceTree::ensureBuilt()
{
    if (m_buildPending)
        build();
}

void DeviceTree::showEvent(QShowEvent *event)
{
    // Built before the base class handles the event, so the rows exist when the view first lays
    // itself out.
    ensureBuilt();
    QTreeView::showEvent(event);
}

void DeviceTree::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        m_delegate->forgetSizes();
    QTreeView::changeEvent(event);
}

void DeviceTree::setCheckable(bool checkable, bool syncDuplicates)
{
    // Both values are only stored here. build() hands m_checkable to the model, so this call
    // belongs before the setShowType() that builds the tree.
    m_checkable = checkable;
    m_syncDuplicates = syncDuplicates;
}

void DeviceTree::setDragEnabled(bool enabled)
{
    m_dragEnabled = enabled;
}

int DeviceTree::foldedRows() const
{
    return m_model->foldedRows();
}

void DeviceTree::ensureChannels(int row)
{
    m_model->makeChannels(row);
}

void DeviceTree::onExpanded(const QModelIndex &index)
{
    // Only a top row has channels to make, and the row number of a channel would name some
    // unrelated top row.
    if (index.isValid() && !index.parent().isValid())
        ensureChannels(index.row());
}

void DeviceTree::onChannelsMade(const QModelIndex &top)
{
    // Looks at the new row alone, as the rest of the tree has followed the notices already.
    followOpenStreams(top);
}

// --- following the device manager ---------------------------------------------------

int DeviceTree::removeTopRow(int row)
{
    const QModelIndex top = topIndex(row);
    if (!top.isValid())
        return -1;
    // Unticked by way of onItemClicked() while the row still exists, so that its channels, their
    // duplicates when these are synchronised, and the page all follow. The state is set to
    // unchecked first because onItemClicked() ignores a partly checked row.
    if (m_checkable && m_model->checkState(top) != Qt::Unchecked) {
        m_model->setCheckState(top, Qt::Unchecked);
        onItemClicked(top);
    }
    m_model->removeTop(row);
    // The number now belongs to the row that moved up, which callers use to select a neighbour or
    // to insert at the old place.
    return row;
}

void DeviceTree::slotDeviceChange(int nDev, int nMode)
{
    if (m_buildPending || !isDeviceType())
        return;
    // A device that logs in, drops out or is edited keeps its ticks and its
    // expansion; only a deleted one is unticked, and reported, as it goes.
    const int row = m_model->topRowOf(nDev);
    // Mode 2 is the deletion. If the device had no row here, nothing is selected or reported.
    if (nMode == 2) {
        const int index = removeTopRow(row);
        if (index < 0)
            return;
        // A FaceBoxes tree selects no neighbour and reports an empty node of type 4; other trees
        // do so only when no row is left.
        selectAndReport(m_showType != DeviceTreeShow::FaceBoxes ? rowNear(index) : QModelIndex(), 4);
        return;
    }
    if (row < 0) {
        m_model->insertTop(-1, nDev);
        return;
    }
    // When the model can refresh the row as it stands, its channels and ticks are untouched and
    // the page needs no notice.
    if (m_model->refreshDevice(row))
        return;
    // Counted before the row is removed or its channels are replaced, as the old number cannot be
    // found afterwards.
    const int before = m_model->tickedRows(row);
    DeviceDBInfo dev;
    CDevManager *devices = CDevManager::instance();
    if (!devices || !devices->GetDevice(nDev, &dev) || !m_model->acceptsDevice(dev.devclass)) {
        // Gone from this tree without a click: the page hears its ticks went.
        m_model->removeTop(row);
        if (before > 0)
            emitCheckedItems();
        return;
    }
    // The page is told only when the count differs: with 3 channels ticked before and 2 after,
    // because one has gone, it gets the new list.
    if (m_model->replaceDeviceChannels(row) != before)
        emitCheckedItems();
}

void DeviceTree::slotGroupChange(int nGroup, int nMode)
{
    if (m_buildPending || isDeviceType())
        return;
    // A group rebuilt because it changed (a device's login brings its
    // channels) stays open when it was: the operator who just opened it
    // would see the click undone.
    const int row = m_model->topRowOf(nGroup);
    // Read before the removal, which takes the expansion away with the row.
    const bool wasOpen = row >= 0 && isExpanded(topIndex(row));
    const int index = removeTopRow(row);
    if (m_model->insertTop(index, nGroup)) {
        // A group that had no row gives index -1 and is placed at the end: if there are 4 groups
        // after the insertion, it is row 3.
        const int at = index >= 0 ? index : m_model->topCount() - 1;
        // The key is compared so that only the group itself is reopened, not another one standing
        // at that place.
        if (wasOpen && nMode != 2 && m_model->topKey(at) == nGroup) {
            ensureChannels(at);
            expand(topIndex(at));
        }
    }
    selectAndReport(rowNear(index), 0);
}

QModelIndex DeviceTree::rowNear(int row) const
{
    // After a removal, row is the next neighbour, then comes the one above, then the first.
    // Removing row 4 of 5 leaves rows 0 to 3, so 4 fails and 3 is taken; -1 ends at row 0.
    for (const int candidate : {row, row - 1, 0}) {
        const QModelIndex index = topIndex(candidate);
        if (index.isValid())
            return index;
    }
    return QModelIndex();
}

void DeviceTree::selectAndReport(const QModelIndex &index, int emptyType)
{
    if (!index.isValid()) {
        // With nothing to select the page still gets a signal, carrying only the type and zero
        // ids, so it can drop what it showed.
        emit signalItemSeleted(DeviceTreeModel::makeData(emptyType, QString(), 0, 0, 0));
        return;
    }
    setCurrentIndex(index);
    emit signalItemSeleted(nodeData(index));
}

void DeviceTree::slotChannelStateChange(int nDev, int nWay, E_CHANNEL_STATE nState)
{
    if (m_buildPending || !followsChannelStates())
        return;
    // Receivers fill this map by reference, keyed by group, during the emit. A queued connection
    // would leave it empty when the loop below reads it.
    QMap<int, E_CHANNEL_STATE> playStates;
    if (nWay > 0 && nState == CHANNEL_STATE_PLAYING)
        emit signalGetPlayState(nDev, nWay, playStates);

    // A copy: receivers of the picture changes may change the tree.
    const QVector<QModelIndex> rows = m_model->channelRowsOf(nDev);
    // Collected first and set in one call, so no row changes while the others are still being
    // read.
    QVector<QPair<QModelIndex, int>> states;
    for (const QModelIndex &row : rows) {
        const TreeNodeData data = m_model->nodeData(row);
        // -1 stands for no change, and such a row is not passed to the model.
        int state = -1;
        // A way of -1 addresses the whole device, and all its rows take the state whatever their
        // type.
        if (nWay == -1) {
            state = nState;
        } else if (data.nWayNum == nWay) {
            switch (nState) {
            case CHANNEL_STATE_TALKBACK:
            case CHANNEL_STATE_RECORDING:
                if (data.nType == 1)
                    state = nState;
                break;
            case CHANNEL_STATE_PLAYING:
                // The same channel can play in one group and not in another. If the map holds only
                // group 3 as playing, the row in group 3 shows playing and the one in group 7
                // shows online.
                if (data.nType == 1)
                    state = playStates.value(data.nGroupId, CHANNEL_STATE_ONLINE);
                break;
            default:
                state = nState;
                break;
            }
        }
        if (state >= 0)
            states.append(qMakePair(row, state));
    }
    m_model->setChannelStates(states);
}

// --- checks -----------------------------------------------------------------------

void DeviceTree::onItemClicked(const QModelIndex &index)
{
    // A partly checked row has no single state to pass down to its channels, so a click on it
    // changes and reports nothing.
    if (!index.isValid() || !m_checkable || m_model->checkState(index) == Qt::PartiallyChecked)
        return;
    const Qt::CheckState state = m_model->checkState(index);
    const QModelIndex parent = index.parent();
    if (!parent.isValid()) {
        // A folded row has no channels that could take the tick, so they are made before the loop.
        ensureChannels(index.row());
        // Persistent: a tick passed on to duplicates may rebuild no row, but
        // the page that hears it may.
        const QPersistentModelIndex top(index);
        for (int c = 0; top.isValid() && c < m_model->rowCount(top); ++c) {
            const QModelIndex child = m_model->index(c, 0, top);
            m_model->setCheckState(child, state);
            if (m_syncDuplicates) {
                // setChannelChecked() visits this row as well, but finds the state already set and
                // leaves its top alone; only duplicates under other tops change.
                const TreeNodeData channel = m_model->nodeData(child);
                setChannelChecked(channel.nDevId, channel.nWayNum, channel.nType, state == Qt::Checked);
            }
        }
    } else {
        const TreeNodeData data = m_model->nodeData(index);
        // The clicked channel changed by itself, so its top is worked out again here; the call for
        // duplicates would see no change in it.
        updateParentCheckState(parent);
        if (m_syncDuplicates)
            setChannelChecked(data.nDevId, data.nWayNum, data.nType, state == Qt::Checked);
    }
    emitCheckedItems();
}

void DeviceTree::emitCheckedItems()
{
    QList<TreeNodeData> checked;
    for (int i = 0; i < m_model->topCount(); ++i) {
        const QModelIndex top = topIndex(i);
        const int children = m_model->rowCount(top);
        const Qt::CheckState state = m_model->checkState(top);
        if (state == Qt::Unchecked && children == 0)
            continue;
        // In a device tree a fully checked device is listed itself, ahead of its channels. A
        // partly checked one adds only its checked channels.
        if (state == Qt::Checked && m_model->showsDevices())
            checked.append(m_model->nodeData(top));
        for (int c = 0; c < children; ++c) {
            const QModelIndex child = m_model->index(c, 0, top);
            if (m_model->checkState(child) == Qt::Checked)
                checked.append(m_model->nodeData(child));
        }
    }
    emit signalItemChecked(checked);
}

void DeviceTree::updateParentCheckState(const QModelIndex &top)
{
    int checked = 0;
    const int count = m_model->rowCount(top);
    for (int c = 0; c < count; ++c) {
        if (m_model->checkState(m_model->index(c, 0, top)) == Qt::Checked)
            ++checked;
    }
    // The top follows its channels: 0 of 4 checked gives unchecked and closed, 2 of 4 partly
    // checked and open, 4 of 4 checked and open. A top without channels ends up unchecked.
    if (checked == 0) {
        m_model->setCheckState(top, Qt::Unchecked);
        collapse(top);
        return;
    }
    m_model->setCheckState(top, checked < count ? Qt::PartiallyChecked : Qt::Checked);
    expand(top);
}

void DeviceTree::setChannelChecked(int devId, int wayNum, int nodeType, bool checked)
{
    ensureBuilt();
    // Rows of a tree without checks carry no check state; giving them one
    // would draw check boxes.
    if (!m_checkable)
        return;
    // This call emits no signalItemChecked. onItemClicked() reports once at its end, and a page
    // that ticks through this method is not told of its own change.
    const Qt::CheckState state = checked ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < m_model->topCount(); ++i) {
        // A folded row has nothing ticked: it is built only to tick in it.
        if (m_model->isFolded(i)) {
            if (!checked || (devId > 0 && !m_model->holdsDevice(i, devId)))
                continue;
            ensureChannels(i);
        }
        const QModelIndex top = topIndex(i);
        // A devId of 0 or less addresses all channels, and each top visited is then worked out
        // again without comparing old and new ticks.
        bool changed = devId <= 0;
        for (int c = 0; c < m_model->rowCount(top); ++c) {
            const QModelIndex child = m_model->index(c, 0, top);
            if (devId <= 0) {
                m_model->setCheckState(child, state);
                continue;
            }
            const TreeNodeData data = m_model->nodeData(child);
            if (data.nDevId == devId && data.nWayNum == wayNum && data.nType == nodeType) {
                if (m_model->checkState(child) != state) {
                    m_model->setCheckState(child, state);
                    changed = true;
                }
                // The search stops at the first match in a top and goes on with the next top,
                // where the channel may appear again.
                break;
            }
        }
        // A top whose channels did not change keeps its state and stays open
        // or closed as the operator left it: closing it would move the rows
        // under the pointer between two clicks.
        if (changed)
            updateParentCheckState(top);
    }
}

void DeviceTree::getCheckedChannels(QList<ChannelDBInfo> &out, bool unique)
{
    ensureBuilt();
    out.clear();
    QSet<qint64> seen;
    for (int i = 0; i < m_model->topCount(); ++i) {
        const QModelIndex top = topIndex(i);
        // The top's state mirrors its channels, so an unchecked top has nothing to collect and is
        // skipped without a walk.
        if (m_model->checkState(top) == Qt::Unchecked)
            continue;
        for (int c = 0; c < m_model->rowCount(top); ++c) {
            const QModelIndex child = m_model->index(c, 0, top);
            if (m_model->checkState(child) != Qt::Checked)
                continue;
            const TreeNodeData data = m_model->nodeData(child);
            if (unique) {
                // Packs three numbers into one: device 12, way 3, type 1 give 120000031. Keys stay
                // distinct while the way is below 1000000 and the type below 10. The group is left
                // out, so a channel ticked in two groups is returned once, with the group met
                // first.
                const qint64 key = (qint64(data.nDevId) * 1000000 + data.nWayNum) * 10 + data.nType;
                if (seen.contains(key))
                    continue;
                seen.insert(key);
            }
            ChannelDBInfo channel;
            channel.myGroup = data.nGroupId;
            channel.name = m_model->text(child);
            channel.myDevice = data.nDevId;
            channel.waynum = data.nWayNum;
            channel.style = data.nType;
            out.append(channel);
        }
    }
}

void DeviceTree::getCheckedDevices(QList<int> &out)
{
    ensureBuilt();
    out.clear();
    // A group tree has no devices as top rows, so the list stays empty.
    if (!m_model->showsDevices())
        return;
    for (int i = 0; i < m_model->topCount(); ++i) {
        // A partly checked device counts as well, not only a fully checked one.
        if (m_model->checkState(topIndex(i)) != Qt::Unchecked)
            out.append(m_model->topKey(i));
    }
}

void DeviceTree::setCurrentChannel(int groupId, int devId, int wayNum, int nodeType)
{
    if (m_buildPending) {
        // Only stored for now, as there are no rows to search; build() makes the call again with
        // these ids.
        m_currentPending = true;
        m_pendingCurrent = DeviceTreeModel::makeData(nodeType, QString(), groupId, devId, wayNum);
        return;
    }
    // Cleared first, so that nothing is current when the channel is not found.
    setCurrentIndex(QModelIndex());
    for (int i = 0; i < m_model->topCount(); ++i) {
        if (m_model->nodeData(topIndex(i)).nGroupId != groupId)
            continue;
        ensureChannels(i);
        const QModelIndex top = topIndex(i);
        for (int c = 0; c < m_model->rowCount(top); ++c) {
            const QModelIndex child = m_model->index(c, 0, top);
            const TreeNodeData data = m_model->nodeData(child);
            if (data.nDevId == devId && data.nWayNum == wayNum && data.nType == nodeType) {
                setCurrentIndex(child);
                return;
            }
        }
        // Only the first top with this group id is searched, even when the channel is not in it.
        return;
    }
}

TreeNodeData DeviceTree::currentNodeData()
{
    ensureBuilt();
    return nodeData(currentIndex());
}

// --- search -------------------------------------------------------------------------

void DeviceTree::hideRow(const QModelIndex &index)
{
    // A row already hidden is not added again, so m_hidden lists only rows this method hid, each
    // once, and showAllItems() restores just those.
    if (isRowHidden(index.row(), index.parent()))
        return;
    setRowHidden(index.row(), index.parent(), true);
    m_hidden.append(index);
}

void DeviceTree::filterItems(const QString &key)
{
    ensureBuilt();
    // Rows are only hidden here, never shown again: a second key without showAllItems() in between
    // narrows the earlier result.
    for (int i = 0; i < m_model->topCount(); ++i) {
        const QModelIndex top = topIndex(i);
        const bool topMatches = m_model->text(top).contains(key, Qt::CaseInsensitive);
        if (m_model->isFolded(i)) {
            // The model can look for the name without making channel rows, so a folded row with no
            // match stays folded.
            if (!topMatches && !m_model->holdsChannelNamed(i, key)) {
                hideRow(top);
                continue;
            }
            ensureChannels(i);
        }
        bool childMatched = false;
        for (int c = 0; c < m_model->rowCount(top); ++c) {
            const QModelIndex child = m_model->index(c, 0, top);
            if (m_model->text(child).contains(key, Qt::CaseInsensitive))
                childMatched = true;
            else
                hideRow(child);
        }
        // A top that matches only by its own name stays visible while its channels are hidden: the
        // key "hall" leaves a group "Hall 1" with channels "A" and "B" standing alone.
        if (!childMatched && !topMatches)
            hideRow(top);
    }
}

void DeviceTree::showAllItems()
{
    // The list is emptied in the same step. Rows removed since the search have become invalid
    // indexes and are passed over, while moved ones are still found.
    const QList<QPersistentModelIndex> hidden = std::exchange(m_hidden, {});
    for (const QPersistentModelIndex &index : hidden) {
        if (index.isValid())
            setRowHidden(index.row(), index.parent(), false);
    }
}

// --- press, drag, double click ------------------------------------------------------------

void DeviceTree::mousePressEvent(QMouseEvent *event)
{
    // Remembered because the pressed and doubleClicked signals do not say which button was used.
    if (event->button() == Qt::RightButton)
        m_lastButton = 2;
    else if (event->button() == Qt::LeftButton)
        m_lastButton = 1;
    // Drops a drag left by a press that never moved. It must go before the base handler, which
    // emits pressed and so may prepare the new one.
    delete m_pendingDrag;
    QTreeView::mousePressEvent(event);
}

void DeviceTree::onItemPressed(const QModelIndex &index)
{
    const TreeNodeData data = nodeData(index);
    if (m_dragEnabled && m_lastButton == 1) {
        delete m_pendingDrag;
        const QString text = m_model->text(index);
        // Prepared at the press, while the row is known, but started only by a move with the left
        // button held; a plain click never runs it.
        m_pendingDrag = TreeDrag::create(this, DragText::deviceMimeData(data, text), m_model->icon(index), text);
    }
    setCurrentIndex(index);
    emit signalItemSeleted(data);
}

void DeviceTree::mouseMoveEvent(QMouseEvent *event)
{
    // Moves never reach the base view: the tree starts its own drags.
    if (m_pendingDrag && (event->buttons() & Qt::LeftButton)) {
        QDrag *drag = m_pendingDrag;
        // Taken out of the member before run(), so that a press or move handled meanwhile can
        // neither delete the drag nor start it twice.
        m_pendingDrag = nullptr;
        TreeDrag::run(drag);
    }
}

void DeviceTree::onItemDoubleClicked(const QModelIndex &index)
{
    if (m_lastButton == 2)
        return;
    emit signalLeftDoubleClick(nodeData(index));
}

void DeviceTree::onCustomContextMenuRequested(const QPoint &pos)
{
    const QModelIndex index = indexAt(pos);
    // Over empty space there is no row, and no menu is requested.
    if (index.isValid())
        emit signalContextMenuReq(nodeData(index));
}
