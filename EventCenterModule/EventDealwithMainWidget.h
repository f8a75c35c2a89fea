#pragma once

#include "EventDBInfo.h"

#include <QWidget>

// The event-processing window. It runs docked in the main window's page stack or
// as a window of its own; isWindowMode() tells which.
//
// This is the least the main window needs; the page's own subsystem
// replaces it.
class EventDealwithMainWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EventDealwithMainWidget(QWidget *parent = nullptr);

    bool isWindowMode() const { return m_detached; }
    void setWindowMode();
    void setEmbeddedMode();
    void resetView();
    void reloadEventList();
    void gotoHandleEvent(EventDBInfo &info, bool showPop);
    int resetCount() const { return m_resetCount; }
    int reloadCount() const { return m_reloadCount; }
    int lastEventId() const { return m_lastEventId; }
    bool lastShowPop() const { return m_lastShowPop; }

signals:
    void returnToWidget();
    void closeWindow();

private:
    bool m_detached = false;
    int m_resetCount = 0;
    int m_reloadCount = 0;
    int m_lastEventId = -1;
    bool m_lastShowPop = false;
};
