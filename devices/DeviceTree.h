#pragma once

#include "CDevManager.h"
#include "ChannelDBInfo.h"
#include "TreeNodeData.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTreeWidget>
#include <QVector>

class QDrag;
struct DeviceDBInfo;
struct GroupDBInfo;

// The tree through which every page shows and picks devices, channel groups
// and channels. The show type decides what the top level holds (devices of
// some kinds, or the channel groups) and which channels hang below; the tree
// then follows the device manager's change and state signals, touching only
// the rows concerned.
//
// It is the drag source of "Drag-text" for video windows, maps, TV walls and
// channel tables, a picker with tri-state checks, and a selector whose
// presses, double clicks and context-menu requests reach the page as signals.
// Every item carries its TreeNodeData under Qt::UserRole of column 0, and its
// item type equals its node type.
class DeviceTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit DeviceTree(QWidget *parent = nullptr);
    ~DeviceTree() override;

    // Rebuilds the tree for a new show type; the same value again changes
    // nothing. 1 to 5 show devices, every other value the groups.
    void setShowType(int showType);
    int showType() const { return m_showType; }
    // A tree of a page built hidden at start-up: its items are built when it
    // is first shown or asked for its checks, not by setShowType; until then
    // device changes cost nothing, and the build shows the state of that time.
    void setBuildWhenShown(bool deferred) { m_buildWhenShown = deferred; }
    bool isBuilt() const { return !m_buildPending; }
    // A tree of more channel rows than this builds its top rows folded: a
    // top row's channels are made when it is first opened, ticked, searched
    // or made current. Acts on the next build: call it before setShowType.
    void setFoldAbove(int channelRows) { m_foldAbove = channelRows; }
    // Top rows whose channel rows are not made yet.
    int foldedRows() const;
    // Acts on items made afterwards: call it before setShowType.
    void setCheckable(bool checkable, bool syncDuplicates);
    // The tree starts its own drags; Qt's item dragging stays off.
    void setDragEnabled(bool enabled);

    void getCheckedChannels(QList<ChannelDBInfo> &out, bool unique);
    void getCheckedDevices(QList<int> &out);
    // devId 0 or less: every channel. Otherwise the first matching channel
    // under each top item. Every top item's state is recomputed afterwards.
    void setChannelChecked(int devId, int wayNum, int nodeType, bool checked);
    // Makes the channel under that group (or device's own group) current
    // without emitting anything.
    void setCurrentChannel(int groupId, int devId, int wayNum, int nodeType);
    TreeNodeData currentNodeData();

    // Hides what does not contain key (case ignored); never un-hides.
    void filterItems(const QString &key);
    void showAllItems();

    static TreeNodeData nodeData(const QTreeWidgetItem *item);
    // The rows the last channel-state change looked at: its device's rows,
    // whatever the size of the tree.
    int rowsOfLastStateChange() const { return m_rowsOfLastStateChange; }

signals:
    void signalItemSeleted(TreeNodeData stData);
    void signalItemChecked(QList<TreeNodeData> listData);
    void signalContextMenuReq(TreeNodeData stData);
    void signalLeftDoubleClick(TreeNodeData stData);
    // Asked before a playing state is shown: the receiver fills the map (group
    // id -> state of the window that plays the channel) before the emit returns.
    void signalGetPlayState(int nDevId, int nWayNum, QMap<int, E_CHANNEL_STATE> &mapState);

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private slots:
    void onItemDoubleClicked(QTreeWidgetItem *item, int column);
    void onItemClicked(QTreeWidgetItem *item, int column);
    void onItemPressed(QTreeWidgetItem *item, int column);
    void onCustomContextMenuRequested(const QPoint &pos);
    void slotDeviceRefresh();
    void slotGroupRefresh();
    void slotDeviceChange(int nDev, int nMode);
    void slotGroupChange(int nGroup, int nMode);
    void slotChannelStateChange(int nDev, int nWay, E_CHANNEL_STATE nState);
    // Any row added, removed or moved, or an item's data replaced.
    void markChannelIndexStale();
    void slotItemDataChanged(const QModelIndex &first, const QModelIndex &last, const QVector<int> &roles);

