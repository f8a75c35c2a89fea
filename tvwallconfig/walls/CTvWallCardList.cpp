#include "CTvWallCardList.h"

#include "CCommon.h"
#include "FlowLayout.h"
#include "SplitViewWidget.h"
#include "StoreText.h"
#include "TvWallDBInfo.h"
#include "TvWallManage.h"

CTvWallCardList::CTvWallCardList(QWidget *parent)
    : QWidget(parent)
    , m_layout(new FlowLayout(this, 0, 2, 2))
    , m_addCard(new SplitViewWidget(this))
{
    m_layout->setAppendOrder(true);
    m_addCard->makeAddCard();
    m_layout->addWidget(m_addCard);
    connect(m_addCard, &SplitViewWidget::signalclicked, this, &CTvWallCardList::signaladdtv);
    if (CCommon *common = CCommon::instance())
        connect(common, &CCommon::signalTvWallEnable, this, &CTvWallCardList::refreshdata);
    refreshdata();
}

// A rebuild may start in a card's own handler: the old cards leave the
// layout at once and are deleted when control is back in the event loop.
void CTvWallCardList::refreshdata()
{
    for (SplitViewWidget *card : qAsConst(m_cards)) {
        m_layout->removeWidget(card);
        card->hide();
        card->deleteLater();
    }
    m_cards.clear();
    TvWallManage *store = TvWallManage::instance();
    if (!store)
        return;
    QList<TvWallDBInfo> walls;
    store->getTvWallList(walls);
    for (const TvWallDBInfo &wall : qAsConst(walls)) {
        auto *card = new SplitViewWidget(this);
        card->setWall(wall.id, storeText(wall.name), wall.tvsize, wall.row, wall.col, wall.active);
        connect(card, &SplitViewWidget::signalclicked, this, &CTvWallCardList::signaladdtv);
        m_layout->addWidget(card);
        m_cards.append(card);
    }
}
