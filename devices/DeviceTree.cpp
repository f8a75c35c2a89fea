#include "DeviceTree.h"

#include "CCommon.h"
#include "DeviceTreeItem.h"
#include "DragText.h"
#include "TreeDrag.h"
#include "TreeStyle.h"

#include <QDrag>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSet>

#include <memory>

namespace {

constexpr int kGroupTextWidth = 114;

QString channelName(const QString &device, int nodeType, int n)
{
    return device + (nodeType == 2 ? QStringLiteral("-alarm") : QStringLiteral("-")) + QString::number(n);
}

TreeNodeData makeData(int type, const QString &name, int groupId, int devId, int wayNum)
{
    TreeNodeData data;
    data.nType = type;
    data.strName = name;
    data.nGroupId = groupId;
    data.nDevId = devId;
    data.nWayNum = wayNum;
    return data;
}

} // namespace

DeviceTree::DeviceTree(QWidget *parent)
    : QTreeWidget(parent)
    , m_iconChannelOffline(QStringLiteral(":/deviceTree/channel_offline"))
    , m_iconChannel(QStringLiteral(":/deviceTree/channel"))
    , m_iconTalk(QStringLiteral(":/deviceTree/istalk"))
    , m_iconPlay(QStringLiteral(":/deviceTree/play"))
    , m_iconRecord(QStringLiteral(":/deviceTree/record"))
    , m_iconGroup(QStringLiteral(":/deviceTree/group"))
    , m_iconDvr(QStringLiteral(":/deviceTree/device_dvr"))
    , m_iconDevice(QStringLiteral(":/deviceTree/device"))
    , m_iconFace(QStringLiteral(":/deviceTree/device_face"))
    , m_iconAlarmOffline(QStringLiteral(":/common/alarm_channel"))
    , m_iconAlarmOnline(QStringLiteral(":/common/alarm_channel"))
{
    TreeNodeData::registerMetaTypes();

    setColumnCount(3);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);

    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    setFont(font);
    setStyleSheet(TreeStyle::deviceTree());

    connect(this, &QTreeWidget::itemDoubleClicked, this, &DeviceTree::onItemDoubleClicked);
    connect(this, &QTreeWidget::itemPressed, this, &DeviceTree::onItemPressed);
    connect(this, &QWidget::customContextMenuRequested, this, &DeviceTree::onCustomContextMenuRequested);
    connect(this, &QTreeWidget::itemClicked, this, &DeviceTree::onItemClicked);

    if (CDevManager *devices = CDevManager::instance()) {
        connect(devices, &CDevManager::signalDeviceChange, this, &DeviceTree::slotDeviceChange);
        connect(devices, &CDevManager::signalGroupChange, this, &DeviceTree::slotGroupChange);
        connect(devices, &CDevManager::signalChannelStateChange, this, &DeviceTree::slotChannelStateChange);
    }
}

DeviceTree::~DeviceTree()
{
    delete m_pendingDrag;
}

TreeNodeData DeviceTree::nodeData(const QTreeWidgetItem *item)
{
    if (const auto *own = dynamic_cast<const DeviceTreeItem *>(item))
        return own->nodeData();
    return item ? TreeNodeData::fromVariant(item->data(0, Qt::UserRole)) : TreeNodeData();
}

const TreeNodeData &DeviceTree::ownData(const QTreeWidgetItem *item)
{
    static const TreeNodeData none;
    const auto *own = dynamic_cast<const DeviceTreeItem *>(item);
    return own ? own->nodeData() : none;
}

// --- what a show type holds ---------------------------------------------------

bool DeviceTree::acceptsDevice(int devclass) const
{
    switch (m_showType) {
    case 1:
        return devclass == 1 || devclass == 3;
    case 2:
        return devclass == 2;
    case 3:
    case 4:
        return devclass == 3;
    case 5:
        return devclass == 4;
    default:
        return true;
    }
}

