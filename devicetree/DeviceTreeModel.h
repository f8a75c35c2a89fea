#pragma once

#include "CDevManager.h"
#include "ChannelDBInfo.h"
#include "DeviceTreeShow.h"
#include "TreeNodeData.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QMap>
#include <QVector>

#include <memory>
#include <unordered_map>

struct DeviceDBInfo;
struct GroupDBInfo;

// The rows of the device tree, read from the device manager's maps. A top row
// (a device or a group) is its id in a list and nothing more until its
// channel rows are made: when it is opened, ticked, searched or made current,
// or at once for a tree small enough. Opening a tree of thousands of devices
// thus costs a list of ids; the view asks only for the rows it shows.
//
// Every row answers its TreeNodeData under Qt::UserRole, its full name as
// tool tip, and, in a tree with checks, its check state.
class DeviceTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit DeviceTreeModel(QObject *parent = nullptr);
    ~DeviceTreeModel() override;

    // Takes effect at the next rebuild.
    void setShowType(DeviceTreeShow showType) { m_showType = showType; }
    DeviceTreeShow showType() const { return m_showType; }
    bool showsDevices() const { return ::showsDevices(m_showType); }
    void setCheckable(bool checkable) { m_checkable = checkable; }
    bool checkable() const { return m_checkable; }
    // The font a group's name is cut to the row's width in.
    void setGroupFont(const QFont &font) { m_groupFont = font; }
    bool acceptsDevice(int devclass) const;
    bool acceptsChannel(int nodeType) const;

    // Empties the tree.
    void clear();
    // Reads the manager's maps again. A tree of more channel rows than
    // foldAbove makes none; a smaller one makes them all. True when folded.
    bool rebuild(int foldAbove);

    int topCount() const { return m_keys.size(); }
    QModelIndex topIndex(int row) const { return row >= 0 && row < m_keys.size() ? index(row, 0) : QModelIndex(); }
    // The top row of the device (device trees) or group (group trees); -1 when none.
    int topRowOf(int key) const;
    int topKey(int row) const { return m_keys.value(row); }
    bool isFolded(int row) const;
    int foldedRows() const;
    // Makes a folded top row's channel rows; announces channelsMade when it made any.
    void makeChannels(int row);
    // Whether a top row (folded or not) holds a channel of the device.
    bool holdsDevice(int row, int devId) const;
    // Whether a top row (folded or not) holds a channel whose name contains key.
    bool holdsChannelNamed(int row, const QString &key) const;

    // Reads a device or group again and adds its top row at row (appended
    // when negative); false when the tree does not show it.
    bool insertTop(int row, int key);
    void removeTop(int row);
    // Reads the device again and rewrites its row in place when its channels
    // are the same kinds and numbers, announcing the changed rows only; false
    // (and nothing changed) otherwise.
    bool refreshDevice(int row);
    // Replaces a device's channel rows after its channels changed, ticking
    // again those of the same kind and number that were ticked. The ticks
    // now held by the row, its own included.
    int replaceDeviceChannels(int row);
    int tickedRows(int row) const;

    static TreeNodeData makeData(int type, const QString &name, int groupId, int devId, int wayNum);
    static TreeNodeData nodeDataOf(const QModelIndex &index);
    TreeNodeData nodeData(const QModelIndex &index) const;
    QString text(const QModelIndex &index) const;
    QIcon icon(const QModelIndex &index) const;
    Qt::CheckState checkState(const QModelIndex &index) const;
    void setCheckState(const QModelIndex &index, Qt::CheckState state);

    // The channel rows made so far that belong to the device, in row order.
    const QVector<QModelIndex> &channelRowsOf(int devId);
    // Sets the pictures of channel rows; the view hears of each run of
    // neighbouring rows once, top rows in order.
    void setChannelStates(const QVector<QPair<QModelIndex, int>> &states);
    // The picture a channel row shows for a state.
    const QIcon &channelIcon(int nodeType, int state) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // A folded top row's channel rows were made.
    void channelsMade(const QModelIndex &top);

private:
    struct Channel
    {
        TreeNodeData data;
        int state = 0;
        Qt::CheckState check = Qt::Unchecked;
    };
    // What a top row holds once it was opened or ticked.
    struct Branch
    {
        int key = 0;
        bool made = false;
        Qt::CheckState check = Qt::Unchecked;
        QVector<Channel> channels;
    };

    const DeviceDBInfo *deviceOf(int key) const;
    const GroupDBInfo *groupOf(int key) const;
    Branch *branchOf(int row) const;
    Branch &ensureBranch(int row);
    QVector<Channel> channelsFor(int key) const;
    TreeNodeData topData(int key) const;
    void markStale();
    int countChannelRows() const;

    DeviceTreeShow m_showType = DeviceTreeShow::None;
    bool m_checkable = false;
    // The last rebuild made no channel rows: rows added later are folded too.
    bool m_fold = false;
    QFont m_groupFont;
    // A copy of the manager's maps (shared with them until either changes),
    // never written: writing one row into it would copy every row.
    QMap<int, DeviceDBInfo> m_devices;
    QMap<int, GroupDBInfo> m_groups;
    // Devices and groups read again since, over that copy.
    QHash<int, DeviceDBInfo> m_devicesRead;
    QHash<int, GroupDBInfo> m_groupsRead;
    QVector<int> m_keys;
    std::unordered_map<int, std::unique_ptr<Branch>> m_branches;
    mutable QHash<int, int> m_rowOfKey;
    mutable bool m_rowsStale = true;
    QHash<int, QVector<QModelIndex>> m_channelIndex;
    bool m_channelIndexStale = true;
    mutable QHash<int, QString> m_shownGroupNames;

    QIcon m_iconChannelOffline;
    QIcon m_iconChannel;
    QIcon m_iconTalk;
    QIcon m_iconPlay;
    QIcon m_iconRecord;
    QIcon m_iconGroup;
    QIcon m_iconDvr;
    QIcon m_iconDevice;
    QIcon m_iconFace;
    QIcon m_iconAlarm;
};
