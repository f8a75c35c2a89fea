/*
 * Answers an item's data from its member and works out the default tool tip and alignment on
 * request, leaving other roles and columns to QTreeWidgetItem.
 */
#include "DeviceTreeItem.h"

DeviceTreeItem::DeviceTreeItem(const TreeNodeData &data)
    : QTreeWidgetItem(data.nType)
    , m_data(data)
{
}

QVariant DeviceTreeItem::data(int column, int role) const
{
    if (column == 0) {
        switch (role) {
        case Qt::UserRole:
            return QVariant::fromValue(m_data);
        case Qt::ToolTipRole:
        case Qt::TextAlignmentRole: {
            // A value set explicitly wins; the defaults below apply only while the base holds
            // none.
            const QVariant own = QTreeWidgetItem::data(column, role);
            if (own.isValid())
                return own;
            if (role == Qt::ToolTipRole)
                return m_data.strName;
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
        default:
            break;
        }
    }
    return QTreeWidgetItem::data(column, role);
}

void DeviceTreeItem::setData(int column, int role, const QVariant &value)
{
    if (column == 0 && role == Qt::UserRole) {
        m_data = TreeNodeData::fromVariant(value);
        // The base class is bypassed here, so this call is what tells the model, and through it
        // the views, that the data changed.
        emitDataChanged();
        return;
    }
    QTreeWidgetItem::setData(column, role, value);
}

void DeviceTreeItem::setChannelsPending(bool pending)
{
    m_channelsPending = pending;
    setChildIndicatorPolicy(pending ? QTreeWidgetItem::ShowIndicator
                                    : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}
