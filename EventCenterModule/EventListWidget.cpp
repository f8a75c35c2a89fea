/*
 * Wraps one card strip as a page and decides what each stored change does to it. Additions go to
 * the strip unfiltered, so the caller must pick the page that fits the event's level. Updates may
 * go to every page alike, because each one compares the level with its own.
 */
#include "EventListWidget.h"

#include "QuLumenWidget.h"

#include <QHBoxLayout>
#include <QPainter>

EventListWidget::EventListWidget(int level, QWidget *parent)
    : QWidget(parent)
    , m_level(level)
    , m_strip(new QuLumenWidget(this))
{
    setStyleSheet(QStringLiteral("QWidget{ background:#ffffff; }"));
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_strip);
    connect(m_strip, &QuLumenWidget::signalEventSelect, this, &EventListWidget::signalEventSelect,
            Qt::DirectConnection);
    // The signal carries a non-const reference, which Qt cannot queue; the direct call hands
    // receivers the sender's own record.
    connect(m_strip, &QuLumenWidget::signalTurntoHandlePage, this, &EventListWidget::signalTurntoHandlePage,
            Qt::DirectConnection);
}

EventListWidget::~EventListWidget() = default;

void EventListWidget::addEvent(const EventDBInfo &info)
{
    QMutexLocker lock(&m_mutex);
    m_strip->addWidgetInfo(info);
}

void EventListWidget::addEvents(const QList<const EventDBInfo *> &events)
{
    QMutexLocker lock(&m_mutex);
    m_strip->addWidgetInfos(events);
}

void EventListWidget::updateEvent(const EventDBInfo &info)
{
    // No card ever shows an alarm without a stored id.
    if (info.id <= 0)
        return;
    // Tested before the level, so a result above 100 takes the card off every page that gets the
    // update.
    if (info.dealresult > 100) {
        m_strip->removeWidgetInfo(info);
        return;
    }
    if (m_level == 0) {
        m_strip->updateWidgetInfo(info);
        return;
    }
    QMutexLocker lock(&m_mutex);
    // An alarm changed from level 3 to 4 is added by page 4 and dropped by page 3.
    if (m_level == info.alarmlevel) {
        if (m_strip->containsEvent(info))
            m_strip->updateWidgetInfo(info);
        else
            m_strip->addWidgetInfo(info);
    } else if (m_strip->containsEvent(info)) {
        m_strip->removeWidgetInfo(info);
    }
}

void EventListWidget::removeDeviceEvents(int deviceId, bool deleted)
{
    m_strip->removeDeviceEvents(deviceId, deleted);
}

void EventListWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::darkGray);
}
