/*
 * Stacks the captures as tiles in one scrolling column. A new tile enters at the front of m_tiles,
 * the oldest ones past the limit are deleted, and layoutIcons() then moves the tiles to their
 * places by hand. No layout manager is involved, so a change to m_tiles has to be followed by
 * layoutIcons().
 */
#include "VisitorRegisterListWidget.h"

#include "RegisterIcon.h"

#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>

namespace {
constexpr int kTileStep = 190;
}

VisitorRegisterListWidget::VisitorRegisterListWidget(QWidget *parent)
    : QWidget(parent)
{
    setFixedWidth(232);
    setAutoFillBackground(true);
    m_scroll = new QScrollArea(this);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea{ border:1px solid #dce4eb; }"));
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical{background:transparent;width:10px;margin:9px 0 9px 0;}"
        "QScrollBar::handle:vertical{background:rgba(0,0,0,25%);width:8px;border-radius:4px;min-height:20px;}"
        "QScrollBar::handle:vertical:hover{background:rgba(0,0,0,50%);}"
        "QScrollBar::sub-line:vertical{height:9px;subcontrol-position:top;border-image:url(:/common/up);}"
        "QScrollBar::add-line:vertical{height:9px;subcontrol-position:bottom;border-image:url(:/common/down);}"
        "QScrollBar::sub-line:vertical:hover{border-image:url(:/common/up_hover);}"
        "QScrollBar::add-line:vertical:hover{border-image:url(:/common/down_hover);}"
        "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:rgba(0,0,0,10%);border-radius:4px;}"));
    // Made without a parent because setWidget() below hands it to the scroll area, which then owns
    // it.
    m_inner = new QWidget;
    m_inner->setObjectName(QStringLiteral("widget"));
    m_inner->setMinimumHeight(800);
    m_inner->setStyleSheet(QStringLiteral("QWidget#widget{color:red;background:url();font-size:13px}"));
    m_scroll->setWidget(m_inner);
}

void VisitorRegisterListWidget::addIconPicture(const QString &time, const QImage &picture)
{
    auto *tile = new RegisterIcon(time, m_inner);
    tile->setPicture(picture);
    addTile(tile);
}

void VisitorRegisterListWidget::addTile(RegisterIcon *tile)
{
    // A child added to a widget already on screen stays hidden until it is shown.
    tile->show();
    m_tiles.prepend(tile);
    while (m_tiles.size() > kMaxTiles)
        delete m_tiles.takeLast();
    // Five tiles make 5 * 190 + 10 = 960; for three, 580, the minimum height of 800 holds.
    m_inner->resize(width(), m_tiles.size() * kTileStep + 10);
    layoutIcons();
}

void VisitorRegisterListWidget::layoutIcons()
{
    // Tile 0 is the newest and sits at y 5, tile 1 at 195, tile 2 at 385.
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles.at(i)->move(6, 5 + kTileStep * i);
}

void VisitorRegisterListWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_inner->resize(width(), qMax(m_tiles.size() * 210, m_inner->minimumHeight()));
    m_scroll->resize(size());
}
