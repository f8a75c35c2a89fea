/*
 * Wraps the card area in a scroll area and passes calls down to it and its signals up to the page.
 * It also decides when the cards are held: from the pointer entering the strip until it leaves or
 * the strip is hidden. The reference in signalTurntoHandlePage is valid only during the emission,
 * so that relay has to stay direct.
 */
#include "QuLumenWidget.h"

#include "QuLumenPrivate.h"
#include "QuScrollArea.h"

#include <QVBoxLayout>

QuLumenWidget::QuLumenWidget(QWidget *parent)
    : QWidget(parent)
    , m_scroll(new QuScrollArea(this))
    , m_private(new QuLumenPrivate)
{
    // The scroll area takes ownership here, which is why m_private was created without a parent.
    m_scroll->setWidget(m_private);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);

    connect(m_scroll, &QuScrollArea::sig_setViewportHeight, m_private, &QuLumenPrivate::slotSetViewportHeight,
            Qt::DirectConnection);
    connect(m_private, &QuLumenPrivate::signalEventSelect, this, &QuLumenWidget::signalEventSelect);
    // Relayed up to the page, which hands it on to the main window.
    connect(m_private, &QuLumenPrivate::signalTurntoHandlePage, this, &QuLumenWidget::signalTurntoHandlePage,
            Qt::DirectConnection);
    connect(m_private, &QuLumenPrivate::signalScrollHeight, m_scroll, &QuScrollArea::onSlotScrollHeight,
            Qt::DirectConnection);
}

QuLumenWidget::~QuLumenWidget() = default;

QSize QuLumenWidget::sizeHint() const
{
    return QSize(400, 400);
}

void QuLumenWidget::addWidgetInfo(const EventDBInfo &info)
{
    m_private->addWidgetInfo(info);
}

void QuLumenWidget::addWidgetInfos(const QList<const EventDBInfo *> &events)
{
    m_private->addWidgetInfos(events);
}

void QuLumenWidget::removeWidgetInfo(const EventDBInfo &info)
{
    // The id alone picks the card; the rest of the record is not looked at.
    m_private->removeWidgetInfo(info.id);
}

bool QuLumenWidget::containsEvent(const EventDBInfo &info)
{
    return m_private->containsEvent(info.id);
}

void QuLumenWidget::updateWidgetInfo(const EventDBInfo &info)
{
    m_private->updateWidgetInfo(info);
}

void QuLumenWidget::removeDeviceEvents(int deviceId, bool deleted)
{
    m_private->removeDeviceEvents(deviceId, deleted);
}

void QuLumenWidget::assignStoredId(int intake, int id)
{
    m_private->assignStoredId(intake, id);
}

void QuLumenWidget::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    m_private->setHeld(true);
}

void QuLumenWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_private->setHeld(false);
}

void QuLumenWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A hidden strip must not depend on a leave event to be released, or new events would go on
    // waiting and the older ones would drop out.
    m_private->setHeld(false);
}
