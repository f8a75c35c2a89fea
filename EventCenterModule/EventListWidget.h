#pragma once

#include "EventDBInfo.h"

#include <QList>
#include <QMutex>
#include <QWidget>

class QuLumenWidget;

// One page of the live event view: the card strip of one event level, or of
// every level (level 0, "Total").
class EventListWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EventListWidget(int level, QWidget *parent = nullptr);
    ~EventListWidget() override;

    int level() const { return m_level; }
    QuLumenWidget *strip() const { return m_strip; }

    void addEvent(const EventDBInfo &info);
    void addEvents(const QList<const EventDBInfo *> &events);
    // Follows a change stored in the alarm store (see the view).
    void updateEvent(const EventDBInfo &info);
    void removeDeviceEvents(int deviceId, bool deleted);

signals:
    void signalEventSelect(EventDBInfo info);
    void signalTurntoHandlePage(EventDBInfo &info, bool bShowPop);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const int m_level;
    QuLumenWidget *m_strip;
    QMutex m_mutex;
};
