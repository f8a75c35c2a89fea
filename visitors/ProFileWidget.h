#pragma once

#include "DetachablePage.h"

class BlackGuestWindow;
class GuestInfoWindow;
class QStackedWidget;
class ZTabTitle;

// The guest records window "Profile": the "Guest" tab with organisations and
// their guests, and the "Black" tab with the black list. It runs docked in
// the main window's page stack or as a window of its own.
class ProFileWidget : public DetachablePage
{
    Q_OBJECT
public:
    explicit ProFileWidget(QWidget *parent = nullptr);
    ~ProFileWidget() override;

    // Called by the main window when it takes the page out of its stack
    // (true) and when it docks it again (false).

    ZTabTitle *tabTitle() const { return m_tabTitle; }
    QStackedWidget *pageStack() const { return m_stack; }
    GuestInfoWindow *guestPage() const { return m_guestPage; }
    BlackGuestWindow *blackPage() const { return m_blackPage; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ZTabTitle *m_tabTitle;
    QStackedWidget *m_stack;
    BlackGuestWindow *m_blackPage;
    GuestInfoWindow *m_guestPage;
};