bool DeviceTree::acceptsChannel(int nodeType) const
{
    switch (nodeType) {
    case 1:
        return m_showType == 1 || m_showType == 4 || m_showType == 6 || m_showType == 8;
    case 2:
        return m_showType == 1 || m_showType == 7 || m_showType == 8;
    case 3:
        return m_showType == 2;
    default:
        return false;
    }
}

const QIcon &DeviceTree::channelIcon(int nodeType, int state) const
{
    switch (state) {
    case CHANNEL_STATE_OFFLINE:
        return nodeType == 2 ? m_iconAlarmOffline : m_iconChannelOffline;
    case CHANNEL_STATE_ONLINE:
        return nodeType == 2 ? m_iconAlarmOnline : m_iconChannel;
    case CHANNEL_STATE_TALKBACK:
        return m_iconTalk;
    case CHANNEL_STATE_PLAYING:
        return m_iconPlay;
    case CHANNEL_STATE_RECORDING:
        return m_iconRecord;
    default:
        return m_iconChannel;
    }
}

const QIcon &DeviceTree::deviceIcon(const DeviceDBInfo &dev) const
{
    if (dev.videoInNum == 1)
        return m_iconDevice;
    return dev.devclass == 3 ? m_iconFace : m_iconDvr;
}

// --- building ---------------------------------------------------------------------

void DeviceTree::setShowType(int showType)
{
    if (showType == m_showType)
        return;
    m_showType = showType;
    if (m_buildWhenShown && !isVisible()) {
        clear();
        m_buildPending = true;
        return;
    }
    build();
}

void DeviceTree::build()
{
    m_buildPending = false;
    slotDeviceRefresh();
    slotGroupRefresh();
    if (!m_firstExpandDone && topLevelItemCount() > 0) {
        topLevelItem(0)->setExpanded(true);
        m_firstExpandDone = true;
    }
    if (m_buildWhenShown)
        followOpenStreams();
    if (m_currentPending) {
        m_currentPending = false;
        setCurrentChannel(m_pendingCurrent.nGroupId, m_pendingCurrent.nDevId, m_pendingCurrent.nWayNum,
                          m_pendingCurrent.nType);
    }
}

// A tree built late shows the streams open now as a tree that followed their
// notices from the start would: the page's grid decides about a playing one.
void DeviceTree::followOpenStreams()
{
    CCommon *common = CCommon::instance();
    CDevManager *devices = CDevManager::instance();
    if (!followsChannelStates() || !common || !devices)
        return;
    QSet<QPair<int, int>> asked;
    QList<QPair<QPair<int, int>, E_CHANNEL_STATE>> open;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem *top = topLevelItem(i);
        for (int c = 0; c < top->childCount(); ++c) {
            const TreeNodeData &data = ownData(top->child(c));
            const QPair<int, int> channel(data.nDevId, data.nWayNum);
            if (data.nType != 1 || asked.contains(channel))
                continue;
            asked.insert(channel);
            if (!devices->IsDeviceOnline(data.nDevId))
                continue;
            int live = 0, playback = 0, recording = 0, talk = 0;
            common->GetChannelState(data.nDevId, data.nWayNum, 0, &live, &playback, &recording, &talk);
            if (live == 1)
                open.append({channel, CHANNEL_STATE_PLAYING});
            else if (recording == 1)
                open.append({channel, CHANNEL_STATE_RECORDING});
            else if (talk == 1)
                open.append({channel, CHANNEL_STATE_TALKBACK});
        }
    }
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
    ensureBuilt();
    QTreeWidget::showEvent(event);
}

void DeviceTree::setCheckable(bool checkable, bool syncDuplicates)
{
    m_checkable = checkable;
    m_syncDuplicates = syncDuplicates;
}

void DeviceTree::setDragEnabled(bool enabled)
{
    m_dragEnabled = enabled;
}

