/*
 * Paints one tile of the wall map and reports left clicks on it. Selection and task count come in
 * with a screen id that the tile compares with its own, so an owner can make the same call on
 * several tiles. A click marks only this tile; the others lose their mark when setCurrent reaches
 * them with the new id.
 */
#include "DrawVirtScreen.h"

#include "StoreText.h"

#include <QMouseEvent>
#include <QPainter>

DrawVirtScreen::DrawVirtScreen(const VirtualScreenDBInfo &screen, QWidget *parent)
    : QLabel(parent)
{
    m_screen = screen;
}

QString DrawVirtScreen::screenId() const
{
    return storeText(m_screen.screenID);
}

void DrawVirtScreen::setCurrent(const QString &id)
{
    m_current = id == screenId();
    update();
}

void DrawVirtScreen::setTaskCount(const QString &id, int count)
{
    // A different id is ignored here, whereas in setCurrent it clears the mark.
    if (id != screenId())
        return;
    m_taskCount = count;
    update();
}

void DrawVirtScreen::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // Set before the signal, so a slot that asks isCurrent already sees the tile as chosen.
    m_current = true;
    update();
    emit signalCurrentScreen(screenId());
}

void DrawVirtScreen::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        update();
}

void DrawVirtScreen::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    const QColor fill(m_current ? QStringLiteral("#c7d5e0") : QStringLiteral("#edf1f7"));
    painter.setPen(fill);
    painter.setBrush(fill);
    painter.drawRect(rect());
    // A deep red: the count reads on the chosen tile's #c7d5e0 (5.6:1) and
    // on the others' #edf1f7; #ff0000 gave 2.7:1.
    painter.setPen(QPen(QColor(QStringLiteral("#a00000")), 2));
    const QString text = QString::number(m_taskCount);
    const QFontMetrics metrics(font());
    const int w = metrics.horizontalAdvance(text);
    const int h = metrics.height();
    // Integer halves centre the box: in a tile 100 wide, a text 14 wide starts at 50 - 7 = 43.
    painter.drawText(QRect(width() / 2 - w / 2, height() / 2 - h / 2, w, h), Qt::AlignCenter, text);
}
