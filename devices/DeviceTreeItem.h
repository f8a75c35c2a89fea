#pragma once

#include "TreeNodeData.h"

#include <QTreeWidgetItem>

// An item of the device tree. It keeps its TreeNodeData as a member, so the
// tree reads it without a variant, and answers its tool tip (the name) and
// left alignment without storing them in every one of tens of thousands of
// items. Outside code still sees the data under Qt::UserRole of column 0.
class DeviceTreeItem : public QTreeWidgetItem
{
public:
    explicit DeviceTreeItem(const TreeNodeData &data);

    const TreeNodeData &nodeData() const { return m_data; }
    // A top row of a large tree is built folded: its channel rows are made
    // when it is first opened or its channels are needed.
    bool channelsPending() const { return m_channelsPending; }
    void setChannelsPending(bool pending);

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant &value) override;

private:
    TreeNodeData m_data;
    bool m_channelsPending = false;
};
