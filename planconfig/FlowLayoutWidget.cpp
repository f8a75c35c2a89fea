#include "FlowLayoutWidget.h"

#include "FlowLayout.h"

#include <QEvent>
#include <QPainter>

FlowLayoutWidget::FlowLayoutWidget(QWidget *parent)
    : QWidget(parent)
    , m_layout(new FlowLayout(this, 0, 2, 2))
{
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(6, 8, 6, 8);
}

void FlowLayoutWidget::setCardPageStyle()
{
    m_fillMode = FillWhite;
    m_layout->setAppendOrder(true);
    m_layout->setSpacing(10);
    m_layout->setContentsMargins(25, 10, 10, 10);
    update();
}

void FlowLayoutWidget::setFillMode(int mode)
{
    m_fillMode = mode;
    update();
}

void FlowLayoutWidget::addCard(QWidget *card)
{
    m_layout->addWidget(card);
    fitToCards();
}

void FlowLayoutWidget::addCards(const QList<QWidget *> &cards)
{
    m_layout->addWidgets(cards);
    fitToCards();
}

void FlowLayoutWidget::removeCard(QWidget *card)
{
    m_layout->removeWidget(card);
    update();
}

void FlowLayoutWidget::fitToCards()
{
    QWidget *holder = parentWidget();
    if (!holder)
        return;
    // A pass over the current width, so the height counts the card just added.
    m_layout->setGeometry(rect());
    const int needed = qMax(m_layout->lastLayoutHeight(), holder->height());
    if (m_fillMode != FillWhite)
        setFixedHeight(needed);
    else if (needed != height())
        resize(width(), needed);
    emit cardsPlaced();
}

bool FlowLayoutWidget::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // Cards added to a shown page appear on a later turn of the event loop;
    // until then the layout counts them as empty. Once they show, the layout
    // asks to be redone, and the height follows it.
    if (event->type() == QEvent::LayoutRequest)
        fitToCards();
    return handled;
}

void FlowLayoutWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitToCards();
}

void FlowLayoutWidget::paintEvent(QPaintEvent *)
{
    if (m_fillMode != FillWhite && m_fillMode != FillGrey)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_fillMode == FillGrey ? QColor(0xe5, 0xe5, 0xe5) : QColor(Qt::white));
}
