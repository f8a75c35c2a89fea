#pragma once

#include "DropShadowWidget.h"
#include "EventDBInfo.h"
#include "SearchEventInfo.h"

class LeftEventListWidget;
class LeftLogListWidget;
class PushButton;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class RightEventTypeWidget;

// The event processing window: the event list and the system-log list at the
// left, the filter panel at the right. It runs docked in the main window's
// page stack or as a window of its own; isWindowMode() tells which.
class EventDealwithMainWidget : public DropShadowWidget
{
    Q_OBJECT
public:
    explicit EventDealwithMainWidget(QWidget *parent = nullptr);

    bool isWindowMode() const { return m_windowMode; }
    void setWindowMode();
    void setEmbeddedMode();
    void resetView();
    void reloadEventList();
    void gotoHandleEvent(EventDBInfo &info, bool showPop);

    LeftEventListWidget *eventList() const { return m_eventList; }
    LeftLogListWidget *logList() const { return m_logList; }
    RightEventTypeWidget *filterPanel() const { return m_filter; }
    QStackedWidget *listStack() const { return m_stack; }
    PushButton *closeButton() const { return m_close; }
    PushButton *maxButton() const { return m_max; }
    PushButton *returnButton() const { return m_return; }
    bool isFullScreenMode() const { return m_fullScreen; }

signals:
    void closeWindow();
    void minWindow();
    void returnToWidget();

public slots:
    void closeClicked();
    void minAndMaxClicked();
    void onSlotChangedIndex(int index);
    void onSlotGotoSearch(SearchEventInfo &cond);
    void returnToParentSlot();
    void onSlotChangedSkin(bool isDefault);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyMode();
    void placeTitleButtons();
    void setMaxPicture(const QString &picture, const QString &tip);

    bool m_windowMode = false;
    bool m_fullScreen = false;
    QLabel *m_titleIcon;
    QLabel *m_title;
    PushButton *m_close;
    PushButton *m_max;
    PushButton *m_return;
    QVBoxLayout *m_outer;
    QStackedWidget *m_stack;
    LeftEventListWidget *m_eventList;
    LeftLogListWidget *m_logList;
    RightEventTypeWidget *m_filter;
};
