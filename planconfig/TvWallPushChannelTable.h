#pragma once

#include "PushChannelTable.h"

// The channels the edited event plan pushes to TV-wall decoders.
class TvWallPushChannelTable : public PushChannelTable
{
    Q_OBJECT
public:
    explicit TvWallPushChannelTable(QWidget *parent = nullptr);

protected:
    QList<int> linkedKeys() const override;
    void removeLink(int key) override;
    void openTargets(int key) override;
};
