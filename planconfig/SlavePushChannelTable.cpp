/*
 * Supplies the channel table with the sub-station links held by EventPlanManage, asking it afresh
 * on each call and keeping no copy.
 */
#include "SlavePushChannelTable.h"

#include "EventPlanManage.h"
#include "SlaveSelectWidget.h"

SlavePushChannelTable::SlavePushChannelTable(QWidget *parent)
    : PushChannelTable(parent)
{
}

QList<int> SlavePushChannelTable::linkedKeys() const
{
    QList<EPLinkSlaveDBInfo> links;
    EventPlanManage::instance()->editSlaveLinks(links);
    QList<int> keys;
    for (const EPLinkSlaveDBInfo &link : qAsConst(links))
        keys.append(link.ChannelId);
    return keys;
}

void SlavePushChannelTable::removeLink(int key)
{
    EventPlanManage::instance()->removeEditSlaveLink(key);
}

void SlavePushChannelTable::openTargets(int key)
{
    auto *dialog = new SlaveSelectWidget;
    // Set before show(), so the dialog appears with the channel's stored sub-stations already
    // listed.
    dialog->setChannelKey(key);
    dialog->show();
}
