#pragma once

#include "CDevManager.h"
#include "ChannelDBInfo.h"
#include "DeviceTreeShow.h"
#include "TreeNodeData.h"

#include <QList>
#include <QMap>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTreeView>
#include <QVector>

class QDrag;
struct DeviceDBInfo;
struct GroupDBInfo;
class DeviceTreeDelegate;
class DeviceTreeModel;

// The tree through which every page shows and picks devices, channel groups
// and channels. The show type decides what the top level holds (devices of
// some kinds, or the channel groups) and which channels hang below; the tree
// then follows the device manager's change and state signals, touching only
// the rows concerned.
//
// It is the drag source of "Drag-text" for video windows, maps, TV walls and
// channel tables, a picker with tri-state checks, and a selector whose
// presses, double clicks and context-menu requests reach the page as signals.
// It is a view over a DeviceTreeModel: opening it costs the rows shown, and a
// top row's channel rows are made when it is first opened, ticked, searched or
// made current (or at once in a tree small enough). Every row carries its
// TreeNodeData under Qt::UserRole.
class DeviceTree : public QTreeView
{
    Q_OBJECT
public:
    explicit DeviceTree(QWidget *parent = nullptr);
    ~DeviceTree() override;

    // Rebuilds the tree for a new show type; the same value again changes
    // nothing.
    void setShowType(DeviceTreeShow showType);
    DeviceTreeShow showType() const { return m_showType; }
    // A tree of a page built hidden at start-up: its rows are read when it
    // is first shown or asked for its checks, not by setShowType; until then
    // device changes cost nothing, and the build shows the state of that time.
    void setBuildWhenShown(bool deferred) { m_buildWhenShown = deferred; }
    bool isBuilt() const { return !m_buildPending; }
    // A tree of more channel rows than this makes its top rows folded: a top
    // row's channels are made when it is first opened, ticked, searched or
    // made current. Acts on the next build: call it before setShowType.
    void setFoldAbove(int channelRows) { m_foldAbove = channelRows; }
    // Top rows whose channel rows are not made yet.
    int foldedRows() const;
    // Acts on the next build: call it before setShowType.
    void setCheckable(bool checkable, bool syncDuplicates);
    // The tree starts its own drags; Qt's item dragging stays off.
    void setDragEnabled(bool enabled);

    void getCheckedChannels(QList<ChannelDBInfo> &out, bool unique);
    void getCheckedDevices(QList<int> &out);
    // devId 0 or less: every channel. Otherwise the first matching channel
    // under each top row. Every top row's state is recomputed afterwards.
    void setChannelChecked(int devId, int wayNum, int nodeType, bool checked);
    // Makes the channel under that group (or device's own group) current
    // without emitting anything.
    void setCurrentChannel(int groupId, int devId, int wayNum, int nodeType);
    TreeNodeData currentNodeData();

    // Hides what does not contain key (case ignored); never un-hides.
    void filterItems(const QString &key);
    void showAllItems();

    static TreeNodeData nodeData(const QModelIndex &index);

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
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private slots:
    void onItemDoubleClicked(const QModelIndex &index);
    void onItemClicked(const QModelIndex &index);
    void onItemPressed(const QModelIndex &index);
    void onCustomContextMenuRequested(const QPoint &pos);
    void onExpanded(const QModelIndex &index);
    void onChannelsMade(const QModelIndex &top);
    void slotDeviceChange(int nDev, int nMode);
    void slotGroupChange(int nGroup, int nMode);
    void slotChannelStateChange(int nDev, int nWay, E_CHANNEL_STATE nState);

private:
    bool isDeviceType() const { return showsDevices(m_showType); }
    void build();
    void ensureBuilt();
    // The open streams of top's channels, or of every top's when invalid.
    void followOpenStreams(const QModelIndex &top = QModelIndex());
    void ensureChannels(int row);
    bool followsChannelStates() const
    {
        return m_showType != DeviceTreeShow::DevicesWithChannels && m_showType != DeviceTreeShow::DecodersWithOutputs
               && m_showType != DeviceTreeShow::FaceBoxes && m_showType != DeviceTreeShow::GateTerminals;
    }
    QModelIndex topIndex(int row) const;
    // Take the top row out (unchecking it first, as a click would) and
    // return its former index, -1 when there was none.
    int removeTopRow(int row);
    // After a removal at row: the top row now there, else the one before it,
    // else the first; invalid for an empty tree.
    QModelIndex rowNear(int row) const;
    // Makes index current and reports it; reports emptyType with zeros when invalid.
    void selectAndReport(const QModelIndex &index, int emptyType);
    void updateParentCheckState(const QModelIndex &top);
    void emitCheckedItems();
    void hideRow(const QModelIndex &index);

    DeviceTreeModel *m_model;
    DeviceTreeDelegate *m_delegate;
    DeviceTreeShow m_showType = DeviceTreeShow::None;
    bool m_checkable = false;
    bool m_syncDuplicates = false;
    bool m_dragEnabled = false;
    bool m_firstExpandDone = false;
    bool m_buildWhenShown = false;
    bool m_buildPending = false;
    int m_foldAbove = 5000;
    // setCurrentChannel's last request while the rows were not built.
    bool m_currentPending = false;
    TreeNodeData m_pendingCurrent;
    QPointer<QDrag> m_pendingDrag;
    int m_lastButton = 0;
    // The rows the search hid, so that showing all again touches those only.
    QList<QPersistentModelIndex> m_hidden;
};
