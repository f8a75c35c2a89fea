#pragma once

#include "CDevManager.h"
#include "ChannelDBInfo.h"
#include "DeviceTreeShow.h"
#include "TreeNodeData.h"

#include <QList>
#include <QMap>
#include <QWidget>

class DeviceTree;
class QLineEdit;
class SearchButton;

// The device tree with a search line above it. It forwards the tree's five
// signals unchanged and offers the tree's operations under the same names, so
// a page talks to it as to the tree. Only the search button searches.
class CSearchTree : public QWidget
{
    Q_OBJECT
public:
    explicit CSearchTree(QWidget *parent = nullptr);
    ~CSearchTree() override;

    // Ends any search first: empty line, magnifier, every item shown.
    void setShowType(DeviceTreeShow showType);
    // See DeviceTree::setBuildWhenShown.
    void setBuildWhenShown(bool deferred);
    void setCheckable(bool checkable, bool syncDuplicates);
    void setDragEnabled(bool enabled);
    void getCheckedChannels(QList<ChannelDBInfo> &out, bool unique);
    void setChannelChecked(int devId, int wayNum, int nodeType, bool checked);
    void setCurrentChannel(int groupId, int devId, int wayNum, int nodeType);

signals:
    void signalItemSeleted(TreeNodeData stData);
    void signalItemChecked(QList<TreeNodeData> listData);
    void signalContextMenuReq(TreeNodeData stData);
    void signalLeftDoubleClick(TreeNodeData stData);
    void signalGetPlayState(int nDevId, int nWayNum, QMap<int, E_CHANNEL_STATE> &mapState);

private slots:
    void searchSlot(bool flag);

private:
    void endSearch();

    QLineEdit *m_edit;
    SearchButton *m_button;
    DeviceTree *m_tree;
};
