#pragma once

#include "DetachablePage.h"
#include "EventDBInfo.h"
#include "SearchEventInfo.h"

class LeftEventListWidget;
class LeftLogListWidget;
class QStackedWidget;
class QVBoxLayout;
class RightEventTypeWidget;

// The event processing window: the event list and the system-log list at the
// left, the filter panel at the right. It runs docked in the main window's
// page stack or as a window of its own; isWindowMode() tells which.
class EventDealwithMainWidget : public DetachablePage
{
    Q_OBJECT
public:
    explicit EventDealwithMainWidget(QWidget *parent = nullptr);

    bool isWindowMode() const { return isDragout(); }
    void setWindowMode();
    void setEmbeddedMode();
    void resetView();
    void reloadEventList();
    void gotoHandleEvent(EventDBInfo &info, bool showPop);

    LeftEventListWidget *eventList() const { return m_eventList; }
    LeftLogListWidget *logList() const { return m_logList; }
    RightEventTypeWidget *filterPanel() const { return m_filter; }
    QStackedWidget *listStack() const { return m_stack; }
    bool isFullScreenMode() const { return isFullScreenShown(); }

signals:
    void minWindow();

public slots:
    void onSlotChangedIndex(int index);
    void onSlotGotoSearch(SearchEventInfo &cond);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_outer;
    QStackedWidget *m_stack = nullptr;
    LeftEventListWidget *m_eventList = nullptr;
    LeftLogListWidget *m_logList = nullptr;
    RightEventTypeWidget *m_filter = nullptr;
};
