#pragma once

#include "TargetListTable.h"

// The sub-stations chosen for one pushed channel.
class SlaveListTable : public TargetListTable
{
    Q_OBJECT
public:
    explicit SlaveListTable(QWidget *parent = nullptr);

    // "existed!" and nothing added when a row already carries the id.
    void addSlave(const QString &name, int id);
    void slaveIds(QList<int> &out) const;
};