private:
    // The data of an item this tree made, without a copy; empty data for any
    // other item.
    static const TreeNodeData &ownData(const QTreeWidgetItem *item);
    static bool isDeviceType(int showType) { return showType >= 1 && showType <= 5; }
    bool acceptsDevice(int devclass) const;
    bool acceptsChannel(int nodeType) const;
    void build();
    void ensureBuilt();
    // The open streams of top's channels, or of every top's when null.
    void followOpenStreams(QTreeWidgetItem *top = nullptr);
    // Makes a folded top row's channel rows, as they are now.
    void ensureChannels(QTreeWidgetItem *top);
    static bool isFolded(const QTreeWidgetItem *top);
    // Whether a folded top holds a channel named with key, or of the device.
    bool foldedChannelMatches(const QTreeWidgetItem *top, const QString &key) const;
    bool foldedHoldsDevice(const QTreeWidgetItem *top, int devId) const;
    // The channel rows of a device row, as data.
    QVector<TreeNodeData> deviceChannelRows(const DeviceDBInfo &dev) const;
    // The rows below the top items that belong to the device, found through
    // an index rebuilt only after the tree changed.
    const QVector<QTreeWidgetItem *> &channelItemsOf(int devId);
    bool followsChannelStates() const
    {
        return m_showType != 1 && m_showType != 2 && m_showType != 3 && m_showType != 5;
    }

    // Built detached and inserted at index (appended when negative), so a
    // whole row costs one insertion into the view.
    // Folded (no channel rows yet) when fold is set.
    QTreeWidgetItem *buildDeviceItem(const DeviceDBInfo &dev, bool fold);
    QTreeWidgetItem *buildGroupItem(const GroupDBInfo &group, bool fold);
    void addDeviceChannels(QTreeWidgetItem *item, const DeviceDBInfo &dev);
    void addGroupChannels(QTreeWidgetItem *item, const GroupDBInfo &group);
    void addDeviceItem(const DeviceDBInfo &dev, int index);
    void addGroupItem(const GroupDBInfo &group, int index);
    QTreeWidgetItem *newItem(const TreeNodeData &data, const QString &text, const QIcon &icon) const;
    // The ticks and the opening of a device row, kept while the row is rebuilt.
    struct RowChecks
    {
        Qt::CheckState top = Qt::Unchecked;
        bool expanded = false;
        QMap<QPair<int, int>, bool> channels;  // (node type, way number) ticked
        int checked = 0;                       // ticked items, the row's own included
    };
    // Takes the device's row out without unticking it; its former index, -1
    // when there was none.
    int takeDeviceItem(int devId, RowChecks *kept);
    // Updates the device's row in place; false when its channels changed and
    // the row must be built again.
    bool refreshDeviceItem(int devId);
    // Ticks again in the rebuilt row what was ticked; the items now ticked.
    int restoreChecks(QTreeWidgetItem *item, const RowChecks &kept);
    // Take the top item out (unchecking it first, as a click would) and
    // return its former index, -1 when there was none.
    int removeDeviceItem(int devId);
    int removeGroupItem(int groupId);
    int removeTopItem(QTreeWidgetItem *item);
    // After a removal at index: the item now there, else the one before it,
    // else the first; null for an empty tree (and any index when empty).
    QTreeWidgetItem *itemNear(int index) const;
    // Makes item current and reports it; reports emptyType with zeros when null.
    void selectAndReport(QTreeWidgetItem *item, int emptyType);
    void updateParentCheckState(QTreeWidgetItem *top);
    void emitCheckedItems();
    int groupChannelState(const DeviceDBInfo *dev, const ChannelDBInfo &channel) const;
    const QIcon &channelIcon(int nodeType, int state) const;
    const QIcon &deviceIcon(const DeviceDBInfo &dev) const;

    int m_showType = -1;
    bool m_checkable = false;
    bool m_syncDuplicates = false;
    bool m_dragEnabled = false;
    bool m_firstExpandDone = false;
    bool m_buildWhenShown = false;
    bool m_buildPending = false;
    int m_foldAbove = 5000;
    // The last build had more channel rows than m_foldAbove.
    bool m_foldRows = false;
    // setCurrentChannel's last request while the items were not built.
    bool m_currentPending = false;
    TreeNodeData m_pendingCurrent;
    QPointer<QDrag> m_pendingDrag;
    int m_lastButton = 0;

    QIcon m_iconChannelOffline;
    QIcon m_iconChannel;
    QIcon m_iconTalk;
    QIcon m_iconPlay;
    QIcon m_iconRecord;
    QIcon m_iconGroup;
    QIcon m_iconDvr;
    QIcon m_iconDevice;
    QIcon m_iconFace;
    QIcon m_iconAlarmOffline;
    QIcon m_iconAlarmOnline;
    // Device id -> its rows below the top items; rebuilt when stale, so a
    // channel's state change costs its device's rows, not the whole tree.
    QHash<int, QVector<QTreeWidgetItem *>> m_channelIndex;
    bool m_channelIndexStale = true;
    int m_rowsOfLastStateChange = 0;
};