QTreeWidgetItem *DeviceTree::newItem(const TreeNodeData &data, const QString &text, const QIcon &icon) const
{
    auto *item = new DeviceTreeItem(data);
    item->setText(0, text);
    item->setIcon(0, icon);
    if (m_checkable) {
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    } else {
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    return item;
}

bool DeviceTree::addChannelItem(QTreeWidgetItem *parent, const TreeNodeData &data, int state)
{
    if (!acceptsChannel(data.nType))
        return false;
    parent->addChild(newItem(data, data.strName, channelIcon(data.nType, state)));
    return true;
}

QTreeWidgetItem *DeviceTree::buildDeviceItem(const DeviceDBInfo &dev)
{
    QTreeWidgetItem *item =
        newItem(makeData(4, dev.name, dev.myGroup, dev.deviceId, 0), dev.name, deviceIcon(dev));
    // Per channel state is not asked for here: a device row follows its login.
    const int state = dev.loginState == 1 ? CHANNEL_STATE_ONLINE : CHANNEL_STATE_OFFLINE;
    const struct
    {
        int nodeType;
        int count;
    } kinds[] = {{1, dev.videoInNum}, {3, dev.videoOutNum}, {2, dev.alarmInNum}};
    for (const auto &kind : kinds) {
        if (!acceptsChannel(kind.nodeType))
            continue;
        for (int n = 1; n <= kind.count; ++n) {
            addChannelItem(item,
                           makeData(kind.nodeType, channelName(dev.name, kind.nodeType, n), dev.myGroup,
                                    dev.deviceId, n),
                           state);
        }
    }
    return item;
}

int DeviceTree::groupChannelState(const DeviceDBInfo *dev, const ChannelDBInfo &channel) const
{
    if (!dev || dev->loginState != 1)
        return CHANNEL_STATE_OFFLINE;
    // Only a video channel has streams to ask about; the module would answer
    // for the video channel of the same number.
    if (channel.style != 1)
        return CHANNEL_STATE_ONLINE;
    CCommon *common = CCommon::instance();
    if (!common)
        return CHANNEL_STATE_ONLINE;
    int live = 0, playback = 0, recording = 0, talk = 0;
    common->GetChannelState(dev->deviceId, channel.waynum, 0, &live, &playback, &recording, &talk);
    if (live == 1)
        return CHANNEL_STATE_PLAYING;
    if (recording == 1)
        return CHANNEL_STATE_RECORDING;
    if (talk == 1)
        return CHANNEL_STATE_TALKBACK;
    return CHANNEL_STATE_ONLINE;
}

QTreeWidgetItem *DeviceTree::buildGroupItem(const GroupDBInfo &group)
{
    const QString text = fontMetrics().elidedText(group.name, Qt::ElideRight, kGroupTextWidth);
    QTreeWidgetItem *item = newItem(makeData(0, group.name, group.groupId, 0, 0), text, m_iconGroup);
    CDevManager *devices = CDevManager::instance();
    for (auto it = group.channelMap.cbegin(); it != group.channelMap.cend(); ++it) {
        DeviceDBInfo dev;
        const bool known = devices && devices->GetDevice(it.key(), &dev);
        for (const ChannelDBInfo &channel : it.value()) {
            if (!acceptsChannel(channel.style))
                continue;
            addChannelItem(item, makeData(channel.style, channel.name, group.groupId, it.key(), channel.waynum),
                           groupChannelState(known ? &dev : nullptr, channel));
        }
    }
    return item;
}

void DeviceTree::addDeviceItem(const DeviceDBInfo &dev, int index)
{
    if (!acceptsDevice(dev.devclass))
        return;
    QTreeWidgetItem *item = buildDeviceItem(dev);
    if (index < 0)
        addTopLevelItem(item);
    else
        insertTopLevelItem(index, item);
}

void DeviceTree::addGroupItem(const GroupDBInfo &group, int index)
{
    QTreeWidgetItem *item = buildGroupItem(group);
    if (index < 0)
        addTopLevelItem(item);
    else
        insertTopLevelItem(index, item);
}

void DeviceTree::slotDeviceRefresh()
{
    if (!isDeviceType(m_showType))
        return;
    clear();
    CDevManager *devices = CDevManager::instance();
    if (!devices)
        return;
    const QMap<int, DeviceDBInfo> table = devices->GetDeviceMap();
    QList<QTreeWidgetItem *> items;
    items.reserve(table.size());
    for (const DeviceDBInfo &dev : table) {
        if (acceptsDevice(dev.devclass))
            items.append(buildDeviceItem(dev));
    }
    addTopLevelItems(items);
}

void DeviceTree::slotGroupRefresh()
{
    if (isDeviceType(m_showType))
        return;
    clear();
    CDevManager *devices = CDevManager::instance();
    if (!devices)
        return;
    const QMap<int, GroupDBInfo> table = devices->GetGroupMap();
    QList<QTreeWidgetItem *> items;
    items.reserve(table.size());
    for (const GroupDBInfo &group : table)
        items.append(buildGroupItem(group));
    addTopLevelItems(items);
}

// --- following the device manager ---------------------------------------------------

int DeviceTree::removeTopItem(QTreeWidgetItem *item)
{
    if (!item)
        return -1;
    if (m_checkable && (item->flags() & Qt::ItemIsUserCheckable) && item->checkState(0) != Qt::Unchecked) {
        item->setCheckState(0, Qt::Unchecked);
        onItemClicked(item, 0);
    }
    const int index = indexOfTopLevelItem(item);
    delete takeTopLevelItem(index);
    return index;
}

int DeviceTree::removeDeviceItem(int devId)
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = topLevelItem(i);
        if (ownData(item).nDevId == devId)
            return removeTopItem(item);
    }
    return -1;
}

