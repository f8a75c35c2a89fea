/*
 * Presents devices or channel groups as top rows and their channels as a second level. rebuild
 * copies the device manager's maps and fills m_keys, the order of the top rows; a key's channel
 * rows and checks live in a Branch on the heap. A top index carries a null internal pointer, a
 * channel index the pointer of its Branch, and parent() gets back to the row through the Branch's
 * key. In a folded tree the channels arrive later through fetchMore or makeChannels. Code that
 * changes the rows must call markStale, since row lookups are answered from cached tables.
 */
#include "DeviceTreeModel.h"

#include "CCommon.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

// In pixels, the unit in which QFontMetrics measures.
constexpr int kGroupTextWidth = 114;

// For a device "Gate" and n 3, type 2 gives "Gate-alarm3" and the other types give "Gate-3".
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
    // With letters 8 pixels wide, ten add up to 10 * 9 = 90 and the name is returned as it is.
    // Thirteen reach 117, over the limit, and go to elidedText, which may still find that their
    // real 104 pixels fit.
    int width = 0;
    for (const QChar ch : name) {
        const ushort code = ch.unicode();
        // The ranges leave out the combining marks from 0x0300 and the surrogate halves from
        // 0xD800, whose widths mean little taken one by one.
        const bool simple = (code >= 0x20 && code < 0x0300) || (code >= 0x3000 && code < 0xA000);
        if (!simple)
            return metrics.elidedText(name, Qt::ElideRight, kGroupTextWidth);
        width += metrics.horizontalAdvance(ch) + 1;
        if (width > kGroupTextWidth)
            return metrics.elidedText(name, Qt::ElideRight, kGroupTextWidth);
    }
    return name;
}

} // namespace

TreeNodeData DeviceTreeModel::makeData(int type, const QString &name, int groupId, int devId, int wayNum)
{
    TreeNodeData data;
    data.nType = type;
    data.strName = name;
    data.nGroupId = groupId;
    data.nDevId = devId;
    data.nWayNum = wayNum;
    return data;
}

namespace {

// The state a channel of a group shows when its row is made.
int groupChannelState(const DeviceDBInfo *dev, const ChannelDBInfo &channel)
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
    // The order of these tests is the precedence: a channel that is both live and recording shows
    // as playing.
    if (live == 1)
        return CHANNEL_STATE_PLAYING;
    if (recording == 1)
        return CHANNEL_STATE_RECORDING;
    if (talk == 1)
        return CHANNEL_STATE_TALKBACK;
    return CHANNEL_STATE_ONLINE;
}

} // namespace

DeviceTreeModel::DeviceTreeModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_iconChannelOffline(QStringLiteral(":/deviceTree/channel_offline"))
    , m_iconChannel(QStringLiteral(":/deviceTree/channel"))
    , m_iconTalk(QStringLiteral(":/deviceTree/istalk"))
    , m_iconPlay(QStringLiteral(":/deviceTree/play"))
    , m_iconRecord(QStringLiteral(":/deviceTree/record"))
    , m_iconGroup(QStringLiteral(":/deviceTree/group"))
    , m_iconDvr(QStringLiteral(":/deviceTree/device_dvr"))
    , m_iconDevice(QStringLiteral(":/deviceTree/device"))
    , m_iconFace(QStringLiteral(":/deviceTree/device_face"))
    , m_iconAlarm(QStringLiteral(":/common/alarm_channel"))
{
    TreeNodeData::registerMetaTypes();
}

DeviceTreeModel::~DeviceTreeModel() = default;

// --- what a show type holds ---------------------------------------------------

bool DeviceTreeModel::acceptsDevice(int devclass) const
{
    // Matters to device trees only; the callers here check showsDevices first.
    switch (m_showType) {
    case DeviceTreeShow::DevicesWithChannels:
        return devclass == 1 || devclass == 3;
    case DeviceTreeShow::DecodersWithOutputs:
        return devclass == 2;
    case DeviceTreeShow::FaceBoxes:
    case DeviceTreeShow::FaceBoxesWithVideo:
        return devclass == 3;
    case DeviceTreeShow::GateTerminals:
        return devclass == 4;
    default:
        return true;
    }
}

