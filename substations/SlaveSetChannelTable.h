#pragma once

#include "ChannelDBInfo.h"

#include <QList>
#include <QWidget>

class QPushButton;
class SetChannelTable;
class SlaveDraft;

// The panel of chosen channels beside the device tree: the list and
// "Remove". Channels leaving the list are reported so that the tree unticks
// them.
class SlaveSetChannelTable : public QWidget
{
    Q_OBJECT
public:
    // A modified sub-station's linked channels fill the list.
    explicit SlaveSetChannelTable(const SlaveDraft &draft, QWidget *parent = nullptr);
    ~SlaveSetChannelTable() override;

    void setChannels(const QList<ChannelDBInfo> &channels);
    // The keys of all rows, in row order.
    QList<int> channelKeys() const;

    SetChannelTable *list() const { return m_list; }
    QPushButton *removeButton() const { return m_remove; }

signals:
    void signalResetChannel(QList<int> &keys);

public slots:
    // "Remove": every row leaves.
    void onSlotRemoveChannel();
    // "<": the selected rows leave; the others keep their numbers.
    void onRemoveSelected();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SetChannelTable *m_list;
    QPushButton *m_remove;
};
