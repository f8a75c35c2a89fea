#pragma once

#include "EventDBInfo.h"

#include <QList>
#include <QWidget>

class QuLumenPrivate;
class QuScrollArea;

// A scrollable strip of event cards, newest first: what a page of the live
// event view holds.
class QuLumenWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QuLumenWidget(QWidget *parent = nullptr);
    ~QuLumenWidget() override;

    void addWidgetInfo(const EventDBInfo &info);
    void addWidgetInfos(const QList<const EventDBInfo *> &events);
    void removeWidgetInfo(const EventDBInfo &info);
    bool containsEvent(const EventDBInfo &info);
    void updateWidgetInfo(const EventDBInfo &info);
    void removeDeviceEvents(int deviceId, bool deleted);

    // A card shown before its alarm was stored gets the stored id.
    void assignStoredId(int intake, int id);

    QuLumenPrivate *cardArea() const { return m_private; }
    QuScrollArea *scrollArea() const { return m_scroll; }
    QSize sizeHint() const override;

signals:
    void signalEventSelect(EventDBInfo info);
    void signalTurntoHandlePage(EventDBInfo &info, bool bShowPop);

protected:
    // The cards hold still while the pointer is over the strip.
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QuScrollArea *m_scroll;
    QuLumenPrivate *m_private;
};
