/*
 * Shows devices or groups as top rows with their channels below, each row carrying a TreeNodeData.
 * build fills the tree from the device manager's tables; afterwards the manager's signals update
 * single rows and icons. Work is put off in two ways: a hidden tree may be built only when shown
 * or asked, and in a large tree the tops are folded, without children until ensureChannels makes
 * them. Code that needs the children therefore calls ensureBuilt or ensureChannels first. State
 * changes find their rows through an index from device to channel rows, rebuilt after the rows
 * change.
 */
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
#include <QSignalBlocker>

#include <algorithm>
#include <memory>

namespace {

constexpr int kGroupTextWidth = 114;
constexpr int kMeasuredRows = 200;

// Device "Gate", number 3: type 2 gives "Gate-alarm3", the other types "Gate-3".
QString channelName(const QString &device, int nodeType, int n)
{
    return device + (nodeType == 2 ? QStringLiteral("-alarm") : QStringLiteral("-")) + QString::number(n);
}

// A group's name cut to the row's width. A name of simple characters whose
// widths, one by one, add up to less fits whole, as shaping only brings such
// characters closer (a pixel a character is left for rounding): that is known
// without shaping the text, which thousands of groups would feel.
QString elideGroupName(const QFontMetrics &metrics, const QString &name)
{
    // With characters 10 pixels wide, ten count 110 and the name is returned whole; eleven count
    // 121, above 114, and go to elidedText. That need not cut them: it measures the real text,
    // here 110 pixels, and may return it unchanged.
    int width = 0;
    for (const QChar ch : name) {
        const ushort code = ch.unicode();
        // Outside these two ranges lie, for example, combining marks from 0x0300 on and the halves
        // of surrogate pairs, where single widths say little about the width of the text.
        const bool simple = (code >= 0x20 && code < 0x0300) || (code >= 0x3000 && code < 0xA000);
        if (!simple)
            return metrics.elidedText(name, Qt::ElideRight, kGroupTextWidth);
        width += metrics.horizontalAdvance(ch) + 1;
        if (width > kGroupTextWidth)
            return metrics.elidedText(name, Qt::ElideRight, kGroupTextWidth);
    }
    return name;
}

// Numbers without a meaning for the type are passed as 0: a group row has device 0 and way 0, a
// device row way 0.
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
    // Every change of a row's picture sizes the columns again from the rows
    // measured: the shown rows and this many more, not a thousand, so the
    // cost of a live start or stop stays the same in a tree of any size.
    header()->setResizeContentsPrecision(kMeasuredRows);
    header()->setStretchLastSection(false);

    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    setFont(font);
    setStyleSheet(TreeStyle::deviceTree());

    connect(this, &QTreeWidget::itemDoubleClicked, this, &DeviceTree::onItemDoubleClicked);
    connect(this, &QTreeWidget::itemPressed, this, &DeviceTree::onItemPressed);
    connect(this, &QWidget::customContextMenuRequested, this, &DeviceTree::onCustomContextMenuRequested);
    connect(this, &QTreeWidget::itemClicked, this, &DeviceTree::onItemClicked);
    // A folded row gets its channels the first time it is opened.
    connect(this, &QTreeWidget::itemExpanded, this, &DeviceTree::ensureChannels);
    QAbstractItemModel *rows = model();
    // The index holds bare item pointers, so it follows the model and not this class's own
    // methods: rows changed in any way mark it. The removal signal comes before the rows go, so
    // the mark is set before a pointer can dangle.
    connect(rows, &QAbstractItemModel::rowsInserted, this, &DeviceTree::markChannelIndexStale);
    connect(rows, &QAbstractItemModel::rowsAboutToBeRemoved, this, &DeviceTree::markChannelIndexStale);
    connect(rows, &QAbstractItemModel::rowsMoved, this, &DeviceTree::markChannelIndexStale);
    connect(rows, &QAbstractItemModel::modelAboutToBeReset, this, &DeviceTree::markChannelIndexStale);
    connect(rows, &QAbstractItemModel::layoutChanged, this, &DeviceTree::markChannelIndexStale);
    connect(rows, &QAbstractItemModel::dataChanged, this, &DeviceTree::slotItemDataChanged);

    if (CDevManager *devices = CDevManager::instance()) {
        connect(devices, &CDevManager::signalDeviceChange, this, &DeviceTree::slotDeviceChange);
        connect(devices, &CDevManager::signalGroupChange, this, &DeviceTree::slotGroupChange);
        connect(devices, &CDevManager::signalChannelStateChange, this, &DeviceTree::slotChannelStateChange);
    }
}

DeviceTree::~DeviceTree()
{
    // The model goes with the view's children, after this object is gone.
    disconnect(model(), nullptr, this, nullptr);
    delete m_pendingDrag;
}