int DeviceTree::removeGroupItem(int groupId)
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = topLevelItem(i);
        if (ownData(item).nGroupId == groupId)
            return removeTopItem(item);
    }
    return -1;
}

void DeviceTree::slotDeviceChange(int nDev, int nMode)
{
    if (m_buildPending || !isDeviceType(m_showType))
        return;
    // A device that logs in, drops out or is edited keeps its ticks and its
    // expansion; only a deleted one is unticked, and reported, as it goes.
    if (nMode != 2 && refreshDeviceItem(nDev))
        return;
    RowChecks kept;
    const int index = nMode == 2 ? removeDeviceItem(nDev) : takeDeviceItem(nDev, &kept);
    DeviceDBInfo dev;
    CDevManager *devices = CDevManager::instance();
    if (devices && devices->GetDevice(nDev, &dev))
        addDeviceItem(dev, index);
    if (nMode != 2) {
        QTreeWidgetItem *item = index >= 0 ? topLevelItem(index) : nullptr;
        const int restored = ownData(item).nDevId == nDev ? restoreChecks(item, kept) : 0;
        if (restored != kept.checked)
            emitCheckedItems();
        return;
    }
    if (index < 0)
        return;
    selectAndReport(m_showType != 3 ? itemNear(index) : nullptr, 4);
}

// Rewrites the device's row in place when it keeps the same channels, so that
// the view redraws that row only instead of laying out the whole tree again.
bool DeviceTree::refreshDeviceItem(int devId)
{
    DeviceDBInfo dev;
    CDevManager *devices = CDevManager::instance();
    if (!devices || !devices->GetDevice(devId, &dev) || !acceptsDevice(dev.devclass))
        return false;
    QTreeWidgetItem *item = nullptr;
    for (int i = 0; i < topLevelItemCount() && !item; ++i) {
        if (ownData(topLevelItem(i)).nDevId == devId)
            item = topLevelItem(i);
    }
    if (!item)
        return false;
    const std::unique_ptr<QTreeWidgetItem> fresh(buildDeviceItem(dev));
    if (fresh->childCount() != item->childCount())
        return false;
    for (int c = 0; c < item->childCount(); ++c) {
        const TreeNodeData &was = ownData(item->child(c));
        const TreeNodeData &now = ownData(fresh->child(c));
        if (was.nType != now.nType || was.nWayNum != now.nWayNum)
            return false;
    }
    auto copy = [](QTreeWidgetItem *to, const QTreeWidgetItem *from) {
        to->setData(0, Qt::UserRole, from->data(0, Qt::UserRole));
        if (to->text(0) != from->text(0))
            to->setText(0, from->text(0));
        if (to->icon(0).cacheKey() != from->icon(0).cacheKey())
            to->setIcon(0, from->icon(0));
    };
    copy(item, fresh.get());
    for (int c = 0; c < item->childCount(); ++c)
        copy(item->child(c), fresh->child(c));
    return true;
}