// The types are 1 for a video input, 2 for an alarm input and 3 for a video output, as the table
// in channelsFor pairs them. A type without a case makes no row. FaceBoxes and GateTerminals
// appear in no case, so their devices have no channel rows.
bool DeviceTreeModel::acceptsChannel(int nodeType) const
{
    switch (nodeType) {
    case 1:
        return m_showType == DeviceTreeShow::DevicesWithChannels || m_showType == DeviceTreeShow::FaceBoxesWithVideo
               || m_showType == DeviceTreeShow::GroupsWithVideo || m_showType == DeviceTreeShow::GroupsWithVideoAndInputs;
    case 2:
        return m_showType == DeviceTreeShow::DevicesWithChannels || m_showType == DeviceTreeShow::GroupsWithAlarmInputs
               || m_showType == DeviceTreeShow::GroupsWithVideoAndInputs;
    case 3:
        return m_showType == DeviceTreeShow::DecodersWithOutputs;
    default:
        return false;
    }
}

// An alarm input has the same picture offline and online; a state without a case falls back to the
// plain channel icon.
const QIcon &DeviceTreeModel::channelIcon(int nodeType, int state) const
{
    switch (state) {
    case CHANNEL_STATE_OFFLINE:
        return nodeType == 2 ? m_iconAlarm : m_iconChannelOffline;
    case CHANNEL_STATE_ONLINE:
        return nodeType == 2 ? m_iconAlarm : m_iconChannel;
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

// key is a device id or a group id, depending on the show type. The rows come back unchecked, so a
// caller that replaces rows must carry the ticks over itself. A key without a record gives no
// rows.
QVector<DeviceTreeModel::Channel> DeviceTreeModel::channelsFor(int key) const
{
    QVector<Channel> out;
    if (showsDevices()) {
        const DeviceDBInfo *found = deviceOf(key);
        if (!found)
            return out;
        const DeviceDBInfo &dev = *found;
        // Per channel state is not asked for here: a device row follows its login.
        const int state = dev.loginState == 1 ? CHANNEL_STATE_ONLINE : CHANNEL_STATE_OFFLINE;
        // The table's order is the order of the rows, and refreshDevice compares rows by position,
        // so it must stay the same from call to call. Under DevicesWithChannels a device with two
        // video inputs, one output and one alarm input gives -1, -2 and -alarm1; the output is not
        // accepted.
        const struct
        {
            int nodeType;
            int count;
        } kinds[] = {{1, dev.videoInNum}, {3, dev.videoOutNum}, {2, dev.alarmInNum}};
        for (const auto &kind : kinds) {
            if (!acceptsChannel(kind.nodeType))
                continue;
            for (int n = 1; n <= kind.count; ++n)
                out.append({makeData(kind.nodeType, channelName(dev.name, kind.nodeType, n), dev.myGroup,
                                     dev.deviceId, n),
                            state, Qt::Unchecked});
        }
        return out;
    }
    const GroupDBInfo *found = groupOf(key);
    if (!found)
        return out;
    const GroupDBInfo &group = *found;
    CDevManager *devices = CDevManager::instance();
    for (auto it = group.channelMap.cbegin(); it != group.channelMap.cend(); ++it) {
        // The device as it is now: a group tree does not follow device changes.
        DeviceDBInfo dev;
        const bool known = devices && devices->GetDevice(it.key(), &dev);
        for (const ChannelDBInfo &channel : it.value()) {
            if (!acceptsChannel(channel.style))
                continue;
            // A channel whose device the manager does not know still gets its row, shown as
            // offline.
            const int state = groupChannelState(known ? &dev : nullptr, channel);
            out.append({makeData(channel.style, channel.name, group.groupId, it.key(), channel.waynum), state,
                        Qt::Unchecked});
        }
    }
    return out;
}

// Type 4 marks a device and 0 a group. Without a record a device row reports zeros, while a group
// row still reports its id, which is the key itself.
TreeNodeData DeviceTreeModel::topData(int key) const
{
    if (showsDevices()) {
        const DeviceDBInfo *dev = deviceOf(key);
        return dev ? makeData(4, dev->name, dev->myGroup, dev->deviceId, 0) : makeData(4, QString(), 0, 0, 0);
    }
    const GroupDBInfo *group = groupOf(key);
    return makeData(0, group ? group->name : QString(), key, 0, 0);
}

// A record read later for one device wins over the copy taken by rebuild. Do not hold the pointer
// across an insert into m_devicesRead, which may overwrite what it points at; refreshDevice copies
// the record first.
const DeviceDBInfo *DeviceTreeModel::deviceOf(int key) const
{
    const auto read = m_devicesRead.constFind(key);
    if (read != m_devicesRead.cend())
        return &read.value();
    const auto found = m_devices.constFind(key);
    return found == m_devices.cend() ? nullptr : &found.value();
}

// Looks in the same order as deviceOf: the later read first, then the copy from rebuild.
const GroupDBInfo *DeviceTreeModel::groupOf(int key) const
{
    const auto read = m_groupsRead.constFind(key);
    if (read != m_groupsRead.cend())
        return &read.value();
    const auto found = m_groups.constFind(key);
    return found == m_groups.cend() ? nullptr : &found.value();
}

// --- building -------------------------------------------------------------------

void DeviceTreeModel::markStale()
{
    // The tables are filled again at their next use, so several changes in a row cost one refill.
    // The channel table holds indexes with Branch pointers and must not be used after a branch is
    // gone.
    m_rowsStale = true;
    m_channelIndexStale = true;
}

void DeviceTreeModel::clear()
{
    beginResetModel();
    m_keys.clear();
    m_branches.clear();
    m_shownGroupNames.clear();
    markStale();
    endResetModel();
}

// Works from the copied records alone, before any row exists. A device with 8 video and 4 alarm
// inputs counts 12 under DevicesWithChannels. A group's channels count whatever their style, so
// for groups this is an upper bound on the rows.
int DeviceTreeModel::countChannelRows() const
{
    int rows = 0;
    if (showsDevices()) {
        for (const DeviceDBInfo &dev : m_devices) {
            if (acceptsDevice(dev.devclass))
                rows += (acceptsChannel(1) ? dev.videoInNum : 0) + (acceptsChannel(2) ? dev.alarmInNum : 0)
                    + (acceptsChannel(3) ? dev.videoOutNum : 0);
        }
        return rows;
    }
    for (const GroupDBInfo &group : m_groups) {
        for (const QList<ChannelDBInfo> &channels : group.channelMap)
            rows += channels.size();
    }
    return rows;
}

// Returns whether the tree was left folded.
bool DeviceTreeModel::rebuild(int foldAbove)
{
    beginResetModel();
    m_keys.clear();
    m_branches.clear();
    m_shownGroupNames.clear();
    markStale();
    CDevManager *devices = CDevManager::instance();
    // Only the map that the show type needs is copied; the other is emptied.
    m_devices = devices && showsDevices() ? devices->GetDeviceMap() : QMap<int, DeviceDBInfo>();
    m_groups = devices && !showsDevices() ? devices->GetGroupMap() : QMap<int, GroupDBInfo>();
    // Later reads take precedence in deviceOf and groupOf, so leftovers would hide the maps just
    // copied.
    m_devicesRead.clear();
    m_groupsRead.clear();
    if (showsDevices()) {
        m_keys.reserve(m_devices.size());
        for (auto it = m_devices.cbegin(); it != m_devices.cend(); ++it) {
            if (acceptsDevice(it->devclass))
                m_keys.append(it.key());
        }
    } else {
        m_keys = m_groups.keys().toVector();
    }
    // With foldAbove at 5000, a tree of 5000 channel rows is built at once and one of 5001 is
    // folded.
    m_fold = countChannelRows() > foldAbove;
    if (!m_fold) {
        // Done inside the reset, so the views need no insert signals, and channelsMade is not
        // emitted for these rows.
        for (int row = 0; row < m_keys.size(); ++row) {
            Branch &branch = ensureBranch(row);
            branch.channels = channelsFor(branch.key);
            branch.made = true;
        }
    }
    endResetModel();
    return m_fold;
}

// Returns -1 for a key that has no row. parent() comes here for each channel index, hence the hash
// instead of a search through m_keys.
int DeviceTreeModel::topRowOf(int key) const
{
    if (m_rowsStale) {
        m_rowOfKey.clear();
        m_rowOfKey.reserve(m_keys.size());
        for (int row = 0; row < m_keys.size(); ++row)
            m_rowOfKey.insert(m_keys.at(row), row);
        m_rowsStale = false;
    }
    return m_rowOfKey.value(key, -1);
}

// Null means that the row is out of range, or that it has been neither ticked nor given its
// channels. Looking never creates a branch, so untouched rows of a folded tree cost nothing more
// than their key.
DeviceTreeModel::Branch *DeviceTreeModel::branchOf(int row) const
{
    if (row < 0 || row >= m_keys.size())
        return nullptr;
    const auto found = m_branches.find(m_keys.at(row));
    return found == m_branches.end() ? nullptr : found->second.get();
}

// The row must be in range. The branch keeps its address when others are added or removed, which
// the pointers inside channel indexes depend on.
DeviceTreeModel::Branch &DeviceTreeModel::ensureBranch(int row)
{
    std::unique_ptr<Branch> &branch = m_branches[m_keys.at(row)];
    if (!branch) {
        branch = std::make_unique<Branch>();
        branch->key = m_keys.at(row);
    }
    return *branch;
}

// A branch alone does not mean that the channels are there: ticking a folded row creates one with
// made still false. A row out of range counts as not folded.
bool DeviceTreeModel::isFolded(int row) const
{
    const Branch *branch = branchOf(row);
    return row >= 0 && row < m_keys.size() && (!branch || !branch->made);
}

int DeviceTreeModel::foldedRows() const
{
    int folded = 0;
    for (int row = 0; row < m_keys.size(); ++row)
        folded += isFolded(row) ? 1 : 0;
    return folded;
}

// Does nothing for a row whose channels are already made, so it can be called freely before the
// channels are needed.
void DeviceTreeModel::makeChannels(int row)
{
    if (!isFolded(row))
        return;
    Branch &branch = ensureBranch(row);
    // Made as the device or group is now.
    if (CDevManager *devices = CDevManager::instance()) {
        DeviceDBInfo dev;
        GroupDBInfo group;
        if (showsDevices() && devices->GetDevice(branch.key, &dev))
            m_devicesRead.insert(branch.key, dev);
        else if (!showsDevices() && devices->GetGroup(branch.key, &group))
            m_groupsRead.insert(branch.key, group);
    }
    QVector<Channel> channels = channelsFor(branch.key);
    const QModelIndex top = index(row, 0);
    if (channels.isEmpty()) {
        // Without this, canFetchMore would go on answering true and the views would ask again and
        // again.
        branch.made = true;
        // Nothing to insert: the views learn this way that the row, which
        // showed an arrow while folded, has no children.
        emit dataChanged(top, top);
        return;
    }
    // The channels are gathered before this call because it needs their number, and because
    // rowCount must still answer 0 when it is made.
    beginInsertRows(top, 0, channels.size() - 1);
    branch.channels = std::move(channels);
    branch.made = true;
    markStale();
    endInsertRows();
    // Sent after endInsertRows, so a receiver can already reach the new rows by index. They are
    // unchecked, even if the top row was ticked while folded.
    emit channelsMade(top);
}

// Answers from the records, not the rows, so it holds for folded rows too. A group counts as
// holding a device even if none of that device's channels are of a style shown here.
bool DeviceTreeModel::holdsDevice(int row, int devId) const
{
    if (row < 0 || row >= m_keys.size())
        return false;
    if (showsDevices())
        return m_keys.at(row) == devId;
    const GroupDBInfo *group = groupOf(m_keys.at(row));
    return group && group->channelMap.contains(devId);
}

bool DeviceTreeModel::holdsChannelNamed(int row, const QString &key) const
{
    if (row < 0 || row >= m_keys.size())
        return false;
    // Rows already made are searched as they stand; the ways below leave a folded row folded.
    if (const Branch *branch = branchOf(row); branch && branch->made) {
        return std::any_of(branch->channels.cbegin(), branch->channels.cend(), [&key](const Channel &channel) {
            return channel.data.strName.contains(key, Qt::CaseInsensitive);
        });
    }
    if (showsDevices()) {
        // A device's channel names follow from its name and counts, so these rows are cheap to
        // make, and they are dropped after the search.
        const QVector<Channel> rows = channelsFor(m_keys.at(row));
        return std::any_of(rows.cbegin(), rows.cend(), [&key](const Channel &channel) {
            return channel.data.strName.contains(key, Qt::CaseInsensitive);
        });
    }
    // The names alone: making the rows would ask for stream states.
    const GroupDBInfo *group = groupOf(m_keys.at(row));
    if (!group)
        return false;
    for (const QList<ChannelDBInfo> &channels : group->channelMap) {
        for (const ChannelDBInfo &channel : channels) {
            if (acceptsChannel(channel.style) && channel.name.contains(key, Qt::CaseInsensitive))
                return true;
        }
    }
    return false;
}

// --- following the device manager ---------------------------------------------------

bool DeviceTreeModel::insertTop(int row, int key)
{
    // Returns false, with the rows untouched, when the manager does not know the key or the show
    // type does not take the device. The key must not be in the tree already: rows are found by
    // key, and two would share one branch.
    CDevManager *devices = CDevManager::instance();
    if (!devices)
        return false;
    if (showsDevices()) {
        DeviceDBInfo dev;
        if (!devices->GetDevice(key, &dev) || !acceptsDevice(dev.devclass))
            return false;
        m_devicesRead.insert(key, dev);
    } else {
        GroupDBInfo group;
        if (!devices->GetGroup(key, &group))
            return false;
        m_groupsRead.insert(key, group);
        // The group may come back under another name, so text() has to cut it anew.
        m_shownGroupNames.remove(key);
    }
    // Any row outside 0 to size means append; size itself is a valid place.
    if (row < 0 || row > m_keys.size())
        row = m_keys.size();
    beginInsertRows(QModelIndex(), row, row);
    m_keys.insert(row, key);
    // The new row must not take over the checks or channels of an earlier row with the same key.
    m_branches.erase(key);
    // Has to come before endInsertRows: a view answering that signal may call parent(), which must
    // find the shifted row numbers.
    markStale();
    // A folded tree stays folded; a built one builds the new row too.
    if (!m_fold) {
        Branch &branch = ensureBranch(row);
        // Filled before endInsertRows, so the views meet the top row with its children already
        // there and need no second insert.
        branch.channels = channelsFor(key);
        branch.made = true;
    }
    endInsertRows();
    return true;
}

void DeviceTreeModel::removeTop(int row)
{
    if (row < 0 || row >= m_keys.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    const int key = m_keys.takeAt(row);
    markStale();
    // The branch outlives the rows the view still refers to until the end.
    std::unique_ptr<Branch> gone;
    if (auto found = m_branches.find(key); found != m_branches.end()) {
        gone = std::move(found->second);
        m_branches.erase(found);
    }
    endRemoveRows();
}

// Updates the row in place, keeping its ticks. False means that it could not: the device is
// unknown or no longer accepted, or its channels differ in kind or number, and the caller has to
// replace or remove them.
bool DeviceTreeModel::refreshDevice(int row)
{
    CDevManager *devices = CDevManager::instance();
    DeviceDBInfo dev;
    if (!showsDevices() || row < 0 || row >= m_keys.size() || !devices
        || !devices->GetDevice(m_keys.at(row), &dev) || !acceptsDevice(dev.devclass))
        return false;
    const DeviceDBInfo *kept = deviceOf(dev.deviceId);
    // A copy, because the insert below may overwrite the record that kept points at.
    const DeviceDBInfo was = kept ? *kept : DeviceDBInfo();
    // Stored before the comparison, since channelsFor and the receivers of dataChanged read the
    // device through deviceOf.
    m_devicesRead.insert(dev.deviceId, dev);
    Branch *branch = branchOf(row);
    if (!branch || !branch->made) {
        // A folded row shows only what comes from the record; its channels will be made from the
        // newest one when needed.
        emit dataChanged(index(row, 0), index(row, 0));
        return true;
    }
    const QVector<Channel> fresh = channelsFor(dev.deviceId);
    // Position by position, kind and number must agree. Going from 4 video inputs to 6 fails on
    // the size alone, while a new name or login state does not count as a difference.
    bool same = fresh.size() == branch->channels.size();
    for (int c = 0; same && c < fresh.size(); ++c) {
        same = fresh.at(c).data.nType == branch->channels.at(c).data.nType
            && fresh.at(c).data.nWayNum == branch->channels.at(c).data.nWayNum;
    }
    if (!same) {
        // The old record goes back so that the top row still matches the channels under it.
        m_devicesRead.insert(dev.deviceId, was);
        return false;
    }
    emit dataChanged(index(row, 0), index(row, 0));
    // One signal spans the first to the last changed row: changes in rows 2 and 5 are reported as
    // 2 to 5.
    int first = -1, last = -1;
    for (int c = 0; c < fresh.size(); ++c) {
        Channel &channel = branch->channels[c];
        if (channel.data.strName == fresh.at(c).data.strName && channel.data.nGroupId == fresh.at(c).data.nGroupId
            && channel.state == fresh.at(c).state)
            continue;
        // Only data and state are taken over. The fresh rows are unchecked, so copying a whole
        // Channel would lose the tick.
        channel.data = fresh.at(c).data;
        channel.state = fresh.at(c).state;
        first = first < 0 ? c : first;
        last = c;
    }
    if (first >= 0) {
        const QModelIndex top = index(row, 0);
        emit dataChanged(index(first, 0, top), index(last, 0, top));
    }
    return true;
}

// Returns what tickedRows counts afterwards, so a caller can tell whether ticks remain. If the
// manager no longer knows the device, the rows are made from the record held so far.
int DeviceTreeModel::replaceDeviceChannels(int row)
{
    Branch *branch = branchOf(row);
    CDevManager *devices = CDevManager::instance();
    DeviceDBInfo dev;
    if (devices && devices->GetDevice(m_keys.value(row), &dev))
        m_devicesRead.insert(dev.deviceId, dev);
    if (!branch || !branch->made) {
        emit dataChanged(index(row, 0), index(row, 0));
        return tickedRows(row);
    }
    const QModelIndex top = index(row, 0);
    // Ticks are remembered by type and number, as row positions may shift. With video 2 and 5
    // ticked and the device down to 4 inputs, only 2 finds its row again: checked is 1 of 4 and
    // the top row becomes partially checked.
    QMap<QPair<int, int>, bool> ticked;
    for (const Channel &channel : qAsConst(branch->channels)) {
        if (channel.check == Qt::Checked)
            ticked.insert(qMakePair(channel.data.nType, channel.data.nWayNum), true);
    }
    if (!branch->channels.isEmpty()) {
        // Removal and insertion are announced separately, each with the vector changed between its
        // begin and end call, so that views drop their indexes to the old rows before new ones
        // appear.
        beginRemoveRows(top, 0, branch->channels.size() - 1);
        branch->channels.clear();
        markStale();
        endRemoveRows();
    }
    QVector<Channel> fresh = channelsFor(branch->key);
    int checked = 0;
    for (Channel &channel : fresh) {
        if (ticked.contains(qMakePair(channel.data.nType, channel.data.nWayNum))) {
            channel.check = Qt::Checked;
            ++checked;
        }
    }
    if (!fresh.isEmpty()) {
        beginInsertRows(top, 0, fresh.size() - 1);
        branch->channels = std::move(fresh);
        markStale();
        endInsertRows();
    }
    // Set directly, without setCheckState; the dataChanged below names no role and so covers the
    // check as well. With no channels left, the top row keeps its check.
    if (!branch->channels.isEmpty())
        branch->check = checked == 0 ? Qt::Unchecked
                                     : (checked < branch->channels.size() ? Qt::PartiallyChecked : Qt::Checked);
    emit dataChanged(top, top);
    return tickedRows(row);
}

// The top row counts only when fully checked: three channels all ticked give 4, two of the three
// give 2.
int DeviceTreeModel::tickedRows(int row) const
{
    const Branch *branch = branchOf(row);
    if (!branch)
        return 0;
    int ticked = branch->check == Qt::Checked ? 1 : 0;
    for (const Channel &channel : branch->channels)
        ticked += channel.check == Qt::Checked ? 1 : 0;
    return ticked;
}

// --- rows --------------------------------------------------------------------------

TreeNodeData DeviceTreeModel::nodeDataOf(const QModelIndex &index)
{
    // The model's own indexes are read directly, sparing the trip through QVariant. Indexes of
    // another model, such as a proxy, go through Qt::UserRole. An invalid index has no model and
    // ends as empty data.
    if (const auto *own = qobject_cast<const DeviceTreeModel *>(index.model()))
        return own->nodeData(index);
    return index.isValid() ? TreeNodeData::fromVariant(index.data(Qt::UserRole)) : TreeNodeData();
}

TreeNodeData DeviceTreeModel::nodeData(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return TreeNodeData();
    // The null pointer marks a top row. value() here and below gives a default for a row that is
    // out of range, where at() would assert.
    if (!index.internalPointer())
        return topData(m_keys.value(index.row()));
    const auto *branch = static_cast<const Branch *>(index.internalPointer());
    return branch->channels.value(index.row()).data;
}

QString DeviceTreeModel::text(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return QString();
    if (index.internalPointer())
        return static_cast<const Branch *>(index.internalPointer())->channels.value(index.row()).data.strName;
    const int key = m_keys.value(index.row());
    if (showsDevices()) {
        const DeviceDBInfo *dev = deviceOf(key);
        return dev ? dev->name : QString();
    }
    // A cut name is kept by group id, so its width is worked out once; insertTop, clear and
    // rebuild drop it.
    auto shown = m_shownGroupNames.find(key);
    if (shown == m_shownGroupNames.end()) {
        const GroupDBInfo *group = groupOf(key);
        shown = m_shownGroupNames.insert(key,
                                         elideGroupName(QFontMetrics(m_groupFont), group ? group->name : QString()));
    }
    return shown.value();
}

QIcon DeviceTreeModel::icon(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return QIcon();
    if (index.internalPointer()) {
        const Channel channel = static_cast<const Branch *>(index.internalPointer())->channels.value(index.row());
        return channelIcon(channel.data.nType, channel.state);
    }
    if (!showsDevices())
        return m_iconGroup;
    const DeviceDBInfo *dev = deviceOf(m_keys.value(index.row()));
    // The single video input is tested first, so a class 3 device with one input shows the plain
    // device icon, not the face one. A device without a record gets the recorder icon.
    if (dev && dev->videoInNum == 1)
        return m_iconDevice;
    return dev && dev->devclass == 3 ? m_iconFace : m_iconDvr;
}

Qt::CheckState DeviceTreeModel::checkState(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return Qt::Unchecked;
    if (const auto *branch = static_cast<const Branch *>(index.internalPointer()))
        return branch->channels.value(index.row()).check;
    // A top row without a branch has never been ticked, so it counts as unchecked.
    const Branch *branch = branchOf(index.row());
    return branch ? branch->check : Qt::Unchecked;
}

// Sets this one row and no other: a parent's state and the channels below do not follow, and the
// caller must bring them in line. Nothing is emitted when the state stays the same.
void DeviceTreeModel::setCheckState(const QModelIndex &index, Qt::CheckState state)
{
    if (!index.isValid() || index.model() != this || !m_checkable)
        return;
    if (auto *branch = static_cast<Branch *>(index.internalPointer())) {
        if (index.row() >= branch->channels.size() || branch->channels[index.row()].check == state)
            return;
        branch->channels[index.row()].check = state;
    } else {
        Branch *own = branchOf(index.row());
        // Looked up without creating, so that unticking an untouched row makes no branch.
        if ((own ? own->check : Qt::Unchecked) == state)
            return;
        ensureBranch(index.row()).check = state;
    }
    emit dataChanged(index, index, {Qt::CheckStateRole});
}

// Lists each row that shows a channel of the device; in a group tree the same device may hang
// under several groups. The reference and its plain indexes hold only until the rows change.
const QVector<QModelIndex> &DeviceTreeModel::channelRowsOf(int devId)
{
    if (m_channelIndexStale) {
        m_channelIndex.clear();
        for (int row = 0; row < m_keys.size(); ++row) {
            const Branch *branch = branchOf(row);
            if (!branch)
                continue;
            const QModelIndex top = index(row, 0);
            for (int c = 0; c < branch->channels.size(); ++c)
                m_channelIndex[branch->channels.at(c).data.nDevId].append(index(c, 0, top));
        }
        m_channelIndexStale = false;
    }
    // Static, so that a reference can be returned for a device without rows.
    static const QVector<QModelIndex> none;
    const auto found = m_channelIndex.constFind(devId);
    return found == m_channelIndex.cend() ? none : found.value();
}

// The indexes must belong to rows still in the model, since each is followed through the Branch
// pointer it carries. Top rows and states that are already shown are passed over.
void DeviceTreeModel::setChannelStates(const QVector<QPair<QModelIndex, int>> &states)
{
    // (top row, channel row) of each row whose picture changed, in order.
    QVector<QPair<int, int>> changed;
    for (const auto &state : states) {
        auto *branch = static_cast<Branch *>(state.first.internalPointer());
        if (!branch || state.first.model() != this || state.first.row() >= branch->channels.size())
            continue;
        Channel &channel = branch->channels[state.first.row()];
        if (channel.state == state.second)
            continue;
        channel.state = state.second;
        changed.append(qMakePair(state.first.parent().row(), state.first.row()));
    }
    // Sorting brings neighbours together so that each unbroken run gives one signal. Changes at
    // (0,3), (0,4), (0,7) and (1,8) give three: rows 3 to 4 and row 7 under the first top row, and
    // row 8 under the second.
    std::sort(changed.begin(), changed.end());
    for (int i = 0; i < changed.size();) {
        int j = i + 1;
        while (j < changed.size() && changed.at(j).first == changed.at(i).first
               && changed.at(j).second == changed.at(j - 1).second + 1)
            ++j;
        const QModelIndex top = index(changed.at(i).first, 0);
        emit dataChanged(index(changed.at(i).second, 0, top), index(changed.at(j - 1).second, 0, top),
                         {Qt::DecorationRole});
        i = j;
    }
}

// --- the model's interface -----------------------------------------------------------

QModelIndex DeviceTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return QModelIndex();
    if (!parent.isValid())
        return row < m_keys.size() ? createIndex(row, 0, nullptr) : QModelIndex();
    // The tree has two levels: a channel row is never a parent.
    if (parent.internalPointer())
        return QModelIndex();
    // A folded row has no channels yet, so no child index can be made for it.
    Branch *branch = branchOf(parent.row());
    if (!branch || row >= branch->channels.size())
        return QModelIndex();
    return createIndex(row, 0, branch);
}

QModelIndex DeviceTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || !child.internalPointer())
        return QModelIndex();
    // The row is looked up by key each time, because it shifts when top rows above it come or go
    // while the Branch stays the same.
    const int row = topRowOf(static_cast<const Branch *>(child.internalPointer())->key);
    return row < 0 ? QModelIndex() : createIndex(row, 0, nullptr);
}

int DeviceTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_keys.size();
    if (parent.internalPointer() || parent.column() != 0)
        return 0;
    // A folded row answers 0 here although hasChildren says true; that pair makes a view draw the
    // arrow and call fetchMore.
    const Branch *branch = branchOf(parent.row());
    return branch ? branch->channels.size() : 0;
}

int DeviceTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool DeviceTreeModel::hasChildren(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return !m_keys.isEmpty();
    if (parent.internalPointer())
        return false;
    // A folded row shows its arrow until it is opened.
    return isFolded(parent.row()) || rowCount(parent) > 0;
}

bool DeviceTreeModel::canFetchMore(const QModelIndex &parent) const
{
    // True only for a folded top row. Once makeChannels has run it stays false, even if no channel
    // was found.
    return parent.isValid() && !parent.internalPointer() && isFolded(parent.row());
}

void DeviceTreeModel::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        makeChannels(parent.row());
}

QVariant DeviceTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return text(index);
    case Qt::DecorationRole:
        return icon(index);
    // The whole name, where the display text of a group may be cut.
    case Qt::ToolTipRole:
        return nodeData(index).strName;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::CheckStateRole:
        // An invalid variant makes the styled delegate draw no check box at all.
        return m_checkable ? QVariant(int(checkState(index))) : QVariant();
    case Qt::UserRole:
        return QVariant::fromValue(nodeData(index));
    default:
        return QVariant();
    }
}

bool DeviceTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !m_checkable || !index.isValid())
        return false;
    // A tick from the view's delegate ends here, and setCheckState tells the views, but only if
    // the state really changed.
    setCheckState(index, Qt::CheckState(value.toInt()));
    return true;
}

Qt::ItemFlags DeviceTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Qt::ItemIsDragEnabled is left out, as DeviceTree starts its own drags.
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (m_checkable)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}
