/*
 * Lays out picture tiles four to a row in a scroll area above the page bar. Derived classes add
 * tiles by their place on the page and remove them all at once; a resize fits the listed tiles to
 * the new width.
 */
#include "FaceTileView.h"

#include "CPicLabel.h"
#include "PageBar.h"
#include "FacePanelStyle.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

FaceTileView::FaceTileView(QWidget *parent)
    : QWidget(parent)
    , m_scroll(new QScrollArea(this))
    , m_inner(new QWidget)
    , m_grid(new QGridLayout)
    , m_outer(new QVBoxLayout(this))
    , m_bar(new PageBar(this))
{
    setFont(FacePanelStyle::font());
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->verticalScrollBar()->setStyleSheet(FacePanelStyle::scrollBarStyle(true));
    m_scroll->setWidgetResizable(true);
    auto *innerLayout = new QVBoxLayout(m_inner);
    innerLayout->setContentsMargins(5, 5, 5, 5);
    m_grid->setContentsMargins(0, 0, 0, 0);
    for (int c = 0; c < 4; ++c)
        m_grid->setColumnStretch(c, 1);
    innerLayout->addLayout(m_grid);
    innerLayout->addStretch();
    m_scroll->setWidget(m_inner);
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->addWidget(m_scroll);
    m_outer->addWidget(m_bar);
}

FaceTileView::~FaceTileView() = default;

CPicLabel *FaceTileView::addTile(int k, const QString &tileText, int extraHeight)
{
    auto *tile = new CPicLabel(m_inner, tileText);
    // A view 800 wide gives 800 / 4 - 20 = 180, so a tile is 180 by 135 plus extraHeight. Place 5
    // falls in row 1, column 1.
    const int w = width() / 4 - 20;
    tile->setFixedSize(qMax(1, w), qMax(1, w * 3 / 4 + extraHeight));
    tile->setDecodeLimit(QSize(320, 320));
    m_grid->addWidget(tile, k / 4, k % 4);
    m_tiles.append(tile);
    return tile;
}

void FaceTileView::removeTiles()
{
    for (CPicLabel *tile : qAsConst(m_tiles)) {
        m_grid->removeWidget(tile);
        // Deletion waits for the event loop, so hiding takes the tile off the screen at once.
        tile->hide();
        tile->deleteLater();
    }
    m_tiles.clear();
}

void FaceTileView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The extra height is 30 here, whatever addTile was given. qMax keeps sizes at 1 or more when
    // the view is very narrow.
    const int w = width() / 4 - 20;
    for (CPicLabel *tile : qAsConst(m_tiles))
        tile->setFixedSize(qMax(1, w), qMax(1, w * 3 / 4 + 30));
}