int DeviceTree::takeDeviceItem(int devId, RowChecks *kept)
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = topLevelItem(i);
        if (ownData(item).nDevId != devId)
            continue;
        if (m_checkable) {
            kept->top = item->checkState(0);
            kept->expanded = item->isExpanded();
            kept->checked = item->checkState(0) == Qt::Checked ? 1 : 0;
            for (int c = 0; c < item->childCount(); ++c) {
                const QTreeWidgetItem *child = item->child(c);
                const TreeNodeData &data = ownData(child);
                if (child->checkState(0) == Qt::Checked) {
                    kept->channels.insert(qMakePair(data.nType, data.nWayNum), true);
                    ++kept->checked;
                }
            }
        }
        delete takeTopLevelItem(i);
        return i;
    }
    return -1;
}

int DeviceTree::restoreChecks(QTreeWidgetItem *item, const RowChecks &kept)
{
    if (!m_checkable || kept.top == Qt::Unchecked)
        return 0;
    int checked = 0;
    for (int c = 0; c < item->childCount(); ++c) {
        QTreeWidgetItem *child = item->child(c);
        const TreeNodeData &data = ownData(child);
        if (kept.channels.contains(qMakePair(data.nType, data.nWayNum))) {
            child->setCheckState(0, Qt::Checked);
            ++checked;
        }
    }
    if (item->childCount() > 0) {
        updateParentCheckState(item);
        item->setExpanded(kept.expanded);
    } else {
        item->setCheckState(0, kept.top);
    }
    return checked + (item->checkState(0) == Qt::Checked ? 1 : 0);
}

void DeviceTree::slotGroupChange(int nGroup, int nMode)
{
    Q_UNUSED(nMode)
    if (m_buildPending || isDeviceType(m_showType))
        return;
    const int index = removeGroupItem(nGroup);
    GroupDBInfo group;
    CDevManager *devices = CDevManager::instance();
    if (devices && devices->GetGroup(nGroup, &group))
        addGroupItem(group, index);

    selectAndReport(itemNear(index), 0);
}

QTreeWidgetItem *DeviceTree::itemNear(int index) const
{
    QTreeWidgetItem *item = topLevelItem(index);
    if (!item)
        item = topLevelItem(index - 1);
    if (!item)
        item = topLevelItem(0);
    return item;
}

void DeviceTree::selectAndReport(QTreeWidgetItem *item, int emptyType)
{
    if (!item) {
        emit signalItemSeleted(makeData(emptyType, QString(), 0, 0, 0));
        return;
    }
    setCurrentItem(item);
    emit signalItemSeleted(nodeData(item));
}

