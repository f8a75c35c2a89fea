#pragma once

#include "PushChannelTable.h"

// The channels the edited event plan pushes to sub-stations.
class SlavePushChannelTable : public PushChannelTable
{
    Q_OBJECT
public:
    explicit SlavePushChannelTable(QWidget *parent = nullptr);

protected:
    QList<int> linkedKeys() const override;
    void removeLink(int key) override;
    void openTargets(int key) override;
};