TreeNodeData DeviceTree::nodeData(const QTreeWidgetItem *item)
{
    // Works for a foreign item too, whose data is read from its user role; null gives a default
    // node. The result is a copy and outlives the item.
    if (const auto *own = dynamic_cast<const DeviceTreeItem *>(item))
        return own->nodeData();
    return item ? TreeNodeData::fromVariant(item->data(0, Qt::UserRole)) : TreeNodeData();
}

// The form without a copy, for loops over many rows. The reference is good only while the item
// lives and keeps its data; null and foreign items share one default node.
const TreeNodeData &DeviceTree::ownData(const QTreeWidgetItem *item)
{
    static const TreeNodeData none;
    const auto *own = dynamic_cast<const DeviceTreeItem *>(item);
    return own ? own->nodeData() : none;
}

// --- what a show type holds ---------------------------------------------------

bool DeviceTree::acceptsDevice(int devclass) const
{
    // Type 1 takes device classes 1 and 3, type 5 only class 4; a type not listed takes any
    // device.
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
    // Node type 1 is a video input, 2 an alarm input and 3 a video output. Show type 4 thus has
    // video inputs only, 7 alarm inputs only, 1 and 8 both; types such as 3 and 5 have device rows
    // without channels.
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
    // Returns a reference to a member, so callers may keep its address while they work through the
    // rows. Only offline and online look at the node type.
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
    // The single video input is tested first, so a class 3 device with one input gets the plain
    // device icon and not the face one.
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
    // The old rows go at once, as they belong to the former show type; the new ones are made by
    // showEvent or by the first method that calls ensureBuilt.
    if (m_buildWhenShown && !isVisible()) {
        clear();
        m_buildPending = true;
        return;
    }
    build();
}

void DeviceTree::build()
{
    // Cleared first: with the flag still set, setCurrentChannel below would only note its request
    // again.
    m_buildPending = false;
    // Both are called, but each returns at once unless the show type is of its kind, so just one
    // of them fills the tree.
    slotDeviceRefresh();
    slotGroupRefresh();
    // Done once, for the first build that has a row; later builds leave the tops closed. The
    // channels are made before the row is opened.
    if (!m_firstExpandDone && topLevelItemCount() > 0) {
        ensureChannels(topLevelItem(0));
        topLevelItem(0)->setExpanded(true);
        m_firstExpandDone = true;
    }
    if (m_buildWhenShown)
        followOpenStreams();
    // The request came while there were no rows; now that they exist it can be carried out.
    if (m_currentPending) {
        m_currentPending = false;
        setCurrentChannel(m_pendingCurrent.nGroupId, m_pendingCurrent.nDevId, m_pendingCurrent.nWayNum,
                          m_pendingCurrent.nType);
    }
}

// A tree or a row built late shows the streams open now as a tree that
// followed their notices from the start would: the page's grid decides about
// a playing one.
void DeviceTree::followOpenStreams(QTreeWidgetItem *onlyTop)
{
    CCommon *common = CCommon::instance();
    CDevManager *devices = CDevManager::instance();
    if (!followsChannelStates() || !common || !devices)
        return;
    // A channel can stand in several groups but is asked about once; slotChannelStateChange then
    // reaches its other rows as well.
    QSet<QPair<int, int>> asked;
    // Collected first and applied after the loops: applying a state sends signals whose receivers
    // may change the tree being walked.
    QList<QPair<QPair<int, int>, E_CHANNEL_STATE>> open;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem *top = topLevelItem(i);
        if (onlyTop && top != onlyTop)
            continue;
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
            // One state is shown per channel, in this order: a channel that is both live and
            // recording counts as playing.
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
    // The rows are made before the base class handles the event, so the tree is filled when it is
    // first painted.
    ensureBuilt();
    QTreeWidget::showEvent(event);
}

void DeviceTree::setCheckable(bool checkable, bool syncDuplicates)
{
    // newItem reads this flag when it makes a row, and existing rows keep their flags, so it has
    // to be set before the tree is filled.
    m_checkable = checkable;
    m_syncDuplicates = syncDuplicates;
}

// Hides the base view's method of the same name: the view's own dragging is not switched on, and
// onItemPressed reads this flag instead.
void DeviceTree::setDragEnabled(bool enabled)
{
    m_dragEnabled = enabled;
}

