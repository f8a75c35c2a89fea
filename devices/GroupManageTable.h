#pragma once

#include <QTableWidget>

// The read-only list of one group's channels: index, device and channel name.
class GroupManageTable : public QTableWidget
{
    Q_OBJECT
public:
    explicit GroupManageTable(QWidget *parent = nullptr);

    // Rows per device in ascending device id, each device's channels in list
    // order; a device the tables no longer have shows an empty name.
    void showGroup(int groupId);

protected:
    void resizeEvent(QResizeEvent *event) override;
};
