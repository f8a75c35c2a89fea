/*
 * Connects the channel table to the TV links of the edited plan: it lists their channel ids,
 * removes a link by key and opens the dialog for choosing targets.
 */
#include "TvWallPushChannelTable.h"

#include "EventPlanManage.h"
#include "TvWallSelectWidget.h"

TvWallPushChannelTable::TvWallPushChannelTable(QWidget *parent)
    : PushChannelTable(parent)
{
}

QList<int> TvWallPushChannelTable::linkedKeys() const
{
    QList<EPLinkTvDBInfo> links;
    EventPlanManage::instance()->editTvLinks(links);
    QList<int> keys;
    for (const EPLinkTvDBInfo &link : qAsConst(links))
        keys.append(link.ChannelId);
    return keys;
}

void TvWallPushChannelTable::removeLink(int key)
{
    EventPlanManage::instance()->removeEditTvLink(key);
}

void TvWallPushChannelTable::openTargets(int key)
{
    auto *dialog = new TvWallSelectWidget;
    // Set before show, so the stored decoders are already listed when the dialog appears.
    dialog->setChannelKey(key);
    dialog->show();
}