QTreeWidgetItem *DeviceTree::newItem(const TreeNodeData &data, const QString &text, const QIcon &icon) const
{
    auto *item = new DeviceTreeItem(data);
    item->setText(0, text);
    item->setIcon(0, icon);
    // The flags are set as a whole, which drops the drag and drop flags a new item has by default.
    // The first check state is given only here, as an item that has one is drawn with a box.
    if (m_checkable) {
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    } else {
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    return item;
}

QVector<TreeNodeData> DeviceTree::deviceChannelRows(const DeviceDBInfo &dev) const
{
    // The one source for a device's channels: the rows are made from it, and foldedChannelMatches
    // searches it without making rows. The order below is the order in the tree: for "Gate" with
    // two video inputs and one alarm input, show type 1 gives "Gate-1", "Gate-2", "Gate-alarm1".
    QVector<TreeNodeData> rows;
    const struct
    {
        int nodeType;
        int count;
    } kinds[] = {{1, dev.videoInNum}, {3, dev.videoOutNum}, {2, dev.alarmInNum}};
    for (const auto &kind : kinds) {
        if (!acceptsChannel(kind.nodeType))
            continue;
        for (int n = 1; n <= kind.count; ++n)
            rows.append(makeData(kind.nodeType, channelName(dev.name, kind.nodeType, n), dev.myGroup, dev.deviceId, n));
    }
    return rows;
}

QTreeWidgetItem *DeviceTree::buildDeviceItem(const DeviceDBInfo &dev, bool fold)
{
    // The cast holds because newItem makes nothing but DeviceTreeItem objects.
    auto *item = static_cast<DeviceTreeItem *>(
        newItem(makeData(4, dev.name, dev.myGroup, dev.deviceId, 0), dev.name, deviceIcon(dev)));
    if (fold)
        item->setChannelsPending(true);
    else
        addDeviceChannels(item, dev);
    return item;
}

void DeviceTree::addDeviceChannels(QTreeWidgetItem *item, const DeviceDBInfo &dev)
{
    // Per channel state is not asked for here: a device row follows its login.
    const QIcon *icon[4] = {};
    // The login state alone decides the icon; streams already open are added by followOpenStreams.
    const int state = dev.loginState == 1 ? CHANNEL_STATE_ONLINE : CHANNEL_STATE_OFFLINE;
    QList<QTreeWidgetItem *> children;
    for (const TreeNodeData &data : deviceChannelRows(dev)) {
        // Indexed by node type, 1 to 3, so each icon is looked up once per device and not once per
        // channel.
        if (!icon[data.nType])
            icon[data.nType] = &channelIcon(data.nType, state);
        children.append(newItem(data, data.strName, *icon[data.nType]));
    }
    // Added in one call, so the model reports one insertion instead of one for each channel.
    item->addChildren(children);
}
int DeviceTree::groupChannelState(const DeviceDBInfo *dev, const ChannelDBInfo &channel) const
{
    // A null dev stands for a device the manager does not know; its channels show as offline.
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
    // The same order of precedence as in followOpenStreams; both have to agree, or a row would
    // change its icon depending on when it was built.
    if (live == 1)
        return CHANNEL_STATE_PLAYING;
    if (recording == 1)
        return CHANNEL_STATE_RECORDING;
    if (talk == 1)
        return CHANNEL_STATE_TALKBACK;
    return CHANNEL_STATE_ONLINE;
}

QTreeWidgetItem *DeviceTree::buildGroupItem(const GroupDBInfo &group, bool fold)
{
    // The row shows the shortened text, while the node data keeps the full name.
    const QString text = elideGroupName(fontMetrics(), group.name);
    auto *item = static_cast<DeviceTreeItem *>(newItem(makeData(0, group.name, group.groupId, 0, 0), text, m_iconGroup));
    if (fold)
        item->setChannelsPending(true);
    else
        addGroupChannels(item, group);
    return item;
}

void DeviceTree::addGroupChannels(QTreeWidgetItem *item, const GroupDBInfo &group)
{
    CDevManager *devices = CDevManager::instance();
    QList<QTreeWidgetItem *> children;
    for (auto it = group.channelMap.cbegin(); it != group.channelMap.cend(); ++it) {
        DeviceDBInfo dev;
        // Asked once per device, not per channel. Channels of an unknown device still get their
        // rows, with the offline icon.
        const bool known = devices && devices->GetDevice(it.key(), &dev);
        for (const ChannelDBInfo &channel : it.value()) {
            if (!acceptsChannel(channel.style))
                continue;
            const int state = groupChannelState(known ? &dev : nullptr, channel);
            children.append(newItem(makeData(channel.style, channel.name, group.groupId, it.key(), channel.waynum),
                                    channel.name, channelIcon(channel.style, state)));
        }
    }
    item->addChildren(children);
}

bool DeviceTree::isFolded(const QTreeWidgetItem *top)
{
    // Null, foreign items and rows already filled count as not folded, so callers need no test of
    // their own.
    const auto *own = dynamic_cast<const DeviceTreeItem *>(top);
    return own && own->channelsPending();
}

int DeviceTree::foldedRows() const
{
    int folded = 0;
    for (int i = 0; i < topLevelItemCount(); ++i)
        folded += isFolded(topLevelItem(i)) ? 1 : 0;
    return folded;
}

void DeviceTree::ensureChannels(QTreeWidgetItem *top)
{
    if (!isFolded(top))
        return;
    // Cleared before any child is added, so that a call coming back here meanwhile cannot add the
    // channels twice. It stays cleared when the device or group is gone, which leaves the row
    // empty.
    static_cast<DeviceTreeItem *>(top)->setChannelsPending(false);
    CDevManager *devices = CDevManager::instance();
    const TreeNodeData &data = ownData(top);
    if (isDeviceType(m_showType)) {
        DeviceDBInfo dev;
        if (devices && devices->GetDevice(data.nDevId, &dev))
            addDeviceChannels(top, dev);
    } else {
        GroupDBInfo group;
        if (devices && devices->GetGroup(data.nGroupId, &group))
            addGroupChannels(top, group);
    }
    // These rows did not exist when earlier stream notices came, so the streams open now are asked
    // for, under this top only.
    if (top->childCount() > 0)
        followOpenStreams(top);
}

// Answers from the device manager's tables, so that setChannelChecked need not fill a folded row
// just to find that the device is not in it.
bool DeviceTree::foldedHoldsDevice(const QTreeWidgetItem *top, int devId) const
{
    const TreeNodeData &data = ownData(top);
    if (isDeviceType(m_showType))
        return data.nDevId == devId;
    GroupDBInfo group;
    CDevManager *devices = CDevManager::instance();
    return devices && devices->GetGroup(data.nGroupId, &group) && group.channelMap.contains(devId);
}

bool DeviceTree::foldedChannelMatches(const QTreeWidgetItem *top, const QString &key) const
{
    CDevManager *devices = CDevManager::instance();
    if (!devices)
        return false;
    const TreeNodeData &data = ownData(top);
    if (isDeviceType(m_showType)) {
        DeviceDBInfo dev;
        if (!devices->GetDevice(data.nDevId, &dev))
            return false;
        const QVector<TreeNodeData> rows = deviceChannelRows(dev);
        return std::any_of(rows.cbegin(), rows.cend(),
                           [&key](const TreeNodeData &row) { return row.strName.contains(key, Qt::CaseInsensitive); });
    }
    GroupDBInfo group;
    if (!devices->GetGroup(data.nGroupId, &group))
        return false;
    for (const QList<ChannelDBInfo> &channels : qAsConst(group.channelMap)) {
        for (const ChannelDBInfo &channel : channels) {
            // The same filter as in addGroupChannels, so that a match here is a channel that gets
            // a row when the group is filled.
            if (acceptsChannel(channel.style) && channel.name.contains(key, Qt::CaseInsensitive))
                return true;
        }
    }
    return false;
}

void DeviceTree::addDeviceItem(const DeviceDBInfo &dev, int index)
{
    if (!acceptsDevice(dev.devclass))
        return;
    // Uses the choice to fold made at the last full refresh; a single new row does not cause a new
    // count.
    QTreeWidgetItem *item = buildDeviceItem(dev, m_foldRows);
    if (index < 0)
        addTopLevelItem(item);
    else
        insertTopLevelItem(index, item);
}

void DeviceTree::addGroupItem(const GroupDBInfo &group, int index)
{
    QTreeWidgetItem *item = buildGroupItem(group, m_foldRows);
    if (index < 0)
        addTopLevelItem(item);
    else
        insertTopLevelItem(index, item);
}

void DeviceTree::slotDeviceRefresh()
{
    if (!isDeviceType(m_showType))
        return;
    // Before the manager is asked for: without one the tree ends up empty and does not keep old
    // rows.
    clear();
    CDevManager *devices = CDevManager::instance();
    if (!devices)
        return;
    const QMap<int, DeviceDBInfo> table = devices->GetDeviceMap();
    int rows = 0;
    for (const DeviceDBInfo &dev : table) {
        if (!acceptsDevice(dev.devclass))
            continue;
        // Counts only the channel rows this show type would make, so a tree of devices without
        // channels never folds by their number.
        rows += (acceptsChannel(1) ? dev.videoInNum : 0) + (acceptsChannel(2) ? dev.alarmInNum : 0)
            + (acceptsChannel(3) ? dev.videoOutNum : 0);
    }
    // A count equal to the limit is still built in full; one row more folds the whole tree.
    m_foldRows = rows > m_foldAbove;
    QList<QTreeWidgetItem *> items;
    items.reserve(table.size());
    for (const DeviceDBInfo &dev : table) {
        if (acceptsDevice(dev.devclass))
            items.append(buildDeviceItem(dev, m_foldRows));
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
    int rows = 0;
    for (const GroupDBInfo &group : table) {
        // Channels of a kind this show type leaves out are counted as well, so this can be more
        // than the rows that would be made.
        for (const QList<ChannelDBInfo> &channels : group.channelMap)
            rows += channels.size();
    }
    m_foldRows = rows > m_foldAbove;
    QList<QTreeWidgetItem *> items;
    items.reserve(table.size());
    for (const GroupDBInfo &group : table)
        items.append(buildGroupItem(group, m_foldRows));
    addTopLevelItems(items);
}

// --- following the device manager ---------------------------------------------------

int DeviceTree::removeTopItem(QTreeWidgetItem *item)
{
    if (!item)
        return -1;
    // Goes the way of a click, so that receivers hear of the lost ticks and, with duplicates in
    // step, the same channels are unticked elsewhere. The state is set first because onItemClicked
    // ignores a partly ticked row.
    if (m_checkable && (item->flags() & Qt::ItemIsUserCheckable) && item->checkState(0) != Qt::Unchecked) {
        item->setCheckState(0, Qt::Unchecked);
        onItemClicked(item, 0);
    }
    // Looked up only now, as receivers of the signal above may have moved rows.
    const int index = indexOfTopLevelItem(item);
    // Taking the item hands it to the caller; deleting it frees its channel rows too.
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
    // A tree still to be built reads the tables then and needs no single changes.
    if (m_buildPending || !isDeviceType(m_showType))
        return;
    // A device that logs in, drops out or is edited keeps its ticks and its
    // expansion; only a deleted one is unticked, and reported, as it goes.
    if (nMode != 2 && refreshDeviceItem(nDev))
        return;
    // Mode 2 is a deletion. In other modes this point is reached when the row could not be
    // rewritten in place: it is taken out, built again at the same index and given back its ticks.
    // An index of -1 means there was no row, and a new one goes to the end.
    RowChecks kept;
    const int index = nMode == 2 ? removeDeviceItem(nDev) : takeDeviceItem(nDev, &kept);
    DeviceDBInfo dev;
    CDevManager *devices = CDevManager::instance();
    if (devices && devices->GetDevice(nDev, &dev))
        addDeviceItem(dev, index);
    if (nMode != 2) {
        QTreeWidgetItem *item = index >= 0 ? topLevelItem(index) : nullptr;
        // The row at that index may be another device's: when the edited device no longer fits the
        // show type, none is added and its successor has moved up.
        const bool same = ownData(item).nDevId == nDev;
        const int restored = same ? restoreChecks(item, kept) : 0;
        // Open as the operator left it: a login that brings the channels
        // must not undo the click that opened the device.
        if (same && item->childCount() > 0)
            item->setExpanded(kept.expanded);
        // A signal is sent only when ticks were lost: with three channels ticked before and one of
        // them gone, restored is 2 against 3.
        if (restored != kept.checked)
            emitCheckedItems();
        return;
    }
    if (index < 0)
        return;
    // In show type 3 no neighbour is selected; an empty device node is reported instead.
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
    const bool folded = isFolded(item);
    // Serves only for comparison and never joins the tree, so it is freed on each return. It is
    // folded like the row itself, which makes the two child counts comparable: both are 0 for a
    // folded pair, and then only the top row is rewritten.
    const std::unique_ptr<QTreeWidgetItem> fresh(buildDeviceItem(dev, folded));
    if (fresh->childCount() != item->childCount())
        return false;
    for (int c = 0; c < item->childCount(); ++c) {
        // Type and way must agree position by position. Equal counts are not enough: one video
        // input less and one alarm input more would leave the number the same.
        const TreeNodeData &was = ownData(item->child(c));
        const TreeNodeData &now = ownData(fresh->child(c));
        if (was.nType != now.nType || was.nWayNum != now.nWayNum)
            return false;
    }
    auto copy = [](QTreeWidgetItem *to, const QTreeWidgetItem *from) {
        to->setData(0, Qt::UserRole, from->data(0, Qt::UserRole));
        // Text and icon are written only when they differ, as each write makes the view handle a
        // change. Check states are not copied, so ticks stay.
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
        kept->expanded = item->isExpanded();
        if (m_checkable) {
            kept->top = item->checkState(0);
            // A fully ticked device row counts beside its channels, as emitCheckedItems reports it
            // too; restoreChecks counts the same way, so the two sums can be compared.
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
        // Unlike removeTopItem this reports no lost ticks, because the caller is about to put them
        // back.
        delete takeTopLevelItem(i);
        return i;
    }
    return -1;
}

int DeviceTree::restoreChecks(QTreeWidgetItem *item, const RowChecks &kept)
{
    if (!m_checkable || kept.top == Qt::Unchecked)
        return 0;
    // A rebuilt row may be folded, and ticks can only be set on channels that have rows.
    ensureChannels(item);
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
        // The top's state is worked out again and not copied: four ticked channels of four become
        // four of eight when the device grows, so the row turns partly ticked. This also opens or
        // closes the row, which is why slotDeviceChange sets the expansion afterwards.
        updateParentCheckState(item);
    } else {
        item->setCheckState(0, kept.top);
    }
    return checked + (item->checkState(0) == Qt::Checked ? 1 : 0);
}

void DeviceTree::slotGroupChange(int nGroup, int nMode)
{
    if (m_buildPending || isDeviceType(m_showType))
        return;
    // A group rebuilt because it changed (a device's login brings its
    // channels) stays open when it was: the operator who just opened it
    // would see the click undone.
    bool wasOpen = false;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (ownData(topLevelItem(i)).nGroupId == nGroup)
            wasOpen = topLevelItem(i)->isExpanded();
    }
    // Ticks in the old row are given up and reported here; they are not restored as they are for a
    // device.
    const int index = removeGroupItem(nGroup);
    GroupDBInfo group;
    CDevManager *devices = CDevManager::instance();
    if (devices && devices->GetGroup(nGroup, &group)) {
        addGroupItem(group, index);
        // Back at its old index, or at the end when the group had no row before.
        QTreeWidgetItem *item = topLevelItem(index >= 0 ? index : topLevelItemCount() - 1);
        if (wasOpen && nMode != 2 && item && ownData(item).nGroupId == nGroup)
            item->setExpanded(true);
    }

    // A rebuilt group stands at index again and is itself selected; after a deletion the row that
    // moved up is.
    selectAndReport(itemNear(index), 0);
}

QTreeWidgetItem *DeviceTree::itemNear(int index) const
{
    // Out of range gives null. After deleting row 4 of rows 0 to 4 the first try fails and row 3
    // is taken; with an index of -1 the first row is; an empty tree gives null.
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
        // With no row left, an empty node of the given type is reported, so receivers still hear
        // that the old selection is gone.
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
    // The map is read below, right after the signal: receivers have to fill it during the emit,
    // with a state for each group id.
    if (nWay > 0 && nState == CHANNEL_STATE_PLAYING)
        emit signalGetPlayState(nDev, nWay, playStates);

    // A copy: receivers of the icon changes may change the tree.
    const QVector<QTreeWidgetItem *> rows = channelItemsOf(nDev);
    m_rowsOfLastStateChange = rows.size();
    // Rows under a collapsed top are not shown: they change with the model
    // quiet and the view hears of each top's rows once, as a range, instead of
    // looking every row up among all the rows it shows.
    // In the tree's order, as the rows come (grouped by top): a view hears of
    // the tops in a fixed order, not in the order their items lie in memory.
    struct QuietRange
    {
        QTreeWidgetItem *top;
        int first;
        int last;
    };
    QVector<QuietRange> quietRanges;
    for (QTreeWidgetItem *child : rows) {
        const TreeNodeData &data = ownData(child);
        const QIcon *icon = nullptr;
        // Way -1 stands for the whole device, so each of its rows takes the icon of the state.
        if (nWay == -1) {
            icon = &channelIcon(data.nType, nState);
        } else if (data.nWayNum == nWay) {
            switch (nState) {
            case CHANNEL_STATE_TALKBACK:
            case CHANNEL_STATE_RECORDING:
                // Talk and recording belong to video channels; an alarm input with the same number
                // keeps its icon.
                if (data.nType == 1)
                    icon = &channelIcon(1, nState);
                break;
            case CHANNEL_STATE_PLAYING:
                if (data.nType == 1) {
                    // A way shown in groups 5 and 7, with a state only for 5 in the map, gets that
                    // state's icon in group 5 and the plain channel icon in group 7.
                    const auto played = playStates.constFind(data.nGroupId);
                    icon = played != playStates.cend() ? &channelIcon(1, played.value()) : &m_iconChannel;
                }
                break;
            default:
                icon = &channelIcon(data.nType, nState);
                break;
            }
        }
        if (!icon)
            continue;
        QTreeWidgetItem *top = child->parent();
        if (!top || top->isExpanded()) {
            child->setIcon(0, *icon);
            continue;
        }
        {
            // The block ends right after the icon is set, so the model can speak again for the
            // range signal below.
            const QSignalBlocker quiet(model());
            child->setIcon(0, *icon);
        }
        const int row = top->indexOfChild(child);
        // The rows come grouped by top, so comparing with the last range is enough. Changed rows
        // 2, 3 and 5 of one top become the range 2 to 5; row 4 is reported too, which does no more
        // than refresh it.
        if (quietRanges.isEmpty() || quietRanges.last().top != top) {
            quietRanges.append({top, row, row});
        } else {
            QuietRange &range = quietRanges.last();
            range.first = qMin(range.first, row);
            range.last = qMax(range.last, row);
        }
    }
    for (const QuietRange &range : qAsConst(quietRanges)) {
        // The role names the icon alone, so slotItemDataChanged leaves the index as it is.
        emit model()->dataChanged(indexFromItem(range.top->child(range.first)),
                                  indexFromItem(range.top->child(range.last)), {Qt::DecorationRole});
    }
}

void DeviceTree::markChannelIndexStale()
{
    // Only a mark: many changes in a row cost one rebuild, made when the index is next asked for.
    m_channelIndexStale = true;
}

void DeviceTree::slotItemDataChanged(const QModelIndex &, const QModelIndex &, const QVector<int> &roles)
{
    // An icon or a check changes nothing the index holds; replaced node data may.
    if (roles.isEmpty() || roles.contains(Qt::UserRole))
        m_channelIndexStale = true;
}

const QVector<QTreeWidgetItem *> &DeviceTree::channelItemsOf(int devId)
{
    // Tops and children are walked in order, so a device's rows come in tree order, grouped by
    // top, which slotChannelStateChange relies on. Folded tops add nothing; filling one inserts
    // rows and marks the index again. The reference returned lasts only until the next rebuild.
    if (m_channelIndexStale) {
        m_channelIndex.clear();
        for (int i = 0; i < topLevelItemCount(); ++i) {
            QTreeWidgetItem *top = topLevelItem(i);
            for (int c = 0; c < top->childCount(); ++c) {
                QTreeWidgetItem *child = top->child(c);
                m_channelIndex[ownData(child).nDevId].append(child);
            }
        }
        m_channelIndexStale = false;
    }
    static const QVector<QTreeWidgetItem *> none;
    const auto found = m_channelIndex.constFind(devId);
    return found == m_channelIndex.cend() ? none : found.value();
}

// --- checks -----------------------------------------------------------------------

void DeviceTree::onItemClicked(QTreeWidgetItem *item, int column)
{
    // The view has already changed the check when the click arrives, so the state read is the new
    // one. A partly ticked row has no single state to pass on to its channels and is left alone.
    if (!item || column != 0 || !m_checkable || !(item->flags() & Qt::ItemIsUserCheckable)
        || item->checkState(0) == Qt::PartiallyChecked)
        return;
    const TreeNodeData data = nodeData(item);
    const Qt::CheckState state = item->checkState(0);
    if (data.nType == 0 || data.nType == 4) {
        // A folded row has no children yet that could take the tick.
        ensureChannels(item);
        for (int c = 0; c < item->childCount(); ++c) {
            QTreeWidgetItem *child = item->child(c);
            child->setCheckState(0, state);
            if (m_syncDuplicates) {
                const TreeNodeData channel = nodeData(child);
                // Reaches the same channel under other tops. The clicked row already has the
                // state, so its own top is not worked out again.
                setChannelChecked(channel.nDevId, channel.nWayNum, channel.nType, state == Qt::Checked);
            }
        }
    } else {
        if (QTreeWidgetItem *parent = item->parent())
            updateParentCheckState(parent);
        if (m_syncDuplicates)
            setChannelChecked(data.nDevId, data.nWayNum, data.nType, state == Qt::Checked);
    }
    // One signal with the complete list after the last change, not one for each channel.
    emitCheckedItems();
}

void DeviceTree::emitCheckedItems()
{
    QList<TreeNodeData> checked;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = topLevelItem(i);
        const TreeNodeData topData = nodeData(top);
        // A fully ticked device is listed itself, before its channels; a group row is not. A
        // device with both of its two channels ticked gives three entries. A channel in several
        // groups is listed once for each ticked row.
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
    // A top without children also ends here and is unticked, which is why restoreChecks sets the
    // state of such a row itself.
    if (checked == 0) {
        top->setCheckState(0, Qt::Unchecked);
        top->setExpanded(false);
        return;
    }
    // Two ticked channels of five give a partly ticked row, five of five a ticked one.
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
        // A folded row has nothing ticked: it is built only to tick in it.
        if (isFolded(top)) {
            // Without a device id the call is meant for each channel, so ticking fills each folded
            // row, while unticking fills none.
            if (!checked || (devId > 0 && !foldedHoldsDevice(top, devId)))
                continue;
            ensureChannels(top);
        }
        // When the whole tree is set, each top is worked out again without comparing.
        bool changed = devId <= 0;
        for (int c = 0; c < top->childCount(); ++c) {
            QTreeWidgetItem *child = top->child(c);
            if (devId <= 0) {
                child->setCheckState(0, state);
                continue;
            }
            const TreeNodeData &data = ownData(child);
            if (data.nDevId == devId && data.nWayNum == wayNum && data.nType == nodeType) {
                if (child->checkState(0) != state) {
                    child->setCheckState(0, state);
                    changed = true;
                }
                // A channel is taken to stand once under a top, so the search goes on with the
                // next top.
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
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = topLevelItem(i);
        // A top with no ticked channel is kept unticked, so its children need not be looked at.
        if (top->checkState(0) == Qt::Unchecked || top->childCount() == 0)
            continue;
        for (int c = 0; c < top->childCount(); ++c) {
            QTreeWidgetItem *child = top->child(c);
            if (child->checkState(0) != Qt::Checked)
                continue;
            const TreeNodeData data = nodeData(child);
            if (unique) {
                // Device 12, way 3, type 1 gives (12000000 + 3) * 10 + 1 = 120000031. Keys stay
                // distinct for ways below 1000000 and types below 10; the 64-bit conversion comes
                // first, as the product would not fit an int for larger device ids. The first row
                // met decides which group is reported.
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
        // A partly ticked device counts here, unlike in the list emitCheckedItems sends. Group
        // rows are left out.
        if (top->checkState(0) != Qt::Unchecked && data.nType == 4)
            out.append(data.nDevId);
    }
}

void DeviceTree::setCurrentChannel(int groupId, int devId, int wayNum, int nodeType)
{
    // Only the latest request is kept; build carries it out once there are rows.
    if (m_buildPending) {
        m_currentPending = true;
        m_pendingCurrent = makeData(nodeType, QString(), groupId, devId, wayNum);
        return;
    }
    // Cleared first, so that nothing stays current when the channel is not found.
    setCurrentItem(nullptr);
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = topLevelItem(i);
        if (nodeData(top).nGroupId != groupId)
            continue;
        ensureChannels(top);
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
    // Filtering only hides rows. After an earlier search showAllItems has to run first, or the new
    // search would look as if it covered only the rows still shown.
    ensureBuilt();
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = topLevelItem(i);
        if (isFolded(top)) {
            // Tested against the tables, so folded rows without a match are hidden without making
            // their channels; only a match fills the row.
            if (!top->text(0).contains(key, Qt::CaseInsensitive) && !foldedChannelMatches(top, key)) {
                top->setHidden(true);
                continue;
            }
            ensureChannels(top);
        }
        bool childMatched = false;
        for (int c = 0; c < top->childCount(); ++c) {
            QTreeWidgetItem *child = top->child(c);
            if (child->text(0).contains(key, Qt::CaseInsensitive))
                childMatched = true;
            else
                child->setHidden(true);
        }
        // A top stays visible when its own text or one of its channels matches. When only its own
        // text does, it is shown with its channels hidden.
        if (!childMatched && !top->text(0).contains(key, Qt::CaseInsensitive))
            top->setHidden(true);
    }
}

// Tops still folded have no children, so showing the top itself is enough for them.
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
    // Noted before the base class is called, because it emits itemPressed and onItemPressed reads
    // the button. Other buttons leave the last value.
    if (event->button() == Qt::RightButton)
        m_lastButton = 2;
    else if (event->button() == Qt::LeftButton)
        m_lastButton = 1;
    // A drag prepared by an earlier press that never turned into a move is dropped.
    delete m_pendingDrag;
    QTreeWidget::mousePressEvent(event);
}

void DeviceTree::onItemPressed(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column)
    const TreeNodeData data = nodeData(item);
    // The drag is only prepared here; mouseMoveEvent starts it, so a plain click begins none.
    if (m_dragEnabled && m_lastButton == 1) {
        delete m_pendingDrag;
        m_pendingDrag = TreeDrag::create(this, DragText::deviceMimeData(data, item->text(0)), item->icon(0),
                                         item->text(0));
    }
    setCurrentItem(item);
    // data was copied before the current item changed, so it holds even if a receiver of that
    // change rebuilds the tree.
    emit signalItemSeleted(data);
}

void DeviceTree::mouseMoveEvent(QMouseEvent *event)
{
    // Moves never reach the base view: the tree starts its own drags.
    if (m_pendingDrag && (event->buttons() & Qt::LeftButton)) {
        QDrag *drag = m_pendingDrag;
        // Cleared before the drag runs, so that a move arriving meanwhile cannot start it a second
        // time.
        m_pendingDrag = nullptr;
        TreeDrag::run(drag);
    }
}

// The signal does not tell which button was used, so the one noted at the first press decides: a
// double click with the right button is ignored.
void DeviceTree::onItemDoubleClicked(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column)
    if (m_lastButton == 2)
        return;
    emit signalLeftDoubleClick(nodeData(item));
}

void DeviceTree::onCustomContextMenuRequested(const QPoint &pos)
{
    // Over empty space there is no item, and no menu is asked for.
    if (QTreeWidgetItem *item = itemAt(pos))
        emit signalContextMenuReq(nodeData(item));
}
