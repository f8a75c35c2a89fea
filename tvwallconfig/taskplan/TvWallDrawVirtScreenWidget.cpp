/*
 * Draws a TV wall's grid and lays one clickable tile over it for each virtual screen. setTvWall
 * replaces the tiles with those from the store, and layoutScreens places them again at each
 * resize. A click marks the choice in all tiles and is then passed on as signalCurrentScreen,
 * while setCurrentScreen called from outside marks without emitting, so a page and the map can
 * follow each other without a loop.
 */
#include "TvWallDrawVirtScreenWidget.h"

#include "DrawVirtScreen.h"
#include "TvWallManage.h"
#include "VirtualScreenDBInfo.h"

#include <QGridLayout>
#include <QPainter>

namespace {
const QColor kBackground(QStringLiteral("#edf1f7"));
const QColor kLines(QStringLiteral("#c7d5e0"));
}

TvWallDrawVirtScreenWidget::TvWallDrawVirtScreenWidget(QWidget *parent)
    : QLabel(parent)
    , m_layout(new QGridLayout(this))
{
    m_layout->setContentsMargins(1, 1, 1, 1);
    m_layout->setSpacing(1);
}

void TvWallDrawVirtScreenWidget::deleteTiles()
{
    qDeleteAll(m_tiles);
    m_tiles.clear();
}

void TvWallDrawVirtScreenWidget::clearScreens()
{
    m_rows = 0;
    m_cols = 0;
    deleteTiles();
    update();
}

void TvWallDrawVirtScreenWidget::setTvWall(const TvWallDBInfo &wall)
{
    deleteTiles();
    m_rows = wall.row;
    m_cols = wall.col;
    QList<VirtualScreenDBInfo> screens;
    if (TvWallManage *store = TvWallManage::instance())
        store->getVirtualScreenList(wall.id, screens);
    for (const VirtualScreenDBInfo &vs : qAsConst(screens)) {
        auto *tile = new DrawVirtScreen(vs, this);
        // Hidden until layoutScreens has given the tile its place.
        tile->hide();
        connect(tile, &DrawVirtScreen::signalCurrentScreen, this,
                &TvWallDrawVirtScreenWidget::onSlotCurrentVirtualScreen);
        m_tiles.append(tile);
    }
    layoutScreens();
}

void TvWallDrawVirtScreenWidget::setCurrentScreen(const QString &id)
{
    for (DrawVirtScreen *tile : qAsConst(m_tiles))
        tile->setCurrent(id);
}

void TvWallDrawVirtScreenWidget::setScreenTaskCount(const QString &id, int count)
{
    for (DrawVirtScreen *tile : qAsConst(m_tiles))
        tile->setTaskCount(id, count);
}

void TvWallDrawVirtScreenWidget::onSlotCurrentVirtualScreen(const QString &vscreenId)
{
    setCurrentScreen(vscreenId);
    emit signalCurrentScreen(vscreenId);
}

void TvWallDrawVirtScreenWidget::layoutScreens()
{
    // 64-bit, as the products with the screen's coordinates are formed before the division.
    const qint64 w = width();
    const qint64 h = height();
    for (DrawVirtScreen *tile : qAsConst(m_tiles)) {
        const VirtualScreenDBInfo &vs = tile->screen();
        // Screen edges are in 1/8192 of the wall. At width 340 a screen from 0 to 4096 covers
        // pixels 1 to 168 and its right neighbour, from 4096, starts at 171, which leaves two
        // pixels between them.
        const int x1 = int(w * vs.left / 8192 + 1);
        const int y1 = int(h * vs.top / 8192 + 1);
        const int x2 = int(w * vs.right / 8192 - 2);
        const int y2 = int(h * vs.bottom / 8192 - 2);
        tile->setGeometry(QRect(QPoint(x1, y1), QPoint(x2, y2)));
        tile->show();
    }
    update();
}

void TvWallDrawVirtScreenWidget::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    layoutScreens();
}

void TvWallDrawVirtScreenWidget::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setPen(kBackground);
    painter.setBrush(kBackground);
    painter.drawRect(rect());
    painter.setPen(kLines);
    painter.setBrush(Qt::NoBrush);
    // drawRect with a one-pixel pen reaches one pixel past the rectangle's size, hence the -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const qreal w = width();
    const qreal h = height();
    // Inner lines only, starting from 1: a count of 0 or 1 draws none and so never divides by
    // zero.
    for (int i = 1; i < m_rows; ++i)
        painter.drawLine(QPointF(0, i * h / m_rows), QPointF(w, i * h / m_rows));
    for (int i = 1; i < m_cols; ++i)
        painter.drawLine(QPointF(i * w / m_cols, 0), QPointF(i * w / m_cols, h));
}