void DeviceTree::slotChannelStateChange(int nDev, int nWay, E_CHANNEL_STATE nState)
{
    if (m_buildPending || !followsChannelStates())
        return;
    QMap<int, E_CHANNEL_STATE> playStates;
    if (nWay > 0 && nState == CHANNEL_STATE_PLAYING)
        emit signalGetPlayState(nDev, nWay, playStates);

    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = topLevelItem(i);
        for (int c = 0; c < top->childCount(); ++c) {
            QTreeWidgetItem *child = top->child(c);
            const TreeNodeData &data = ownData(child);
            if (data.nDevId != nDev)
                continue;
            if (nWay == -1) {
                child->setIcon(0, channelIcon(data.nType, nState));
                continue;
            }
            if (data.nWayNum != nWay)
                continue;
            switch (nState) {
            case CHANNEL_STATE_TALKBACK:
            case CHANNEL_STATE_RECORDING:
                if (data.nType == 1)
                    child->setIcon(0, channelIcon(1, nState));
                break;
            case CHANNEL_STATE_PLAYING:
                if (data.nType == 1) {
                    const auto played = playStates.constFind(data.nGroupId);
                    child->setIcon(0, played != playStates.cend() ? channelIcon(1, played.value())
                                                                  : m_iconChannel);
                }
                break;
            default:
                child->setIcon(0, channelIcon(data.nType, nState));
                break;
            }
        }
    }
}

// --- checks -----------------------------------------------------------------------

void DeviceTree::onItemClicked(QTreeWidgetItem *item, int column)
{
    if (!item || column != 0 || !m_checkable || !(item->flags() & Qt::ItemIsUserCheckable)
        || item->checkState(0) == Qt::PartiallyChecked)
        return;
    const TreeNodeData data = nodeData(item);
    const Qt::CheckState state = item->checkState(0);
    if (data.nType == 0 || data.nType == 4) {
        for (int c = 0; c < item->childCount(); ++c) {
            QTreeWidgetItem *child = item->child(c);
            child->setCheckState(0, state);
            if (m_syncDuplicates) {
                const TreeNodeData channel = nodeData(child);
                setChannelChecked(channel.nDevId, channel.nWayNum, channel.nType, state == Qt::Checked);
            }
        }
    } else {
        if (QTreeWidgetItem *parent = item->parent())
            updateParentCheckState(parent);
        if (m_syncDuplicates)
            setChannelChecked(data.nDevId, data.nWayNum, data.nType, state == Qt::Checked);
    }
    emitCheckedItems();
}

void DeviceTree::emitCheckedItems()
{
    QList<TreeNodeData> checked;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = topLevelItem(i);
        const TreeNodeData topData = nodeData(top);
        if (top->checkState(0) == Qt::Checked && topData.nType != 0)
            checked.append(topData);
        for (int c = 0; c < top->childCount(); ++c) {
            QTreeWidgetItem *child = top->child(c);
            if (child->checkState(0) == Qt::Checked)
                checked.append(nodeData(child));
        }
    }
    emit signalItemChecked(checked);
}

void DeviceTree::updateParentCheckState(QTreeWidgetItem *top)
{
    int checked = 0;
    const int count = top->childCount();
    for (int c = 0; c < count; ++c) {
        if (top->child(c)->checkState(0) == Qt::Checked)
            ++checked;
    }
    if (checked == 0) {
        top->setCheckState(0, Qt::Unchecked);
        top->setExpanded(false);
        return;
    }
    top->setCheckState(0, checked < count ? Qt::PartiallyChecked : Qt::Checked);
    top->setExpanded(true);
}

void DeviceTree::setChannelChecked(int devId, int wayNum, int nodeType, bool checked)
{
    ensureBuilt();
    // Items of a tree without checks carry no check state; giving them one
    // would draw check boxes.
    if (!m_checkable)
        return;
    const Qt::CheckState state = checked ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = topLevelItem(i);
        for (int c = 0; c < top->childCount(); ++c) {
            QTreeWidgetItem *child = top->child(c);
            if (devId <= 0) {
                child->setCheckState(0, state);
                continue;
            }
            const TreeNodeData &data = ownData(child);
            if (data.nDevId == devId && data.nWayNum == wayNum && data.nType == nodeType) {
                if (child->checkState(0) != state)
                    child->setCheckState(0, state);
                break;
            }
        }
        updateParentCheckState(top);
    }
}

