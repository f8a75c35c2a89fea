#pragma once

#include "ChannelDBInfo.h"

#include <QList>
#include <QTableWidget>

// The channels chosen for a sub-station: number and name, the channel key
// under Qt::UserRole of the name.
class SetChannelTable : public QTableWidget
{
    Q_OBJECT
public:
    explicit SetChannelTable(QWidget *parent = nullptr);
    ~SetChannelTable() override;

    // One row per channel, numbered from 1, in list order.
    void setChannels(const QList<ChannelDBInfo> &channels);
    int keyAt(int row) const;
};
