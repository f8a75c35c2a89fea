#pragma once

#include "ChannelDBInfo.h"

#include <QTableWidget>

// The channels a tab of the linkage step pushes somewhere: one row per
// channel, the channel key under the user role of column 0, a Config button
// that opens the target dialog of the channel and a Delete button that drops
// the row and the channel's link from the edited plan.
class PushChannelTable : public QTableWidget
{
    Q_OBJECT
public:
    explicit PushChannelTable(QWidget *parent = nullptr);

    // Rebuilds the rows; unlike the other wizard tables it asks the tree to
    // check nothing.
    void setChannels(const QList<ChannelDBInfo> &channels);
    // In modify mode: one row per stored link of the edited plan.
    void loadFromEditPlan();
    QList<int> channelKeys() const;
    // Drops the edited plan's links of channels that have no row any more.
    void dropUnlistedLinks();

signals:
    void signalAddDelete(int key, int state);

protected:
    void resizeEvent(QResizeEvent *event) override;

    // The channel keys of the edited plan's links, in stored order.
    virtual QList<int> linkedKeys() const = 0;
    virtual void removeLink(int key) = 0;
    // Opens the target dialog for the channel.
    virtual void openTargets(int key) = 0;

private slots:
    void optSlot(int id);
    void deleteSlot(int id);
};