void DeviceTree::getCheckedChannels(QList<ChannelDBInfo> &out, bool unique)
{
    ensureBuilt();
    out.clear();
    QSet<qint64> seen;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = topLevelItem(i);
        if (top->checkState(0) == Qt::Unchecked || top->childCount() == 0)
            continue;
        for (int c = 0; c < top->childCount(); ++c) {
            QTreeWidgetItem *child = top->child(c);
            if (child->checkState(0) != Qt::Checked)
                continue;
            const TreeNodeData data = nodeData(child);
            if (unique) {
                const qint64 key = (qint64(data.nDevId) * 1000000 + data.nWayNum) * 10 + data.nType;
                if (seen.contains(key))
                    continue;
                seen.insert(key);
            }
            ChannelDBInfo channel;
            channel.myGroup = data.nGroupId;
            channel.name = child->text(0);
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
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = topLevelItem(i);
        const TreeNodeData data = nodeData(top);
        if (top->checkState(0) != Qt::Unchecked && data.nType == 4)
            out.append(data.nDevId);
    }
}

void DeviceTree::setCurrentChannel(int groupId, int devId, int wayNum, int nodeType)
{
    if (m_buildPending) {
        m_currentPending = true;
        m_pendingCurrent = makeData(nodeType, QString(), groupId, devId, wayNum);
        return;
    }
    setCurrentItem(nullptr);
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = topLevelItem(i);
        if (nodeData(top).nGroupId != groupId)
            continue;
        for (int c = 0; c < top->childCount(); ++c) {
            QTreeWidgetItem *child = top->child(c);
            const TreeNodeData data = nodeData(child);
            if (data.nDevId == devId && data.nWayNum == wayNum && data.nType == nodeType) {
                setCurrentItem(child);
                return;
            }
        }
        return;
    }
}

TreeNodeData DeviceTree::currentNodeData()
{
    ensureBuilt();
    return nodeData(currentItem());
}

// --- search -------------------------------------------------------------------------

void DeviceTree::filterItems(const QString &key)
{
    ensureBuilt();
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = topLevelItem(i);
        bool childMatched = false;
        for (int c = 0; c < top->childCount(); ++c) {
            QTreeWidgetItem *child = top->child(c);
            if (child->text(0).contains(key, Qt::CaseInsensitive))
                childMatched = true;
            else
                child->setHidden(true);
        }
        if (!childMatched && !top->text(0).contains(key, Qt::CaseInsensitive))
            top->setHidden(true);
    }
}

void DeviceTree::showAllItems()
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = topLevelItem(i);
        top->setHidden(false);
        for (int c = 0; c < top->childCount(); ++c)
            top->child(c)->setHidden(false);
    }
}

// --- press, drag, double click ------------------------------------------------------------

void DeviceTree::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        m_lastButton = 2;
    else if (event->button() == Qt::LeftButton)
        m_lastButton = 1;
    delete m_pendingDrag;
    QTreeWidget::mousePressEvent(event);
}

void DeviceTree::onItemPressed(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column)
    const TreeNodeData data = nodeData(item);
    if (m_dragEnabled && m_lastButton == 1) {
        delete m_pendingDrag;
        m_pendingDrag = TreeDrag::create(this, DragText::deviceMimeData(data, item->text(0)), item->icon(0),
                                         item->text(0));
    }
    setCurrentItem(item);
    emit signalItemSeleted(data);
}

void DeviceTree::mouseMoveEvent(QMouseEvent *event)
{
    // Moves never reach the base view: the tree starts its own drags.
    if (m_pendingDrag && (event->buttons() & Qt::LeftButton)) {
        QDrag *drag = m_pendingDrag;
        m_pendingDrag = nullptr;
        TreeDrag::run(drag);
    }
}

void DeviceTree::onItemDoubleClicked(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column)
    if (m_lastButton == 2)
        return;
    emit signalLeftDoubleClick(nodeData(item));
}

void DeviceTree::onCustomContextMenuRequested(const QPoint &pos)
{
    if (QTreeWidgetItem *item = itemAt(pos))
        emit signalContextMenuReq(nodeData(item));
}
