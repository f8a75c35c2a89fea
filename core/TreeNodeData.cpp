/*
 * Unpacks the tree payload from a QVariant and registers its types with Qt.
 */
#include "TreeNodeData.h"

TreeNodeData TreeNodeData::fromVariant(const QVariant &value)
{
    const int type = qMetaTypeId<TreeNodeData>();
    if (value.userType() == type)
        return value.value<TreeNodeData>();
    // convert() changes the variant in place, so it works on a copy.
    QVariant copy = value;
    if (copy.isValid() && copy.convert(type))
        return copy.value<TreeNodeData>();
    return TreeNodeData();
}

void TreeNodeData::registerMetaTypes()
{
    qRegisterMetaType<TreeNodeData>("TreeNodeData");
    qRegisterMetaType<QList<TreeNodeData>>("QList<TreeNodeData>");
}
