#pragma once

#include "ChannelDBInfo.h"
#include "TreeNodeData.h"

#include <QList>
#include <QMap>
#include <QTableWidget>

// The group editor's table of the group's channels: a drop target for
// "Drag-text". Each row is one channel (device and way, its name, a delete
// button); a channel stands in the table once, and names are kept unique
// within the table.
class ChannelTableManageWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit ChannelTableManageWidget(QWidget *parent = nullptr);

    // Adds a row for every channel of the map, device by device.
    void setGroup(int groupId, const QMap<int, QList<ChannelDBInfo>> &channels);
    int groupId() const { return m_groupId; }
    // Per device, video channels before alarm inputs, each by way number.
    void getChannels(QMap<int, QList<ChannelDBInfo>> &out);
    void clear();
    // Adds what a dropped or double-clicked tree node stands for: a channel or
    // alarm input, or every one of a device; channels already listed are skipped.
    void addNode(const TreeNodeData &node);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private slots:
    void delChannelSlot(int nChannelID);
    void cellChangedSlot(int row, int column);

private:
    void addChannelRow(const ChannelDBInfo &channel);
    bool hasChannel(int key) const;
    bool hasName(const QString &name, int exceptRow) const;
    static QString channelText(const QString &deviceName, int style, int wayNum);

    int m_groupId = 0;
};
